// Adding a row at the end of the table (a copy of the last row, or a row of
// one control kind laid out like the row with the most of them), adding a
// named option row, and deleting the last row.
#include "rows.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include "structure.h"
#include "rowops.h"
#include "../base/gbk.h"
#include "../base/limits.h"
#include "../dialogs.h"
#include "../model/cellparse.h"
#include "../model/model.h"

static win *cell_at(int r, int c)
{
    if (!g_table || r < 0 || r >= g_rows || c < 0 || c >= g_cols || !g_table[r]) return nullptr;
    return g_table[r][c];
}

// Compares whole type names; the copy and cancel modes match no type.
int row_type_matches(const char *type, int mode)
{
    if (!type) return 0;
    switch (mode) {
    case ROW_MODE_RADIO: return strcmp(type, "R") == 0 || strcmp(type, "K") == 0;
    case ROW_MODE_CHECK: return strcmp(type, "C") == 0;
    case ROW_MODE_ENTRY: return strcmp(type, "E") == 0;
    }
    return 0;
}

// New radio cells are "R" even where the template row has "K".
const char *row_target_type(int mode)
{
    switch (mode) {
    case ROW_MODE_RADIO: return "R";
    case ROW_MODE_CHECK: return "C";
    case ROW_MODE_ENTRY: return "E";
    }
    return "S";
}

const char *row_target_prefix(int mode)
{
    if (mode == ROW_MODE_RADIO) return VX_SYM_R_OFF;
    if (mode == ROW_MODE_CHECK) return VX_SYM_C_OFF;
    return VX_SYM_E;
}

int row_count_kind(int row, int mode)
{
    int n = 0;
    for (int c = 1; c < g_cols; c++) {
        win *w = cell_at(row, c);
        if (w && w->used == 1 && row_type_matches(w->type, mode)) n++;
    }
    return n;
}

int row_count_nonempty(int row)
{
    int n = 0;
    for (int c = 1; c < g_cols; c++) {
        win *w = cell_at(row, c);
        if (w && w->used == 1 && w->type[0]) n++;
    }
    return n;
}

// The strict comparison lets the first of equal rows win: radio counts 2, 4, 4 in rows 1 to 3
// choose row 2. The second search starts with `most` still 0, since it runs only when no row had
// the kind.
int row_find_template(int mode)
{
    int best = -1, most = 0;
    for (int r = 1; r < g_rows; r++) {
        int n = row_count_kind(r, mode);
        if (n > most) most = n, best = r;
    }
    if (best >= 0) return best;
    for (int r = 1; r < g_rows; r++) {
        int n = row_count_nonempty(r);
        if (n > most) most = n, best = r;
    }
    return best >= 0 ? best : g_rows - 1;
}

int row_label_col(int row)
{
    for (int c = 1; c < g_cols; c++) {
        win *w = cell_at(row, c);
        if (w && w->used == 1 && is_label(w) && w->text && w->text[0]) return c;
    }
    return 1;
}

// Without any cell of the kind, the fullest row's count less one is used, which leaves a cell for
// the label: 5 typed cells give 4. The result is never below 1.
int row_max_kind(int mode)
{
    int most = 0;
    for (int r = 1; r < g_rows; r++) {
        int n = row_count_kind(r, mode);
        if (n > most) most = n;
    }
    if (most > 0) return most;
    for (int r = 1; r < g_rows; r++) {
        int n = row_count_nonempty(r);
        if (n > most) most = n;
    }
    return most - 1 >= 1 ? most - 1 : 1;
}

void row_txt_append_num(char *text, int size, int number, const char *suffix)
{
    if (!text || size <= 0) return;
    // The length is capped at size - 1, so snprintf has room for at least the terminator; a number
    // or suffix that does not fit is cut. Given room, "row" with 12 and ")" becomes "row12)".
    size_t len = strnlen(text, (size_t)size - 1);
    snprintf(text + len, (size_t)size - len, "%d%s", number, suffix ? suffix : "");
}

