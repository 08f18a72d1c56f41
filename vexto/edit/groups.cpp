// Inserting, re-typing and deleting option groups, and the dialogs' commands.
#include "groups.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "rows.h"
#include "rowops.h"
#include "structure.h"
#include "../base/gbk.h"
#include "../dialogs.h"
#include "../model/cellparse.h"
#include "../model/family.h"
#include "../model/model.h"

int g_delgDeclined = 0;

// Gives null outside the table as well as for an empty place, so a loop needs just one null test
// per cell.
static win *cell_at(int r, int c)
{
    if (!g_table || r < 0 || r >= g_rows || c < 0 || c >= g_cols || !g_table[r]) return nullptr;
    return g_table[r][c];
}

// A GBK trail byte is 0x40 or higher, so none equals one of these four and testing single bytes
// cannot split a character.
static int blank_byte(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

void gops_trim(char *text)
{
    if (!text) return;
    // In a text of blanks alone, a runs up to n, the second loop stops at once and the result is
    // empty.
    size_t n = strlen(text), a = 0;
    while (a < n && blank_byte(text[a])) a++;
    while (n > a && blank_byte(text[n - 1])) n--;
    memmove(text, text + a, n - a);
    text[n - a] = 0;
}

// The label column of the last row that has a label: an empty last row (a
// form often ends in one) would otherwise put every new group's label into
// column 1 and shift the whole form right.
int gops_lcol()
{
    // Goes from the bottom row up and from left to right within a row, so the first hit is the
    // leftmost label of the lowest labelled row.
    for (int r = g_rows - 1; r >= 1; r--)
        for (int c = 1; c < g_cols; c++) {
            win *w = cell_at(r, c);
            if (w && w->used == 1 && strcmp(w->type, "S") == 0 && w->text && w->text[0]) return c;
        }
    return 1;
}

int row_group_max()
{
    if (g_rows <= 0 || g_cols <= 1) return 0;
    // Counts the columns right of the label: with 8 columns and the label in column 1, columns 2
    // to 7 take 6 controls. row_add_group refuses by the same limit.
    return g_cols - gops_lcol() - 1;
}

// needle occurs in hay starting on a character boundary of hay
static int gbk_contains(const char *hay, const char *needle)
{
    size_t n = strlen(needle), left = strlen(hay);
    // An empty needle would match here at once, which is why gops_label_matches turns empty texts
    // away first.
    for (const char *p = hay; left >= n;) {
        if (memcmp(p, needle, n) == 0) return 1;
        size_t step = gbk_char_len(p, left);
        if (!step) break;
        p += step;
        left -= step;
    }
    return 0;
}

int gops_label_matches(const char *row_label, const char *label)
{
    if (!row_label || !label) return 0;
    char a[256], b[256];
    gbk_copy(a, sizeof a, row_label);
    gbk_copy(b, sizeof b, label);
    gops_trim(a);
    gops_trim(b);
    if (!a[0] || !b[0]) return 0;
    // Testing both ways lets a shortened and a lengthened label find the row: "ab" matches the
    // rows "abc" and "a" alike. Several rows can therefore match; row_change_kind takes them all,
    // row_del_group the topmost.
    return gbk_contains(a, b) || gbk_contains(b, a);
}

// the given label as the edits use it: at most `size` - 1 bytes, trimmed
static void label_copy(char *buf, size_t size, const char *label)
{
    gbk_copy(buf, size, label ? label : "");
    gops_trim(buf);
}

static int row_matches(int r, const char *label)
{
    char lab[128];
    fam_row_label(r, lab, sizeof lab);
    return gops_label_matches(lab, label);
}

int gops_insert_confirm(const char *label, const char *count_text, int room, char *label_out, int *count,
                        const char **message)
{
    // The width is fixed, so label_out needs 128 bytes whatever the caller passes.
    label_copy(label_out, 128, label);
    *message = nullptr;
    if (!label_out[0]) {
        *message = "先写这一组叫什么。";
        return GOPS_NO_LABEL;
    }
    // the box takes digits only; read at most 31 of them without overflow
    long v = 0;
    int digits = 0;
    // Stops at the first character that is no digit. Once v is above 100000000 further digits are
    // ignored, so it ends at 1000000009 at most and fits a 32-bit long.
    for (const char *p = count_text ? count_text : ""; *p >= '0' && *p <= '9' && digits < 31; p++, digits++)
        v = v > 100000000 ? v : v * 10 + (*p - '0');
    // Raising to 1 comes before the cap, so only a room of 0 or less can still leave v at 0 or
    // below. With room 6, "12" gives 6 and an empty text gives 1.
    if (v <= 0) v = 1;
    if (v > room) v = room;
    if (v <= 0) {
        *message = "这张表这一行放不下控件了，先把表加宽（或减少控件数）。";
        return GOPS_NO_ROOM;
    }
    *count = (int)v;
    return GOPS_OK;
}

// ---- appending a group ------------------------------------------------------

int row_add_group(vx_hwnd main, const char *label, int count, int check)
{
    if (!pwd || !panniu || !g_table || g_rows <= 0 || g_cols <= 1) return 0;
    if (initial.id_q != g_rows * g_cols || count <= 0) return 0;
    int L = gops_lcol();
    if (count + L >= g_cols) return 0;
    char lab[256];
    label_copy(lab, sizeof lab, label);

    int c = g_cols, last = g_rows - 1;
    // One record per column of the new row. Zeroed memory leaves null pointers in the records not
    // reached when a copy fails, since row_plan_free gets the plan in that case too.
    RowCell *plan = (RowCell *)calloc((size_t)c, sizeof(RowCell));
    if (!plan) return 0;
    int ok = 1;
    for (int k = 0; k < c && ok; k++) {
        RowCell *n = &plan[k];
        win *s = cell_at(last, k);
        n->j = n->x = k ? k + 1 : 0;
        // Position and size follow the last row's cell in the same column, with width and height
        // at least 1.
        if (s) n->j = s->j, n->x = s->x;
        n->w = s && s->w >= 1 ? s->w : 1;
        n->h = s && s->h >= 1 ? s->h : 1;
        strcpy(n->type, "S");
        const char *text = "", *raw = "";
        if (k == L) {
            n->used = 1;
            text = raw = lab;
        } else if (k > L && k <= L + count) {
            n->used = 1;
            strcpy(n->type, check ? "C" : "R");
            // The option has no name yet, so its raw text is the bare "off" symbol; set_raw_symbol
            // builds the same form, symbol first and name after it.
            raw = check ? VX_SYM_C_OFF : VX_SYM_R_OFF;
        }
        n->text = rowops_dup(text);
        n->raw = rowops_dup(raw);
        ok = n->text && n->raw;
    }
    // The edit begins only when the whole plan is built, so a failed allocation above leaves the
    // table as it was.
    if (ok) ok = rowops_edit_begin(main);
    if (ok) ok = row_append_plan(plan);
    row_plan_free(plan, c);
    if (!ok) return 0;
    rowops_edit_end(main);
    return 1;
}

// ---- re-typing ----------------------------------------------------------------

static void set_raw_symbol(win *w, const char *symbol)
{
    std::string raw = std::string(symbol) + (w->text ? w->text : "");
    rowops_set_str(&w->raw, raw.c_str());
}

int row_change_kind(vx_hwnd main, const char *label, int check)
{
    if (!pwd || !g_table || !label || !rowops_model_ok()) return 0;
    char lab[128];
    label_copy(lab, sizeof lab, label);
    if (!lab[0]) return 0;
    rowops_capture_text();
    int changed = 0;
    // Does not stop at the first match: the options of each matching row are switched.
    for (int r = 1; r < g_rows; r++) {
        if (!row_matches(r, lab)) continue;
        // Starts again for each row, because the single choice holds within a row. Turning
        // statuses 0, 1, 1 into radio buttons leaves 0, 1, 0.
        int ticked = 0;
        for (int c = 1; c < g_cols; c++) {
            win *w = cell_at(r, c);
            if (!w || !is_on_off(w)) continue;
            w->used = 1;
            if (check) {
                strcpy(w->type, "C");
                w->style = K_C;
                set_raw_symbol(w, w->status == 1 ? VX_SYM_C_ON : VX_SYM_C_OFF);
            } else {
                strcpy(w->type, "R");
                w->style = K_R;
                // one choice: only the leftmost tick stays
                if (w->status == 1 && ticked) w->status = 0;
                if (w->status == 1) ticked = 1;
                set_raw_symbol(w, w->status == 1 ? VX_SYM_R_ON : VX_SYM_R_OFF);
            }
            // Cells that already had the wanted kind count too, so 0 means that no matching row
            // holds an option.
            changed++;
        }
    }
    if (!changed) return 0;
    rowops_edit_end(main);
    return changed;
}

// ---- deleting -----------------------------------------------------------------

static void cat(char *buf, size_t size, const char *s)
{
    size_t len = strlen(buf);
    // The room left is computed unsigned, so a full buffer has to return before the subtraction
    // below could wrap around.
    if (len + 1 >= size) return;
    size_t n = gbk_cut_len(s, strlen(s), size - len - 1);
    memcpy(buf + len, s, n);
    buf[len + n] = 0;
}

// a cell of the removed group: an empty, unused label
static void clear_cell(win *w)
{
    // The strings keep their buffers and are only cut to length 0. Position, family and number
    // stay; delete_row resets the number itself.
    strcpy(w->type, "S");
    w->style = 0;
    w->status = 0;
    w->used = 0;
    if (w->text) w->text[0] = 0;
    if (w->raw) w->raw[0] = 0;
    w->text_len = 0;
}

// removes table row r from the model (no rebuild); 0 when memory is short
static int delete_row(int r)
{
    int c = g_cols, old = initial.id_q, R = g_rows;
    win **gone = (win **)malloc((size_t)c * sizeof(win *));
    if (!gone) return 0;
    // The removed cells are kept and parked behind the note, not freed. With 5 rows of 4 columns
    // and r = 2, slots 8..11 are taken out, 12..19 move to 8..15, the note goes from 20 to 16 and
    // the removed cells land in 17..20.
    for (int k = 0; k < c; k++) gone[k] = pwd[r * c + k];
    for (int k = r * c; k < old - c; k++) pwd[k] = pwd[k + c];
    win *note = pwd[old];
    pwd[old - c] = note;
    for (int k = 0; k < c; k++) pwd[old - c + 1 + k] = gone[k];
    // Only the slots have changed so far, so putting them back is enough on failure. That loop
    // runs from the top down because each target lies above its source.
    if (!rowops_rebuild_gtable(R - 1, c)) {
        // put the slots back as they were
        for (int k = old - c - 1; k >= r * c; k--) pwd[k + c] = pwd[k];
        for (int k = 0; k < c; k++) pwd[r * c + k] = gone[k];
        pwd[old] = note;
        free(gone);
        return 0;
    }
    free(gone);
    note->number = old - c;
    for (int k = old - c + 1; k <= old; k++) {
        clear_cell(pwd[k]);
        pwd[k]->number = 0;
    }
    // Row records move up by one from r on, still using the old count: of 5 records with r = 2,
    // records 3 and 4 become 2 and 3.
    int nrec = initial.mm_y_s < g_mm_y_cap ? initial.mm_y_s : g_mm_y_cap;
    if (mm_y)
        for (int rr = r; rr + 1 < nrec; rr++) mm_y[rr] = mm_y[rr + 1];
    rowops_resize_mm_y(R - 1, R - 1); // when it cannot shrink, the spare record is harmless
    // A cell's number must equal its slot and its row the slot divided by the columns, so the
    // cells that moved up need new values.
    for (int k = 0; k < old - c; k++) {
        win *w = pwd[k];
        w->i = w->y = k / c;
        w->number = k;
    }
    g_rows = R - 1;
    // The totals change last because the steps above work with the old ones; the geometry is
    // brought in line once they agree.
    initial.id_q = initial.cells = old - c;
    initial.mm_y_s = initial.rows = g_rows;
    initial.cols = g_cols;
    rowops_sync_geometry();
    return 1;
}

int row_del_group(vx_hwnd main, const char *label)
{
    // Cleared before the first return, so the caller can tell a No from the other reasons for a
    // result of 0.
    g_delgDeclined = 0;
    if (!pwd || !panniu || !g_table || !label) return 0;
    char lab[128];
    label_copy(lab, sizeof lab, label);
    // delete_row finds a cell at row * columns + column, which holds only while the cell count
    // equals rows times columns.
    if (!lab[0] || g_rows <= 3 || g_cols <= 1 || initial.id_q != g_rows * g_cols) return 0;
    if (!rowops_edit_begin(main)) return 0;
    int r = 1;
    while (r < g_rows && !row_matches(r, lab)) r++;
    if (r >= g_rows) return 0;
    int L = row_label_col(r);
    // a row without options right of its label is no group (a title, entries)
    win *first = nullptr;
    // The nearest option right of the label stands for the group: its family later decides which
    // cells are cleared.
    for (int c = L + 1; c < g_cols && !first; c++)
        if (cell_at(r, c) && is_on_off(cell_at(r, c))) first = cell_at(r, c);
    if (!first) return 0;
    int other = 0;
    for (int c = 1; c < g_cols; c++) {
        win *w = cell_at(r, c);
        if (c != L && w && w->text && w->text[0]) other = 1;
    }

    char rowlab[128];
    // The question shows the row's own label, since the typed one may be just a part of it and the
    // user should see which row was found.
    fam_row_label(r, rowlab, sizeof rowlab);
    char q[2048];
    snprintf(q, sizeof q, "要删掉「%s」这一组（表里第 %d 行）。\n这一组现在有：\n", rowlab, r);
    // At most 8 options are listed, which keeps the question short on a wide table.
    int listed = 0;
    for (int c = 1; c < g_cols && listed < 8; c++) {
        win *w = cell_at(r, c);
        if (c == L || !w || !is_on_off(w)) continue;
        // The list may fill the buffer only up to 200 bytes before its end, so long option names
        // cannot push out the closing question.
        cat(q, sizeof q - 200, "  ");
        cat(q, sizeof q - 200, w->status == 1 ? "[已选] " : "[    ] ");
        cat(q, sizeof q - 200, w->text ? w->text : "");
        cat(q, sizeof q - 200, "\n");
        listed++;
    }
    if (!listed) cat(q, sizeof q - 200, "  （空的）\n");
    cat(q, sizeof q,
        other ? "\n这一行还有别的内容，只把这一组清空，行和别的东西保留。\n确定吗？"
              : "\n这一行只剩这一组，确定把整行删掉吗？");
    // An answer other than Yes counts as a refusal, and nothing has been cleared or removed by
    // then.
    if (vxs_msgbox(main, q, "减少一组", VX_MB_YESNO | VX_MB_ICONQUESTION) != VX_IDYES) {
        g_delgDeclined = 1;
        return 0;
    }

    int result;
    if (other) {
        // Only options of the first one's family are emptied. The label, entries and options of
        // another family in the row stay.
        int f = first->fam;
        for (int c = 1; c < g_cols; c++) {
            win *w = cell_at(r, c);
            if (w && w->fam == f && is_on_off(w)) clear_cell(w);
        }
        result = 2;
    } else {
        // Returns before the edit is ended, as delete_row has put the slots back when it reports
        // 0.
        if (!delete_row(r)) return 0;
        result = 1;
    }
    rowops_edit_end(main);
    return result;
}

// ---- the commands ---------------------------------------------------------------

static int form_open() { return pwd && g_table && g_rows > 0; }

// Returns nothing, so the commands can show a message and leave in one statement.
static void info(vx_hwnd main, const char *text, const char *caption)
{
    vxs_msgbox(main, text, caption, VX_MB_OK | VX_MB_ICONINFORMATION);
}

void row_insert_group_ui(vx_hwnd main)
{
    static const char cap[] = "插入一组";
    if (!form_open()) return info(main, "先打开一张表。", cap);
    VxGroupInsertDlg d = {};
    // The dialog gets the limit up front; row_add_group still checks the count against the columns
    // itself.
    d.room = row_group_max();
    d.count = 4;
    if (!vxs_dialog(main, VX_DLG_GROUP_INSERT, &d) || !d.ok) return;
    // Ends the label at the buffer's last byte, so the string functions below stop inside it
    // whatever the dialog filled in.
    d.label[sizeof d.label - 1] = 0;
    if (!row_add_group(main, d.label, d.count, d.check))
        return info(main, "插入失败：这张表这一行放不下这么多控件，或者表结构不自洽。", cap);
    char msg[512];
    snprintf(msg, sizeof msg, "已在表尾插入一组「%s」，%d 个空白%s。\n用「编辑 → 修改成组名称」把它们填上名字。",
             d.label, d.count, d.check ? "复选" : "单选");
    info(main, msg, cap);
}

void row_change_kind_ui(vx_hwnd main)
{
    static const char cap[] = "更改控件类型";
    if (!form_open()) return info(main, "先打开一张表。", cap);
    VxGroupKindDlg d = {};
    if (!vxs_dialog(main, VX_DLG_GROUP_KIND, &d) || !d.ok) return;
    d.label[sizeof d.label - 1] = 0;
    // The number covers all rows the label matched, not just one group.
    int n = row_change_kind(main, d.label, d.check);
    char msg[512];
    if (n > 0)
        snprintf(msg, sizeof msg, "「%s」这一组的 %d 个控件已改成%s。", d.label, n, d.check ? "复选" : "单选");
    else
        snprintf(msg, sizeof msg, "表里没有叫「%s」的这一组（按行首的 label 找）。", d.label);
    info(main, msg, cap);
}

void row_del_group_ui(vx_hwnd main)
{
    static const char cap[] = "减少一组";
    if (!form_open()) return info(main, "先打开一张表。", cap);
    VxGroupDelDlg d = {};
    if (!vxs_dialog(main, VX_DLG_GROUP_DEL, &d) || !d.ok) return;
    d.label[sizeof d.label - 1] = 0;
    int r = row_del_group(main, d.label);
    // After a No the user needs no further message; a 0 for another reason goes on to the last
    // text below.
    if (r == 0 && g_delgDeclined) return;
    char msg[512];
    if (r == 1)
        snprintf(msg, sizeof msg, "已删掉「%s」整行，下面的行已经上移。", d.label);
    else if (r == 2)
        snprintf(msg, sizeof msg, "已把「%s」这一组的选项清空，这一行和别的内容都保留。", d.label);
    else
        snprintf(msg, sizeof msg, "表里没有叫「%s」的这一组（按行首的 label 找）。", d.label);
    info(main, msg, cap);
}