int rowops_ask_mode(vx_hwnd main)
{
    VxRowAddDlg d;
    for (int m = 1; m <= 3; m++) d.max_kind[m - 1] = row_max_kind(m);
    d.mode = ROW_MODE_CANCEL;
    if (!vxs_dialog(main, VX_DLG_ROW_ADD, &d)) return ROW_MODE_CANCEL;
    return d.mode >= ROW_MODE_COPY && d.mode <= ROW_MODE_ENTRY ? d.mode : ROW_MODE_CANCEL;
}

// ---- appending the row --------------------------------------------------------

static char *joined(const char *a, const char *b)
{
    size_t na = a ? strlen(a) : 0, nb = b ? strlen(b) : 0;
    char *d = (char *)malloc(na + nb + 1);
    if (!d) return nullptr;
    if (na) memcpy(d, a, na);
    if (nb) memcpy(d + na, b, nb);
    d[na + nb] = 0;
    return d;
}

// A partly filled plan can be passed too, as plan_row clears the array first and free accepts
// null. n must be the count the plan was allocated with.
void row_plan_free(RowCell *plan, int n)
{
    if (!plan) return;
    for (int k = 0; k < n; k++) {
        free(plan[k].text);
        free(plan[k].raw);
    }
    free(plan);
}

// an empty label (or a missing or unused cell) stays an unused blank, so that
// the reader does not turn it into a nameless option after a save
static int is_blank_template(const win *s) { return !s || s->used != 1 || (is_label(s) && (!s->text || !s->text[0])); }

// n->type must be set before the call, because it selects the texts. An option keeps its name with
// an unchecked mark in front, so copying a checked radio cell named 是 gives text 是 and raw text
// ○是. Labels use their text as raw text too; D, E and T cells start empty with just their symbol.
// On failure the caller frees what was allocated.
static int plan_copy(RowCell *n, const win *s)
{
    const char *t = s->text ? s->text : "";
    const char *text = t, *raw = s->raw ? s->raw : "";
    const char *prefix = nullptr;
    switch (kind_index(n->type)) {
    case K_S: raw = t; break;
    case K_R:
    case K_K: prefix = VX_SYM_R_OFF; break;
    case K_C: prefix = VX_SYM_C_OFF; break;
    case K_D: text = "", raw = VX_SYM_D_OFF; break;
    case K_E: text = "", raw = VX_SYM_E; break;
    case K_T: text = "", raw = VX_SYM_T; break;
    default: break;
    }
    n->text = rowops_dup(text);
    n->raw = prefix ? joined(prefix, t) : rowops_dup(raw);
    return n->text && n->raw;
}

// the cells of the row to append; null when memory is short
static RowCell *plan_row(int mode)
{
    int c = g_cols;
    int t = mode == ROW_MODE_COPY ? g_rows - 1 : row_find_template(mode);
    // -1 matches no column, so a copied row gets no new label text.
    int L = mode == ROW_MODE_COPY ? -1 : row_label_col(t);
    int kindExists = 0;
    if (mode != ROW_MODE_COPY)
        for (int k = 1; k < c; k++) {
            win *s = cell_at(t, k);
            if (s && row_type_matches(s->type, mode)) kindExists = 1;
        }
    RowCell *plan = (RowCell *)calloc((size_t)c, sizeof(RowCell));
    if (!plan) return nullptr;
    for (int k = 0; k < c; k++) {
        RowCell *n = &plan[k];
        win *s = cell_at(t, k);
        n->j = n->x = k + 1;
        n->w = n->h = 1;
        if (s) n->j = s->j, n->x = s->x, n->w = s->w, n->h = s->h;
        strcpy(n->type, "S");
        const char *text = "", *raw = "";
        if (k == 0) {
            // the frame cell: the geometry sync writes the row's height into it
            n->j = n->x = 0;
        } else if (mode == ROW_MODE_COPY) {
            if (!is_blank_template(s)) {
                n->used = 1;
                memcpy(n->type, s->type, 4);
                n->type[4] = 0;
                if (!plan_copy(n, s)) {
                    row_plan_free(plan, c);
                    return nullptr;
                }
                // plan_copy has already allocated both texts; going on would overwrite the
                // pointers and leak them.
                continue;
            }
        } else if (k == L) {
            n->used = 1;
            // row_add_words replaces the placeholder 新行 by the real name, and word_is_stop keeps
            // it from scoring in the form search.
            text = raw = "新行";
        } else if (s && s->used == 1 && (kindExists || row_type_matches(s->type, mode))) {
            // Once the template has a cell of the wanted kind, its other used cells outside the
            // label column become that kind too, so a radio row with one entry cell yields one
            // more option.
            n->used = 1;
            strcpy(n->type, row_target_type(mode));
            raw = row_target_prefix(mode);
        }
        n->text = rowops_dup(text);
        n->raw = rowops_dup(raw);
        if (!n->text || !n->raw) {
            row_plan_free(plan, c);
            return nullptr;
        }
    }
    return plan;
}

// Exchanging pointers allocates nothing and cannot fail. Afterwards the plan owns the blank cell's
// former texts, and row_plan_free releases them.
static void swap_texts(win *w, RowCell *n)
{
    char *t = w->text, *r = w->raw;
    w->text = n->text;
    w->raw = n->raw;
    n->text = t;
    n->raw = r;
}

// a released cell kept as a blank slot after the table (no allocation)
static void blank_cell(win *w)
{
    char *t = w->text, *r = w->raw;
    memset(w, 0, sizeof *w);
    strcpy(w->type, "S");
    w->w = w->h = 1;
    w->text = t ? t : rowops_dup("");
    w->raw = r ? r : rowops_dup("");
    if (w->text) w->text[0] = 0;
    if (w->raw) w->raw[0] = 0;
}

// Appends the planned row to the model (no rebuild). 0: nothing changed.
int row_append_plan(RowCell *plan)
{
    // With 4 rows of 5 columns, old is 20, nw is 25 and R is 4: the new row takes slots 20 to 24
    // and the note moves from 20 to 25.
    int old = initial.id_q, c = g_cols, nw = old + c, R = g_rows;
    // Read before the arrays change: the new row gets the height of the last row, or 1 when that
    // has none.
    int prevh = (mm_y && R - 1 < g_mm_y_cap && mm_y[R - 1].height > 0) ? mm_y[R - 1].height : 1;
    if (!rowops_alloc_arrays(nw)) return 0;
    // a larger record array is harmless should a later step fail
    if (!rowops_resize_mm_y(R + 1, R)) return 0;
    win *note = pwd[old];
    win *blank = pwd[nw];
    pwd[nw] = note;
    pwd[old] = blank;
    note->number = nw;
    for (int k = 0; k < c; k++) {
        win *w = pwd[old + k];
        RowCell *n = &plan[k];
        w->number = old + k;
        w->i = w->y = R;
        w->j = n->j;
        w->x = n->x;
        w->w = n->w;
        w->h = n->h;
        // Nothing is selected in the new row; the families are assigned again in rowops_edit_end.
        w->status = w->group = w->fam = 0;
        w->used = n->used;
        memcpy(w->type, n->type, sizeof w->type);
        w->style = kind_index(w->type) > 0 ? kind_index(w->type) : 0;
        swap_texts(w, n);
        w->text_len = (int32_t)strlen(w->text);
    }
    if (!rowops_rebuild_gtable(R + 1, c)) {
        // put everything back: the blanks get their own texts again
        for (int k = 0; k < c; k++) {
            win *w = pwd[old + k];
            swap_texts(w, &plan[k]);
            blank_cell(w);
        }
        pwd[old] = note;
        pwd[nw] = blank;
        note->number = old;
        return 0;
    }
    mm_y[R] = row_rec{0, prevh};
    g_rows = R + 1;
    initial.id_q = initial.cells = nw;
    initial.mm_y_s = initial.rows = g_rows;
    initial.cols = g_cols;
    // Turns the start of 0 given above into the real one, and writes the height into the new frame
    // cell in column 0.
    rowops_sync_geometry();
    return 1;
}

static int add_row_model(int mode)
{
    RowCell *plan = plan_row(mode);
    if (!plan) return 0;
    int ok = row_append_plan(plan);
    row_plan_free(plan, g_cols); // the texts swapped out (or back)
    return ok;
}

// The edit begins before the plan is made, so a copied row takes over labels and option names as
// just typed. When planning or appending fails, the controls have not been rebuilt.
int row_add_impl(vx_hwnd main, int mode)
{
    if (mode < ROW_MODE_COPY || mode > ROW_MODE_ENTRY) return 0;
    if (!rowops_edit_begin(main)) return 0;
    if (!add_row_model(mode)) return 0;
    rowops_edit_end(main);
    return 1;
}

int row_add_last(vx_hwnd main)
{
    if (!pwd || !g_table) return 0;
    int mode = rowops_ask_mode(main);
    // Cancelling returns 1 as well; 0 means that there is no table or that adding failed.
    if (mode == ROW_MODE_CANCEL) return 1;
    return row_add_impl(main, mode);
}

// ---- a named option row -----------------------------------------------------

// a name as a cell can hold it: cut to a control's text at a character boundary
static char *cell_name(const char *prefix, const char *name)
{
    size_t n = gbk_cut_len(name, strlen(name), VX_CTRL_TEXT_MAX - 1);
    char *d = (char *)malloc(n + 1);
    if (!d) return nullptr;
    memcpy(d, name, n);
    d[n] = 0;
    if (!prefix) return d;
    char *r = joined(prefix, d);
    free(d);
    return r;
}

// The names are counted and allocated before the edit starts; then plan_row lays out an unnamed
// row, and the names are swapped into it before the controls are made. Null and empty words are
// skipped without using up a cell.
int row_add_words(vx_hwnd main, const char *name, const char *const *words, int count, int check)
{
    int mode = check ? ROW_MODE_CHECK : ROW_MODE_RADIO;
    if (count <= 0 || !words || !rowops_model_ok()) return 0;
    // how many names the new row can take: decided before anything changes
    int t = row_find_template(mode), L = row_label_col(t), kindExists = 0, room = 0;
    for (int k = 1; k < g_cols; k++) {
        win *s = cell_at(t, k);
        if (s && row_type_matches(s->type, mode)) kindExists = 1;
    }
    for (int k = 1; k < g_cols; k++) {
        win *s = cell_at(t, k);
        // This must stay the same test as in plan_row, which decides the cells that become
        // options; otherwise room would not match the new row.
        if (k != L && s && s->used == 1 && (kindExists || row_type_matches(s->type, mode))) room++;
    }
    int names = 0;
    for (int i = 0; i < count; i++)
        if (words[i] && words[i][0]) names++;
    if (!room || !names) return 0;
    // With 7 names and room for 4, take is 4 and the array gets 10 pointers: 0 and 1 for the
    // label, 2 to 9 for the options in pairs of text and raw text.
    int take = names < room ? names : room;

    // every text the row will hold, allocated first
    char **texts = (char **)calloc((size_t)take * 2 + 2, sizeof(char *));
    if (!texts) return 0;
    int ok = 1;
    texts[0] = cell_name(nullptr, name ? name : "");
    texts[1] = texts[0] ? rowops_dup(texts[0]) : nullptr;
    ok = texts[0] && texts[1];
    for (int i = 0, n = 0; ok && i < count && n < take; i++) {
        if (!words[i] || !words[i][0]) continue;
        texts[2 + 2 * n] = cell_name(nullptr, words[i]);
        texts[3 + 2 * n] = cell_name(row_target_prefix(mode), words[i]);
        ok = texts[2 + 2 * n] && texts[3 + 2 * n];
        n++;
    }
    int placed = 0;
    if (ok && rowops_edit_begin(main) && add_row_model(mode)) {
        int R = g_rows - 1, Ln = row_label_col(R);
        win *lab = cell_at(R, Ln);
        std::swap(lab->text, texts[0]);
        std::swap(lab->raw, texts[1]);
        lab->text_len = (int32_t)strlen(lab->text);
        for (int k = 1; k < g_cols; k++) {
            win *w = cell_at(R, k);
            if (k == Ln || !w || w->used != 1 || !row_type_matches(w->type, mode)) continue;
            if (placed < take) {
                std::swap(w->text, texts[2 + 2 * placed]);
                std::swap(w->raw, texts[3 + 2 * placed]);
                w->text_len = (int32_t)strlen(w->text);
                placed++;
            } else if (!w->text[0]) {
                // Option cells left without a name become unused blanks, so the row shows no
                // nameless option.
                w->used = 0;
                strcpy(w->type, "S");
                w->style = 0;
                w->raw[0] = 0;
            }
        }
        rowops_edit_end(main);
    }
    for (int i = 0; i < take * 2 + 2; i++) free(texts[i]);
    free(texts);
    return placed > 0;
}

// ---- deleting the last row ----------------------------------------------------

// appends s to buf (size bytes), cut at a character boundary, keeping `keep`
// bytes free for what must follow
static void cat_cut(char *buf, size_t size, const char *s, size_t keep)
{
    // With size 1024, 1000 bytes used and keep 10, room is 13, which leaves the 10 bytes and the
    // terminator. When nothing fits, buf stays as it is.
    size_t len = strlen(buf);
    if (len + keep + 1 >= size) return;
    size_t room = size - len - keep - 1;
    size_t n = gbk_cut_len(s, strlen(s), room);
    memcpy(buf + len, s, n);
    buf[len + n] = 0;
}

int row_del_last(vx_hwnd main)
{
    if (!pwd || !panniu || !g_table || g_rows <= 3 || g_cols <= 1) return 0;
    // Captures the typed texts before the question below lists them, so the user sees the present
    // content of the row.
    if (!rowops_edit_begin(main)) return 0;
    int R = g_rows - 1, c = g_cols, old = initial.id_q;

    static const char tail[] = "\n确定删除这一行吗？";
    char q[1024] = "";
    int listed = 0;
    for (int k = 1; k < c && listed < 6; k++) {
        win *w = cell_at(R, k);
        if (!w || !w->text || !w->text[0]) continue;
        if (!listed) cat_cut(q, sizeof q, "最后一行里有内容：\n", sizeof tail);
        // The extra byte reserved here and for the text is for the line feed that follows, so even
        // a cut text ends its line ahead of the question.
        cat_cut(q, sizeof q, "  ", sizeof tail + 1);
        cat_cut(q, sizeof q, w->text, sizeof tail + 1);
        cat_cut(q, sizeof q, "\n", sizeof tail);
        listed++;
    }
    if (listed)
        cat_cut(q, sizeof q, tail, 0);
    else
        cat_cut(q, sizeof q, "确定删除最后一行吗？", 0);
    if (vxs_msgbox(main, q, "删除行", VX_MB_YESNO | VX_MB_ICONQUESTION) != VX_IDYES) return 0;

    // the only step that can fail comes first
    if (!rowops_rebuild_gtable(R, c)) return 0;
    win *note = pwd[old];
    win *first = pwd[old - c];
    pwd[old - c] = note;
    note->number = old - c;
    pwd[old] = first;
    // With 5 columns and old = 25, the note goes from slot 25 to 20 and the cell of slot 20 goes
    // to 25, so clearing 21 to 25 covers all five deleted cells.
    for (int k = old - c + 1; k <= old; k++) blank_cell(pwd[k]);
    rowops_resize_mm_y(R, R); // when it cannot shrink, the spare record is harmless
    g_rows = R;
    initial.id_q = initial.cells = old - c;
    initial.mm_y_s = initial.rows = g_rows;
    initial.cols = g_cols;
    rowops_edit_end(main);
    return 1;
}
