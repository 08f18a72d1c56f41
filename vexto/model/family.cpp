/*
 * Decides which option cells belong together, by kind, label and position in the table.
 * family_of_cell gives a first answer while cells are parsed, and assign_families recomputes every
 * family in one scan of the whole table. apply_family_groups then carries the families over to the
 * live buttons, so it depends on fam being set beforehand. Group numbers are separate from
 * families and come from their own pass in number_groups_on_load.
 */
#include "family.h"
#include "../base/gbk.h"
#include <cstdio>
#include <cstring>

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// the first `limit` bytes of a label at most, cut on a character boundary
static void copy_key(const char *text, char *buf, int size, int limit)
{
    if (size <= 0) return;
    size_t cap = (size_t)limit + 1; // limit may be INT_MAX: no overflow in int
    gbk_copy(buf, (size_t)size < cap ? (size_t)size : cap, text);
}

void fam_strip(const char *text, char *buf, int size)
{
    copy_key(text, buf, size, 0x7fffffff);
    int n = (int)strlen(buf);
    while (n > 0 && (buf[n - 1] == ' ' || is_digit(buf[n - 1]))) buf[--n] = 0;
}

// Cuts at the first digit, not at the end: "A1B2" gives "A", where fam_strip gives "A1B".
void grp_fam_key(const char *text, char *buf, int size)
{
    copy_key(text, buf, size, 63);
    for (char *p = buf; *p; p++)
        if (is_digit(*p)) {
            *p = 0;
            break;
        }
}

static void label_key(const char *text, char *buf, int size)
{
    char tmp[64];
    copy_key(text, tmp, sizeof tmp, 63);
    // Digits go before colons, so a number in front of a colon survives: "Size 2:" becomes "Size
    // 2".
    fam_strip(tmp, buf, size);
    int n = (int)strlen(buf);
    while (n > 0 && (buf[n - 1] == ':' || buf[n - 1] == ' ')) buf[--n] = 0;
}

int same_family(const char *a, const char *b)
{
    if (!a || !b || !*a || !*b) return 0;
    char ca[64], cb[64], sa[64], sb[64];
    copy_key(a, ca, sizeof ca, 63);
    copy_key(b, cb, sizeof cb, 63);
    fam_strip(ca, sa, sizeof sa);
    fam_strip(cb, sb, sizeof sb);
    size_t la = strlen(sa), lb = strlen(sb);
    if (!la || !lb) return 0;
    if (strcmp(sa, sb) == 0) return 1;
    // From two bytes up, one key may be the beginning of the other: "Colour" matches "Colour red".
    // A single-byte key has to be equal.
    if (la > 1 && lb > 1) {
        size_t m = la < lb ? la : lb;
        return memcmp(sa, sb, m) == 0;
    }
    return 0;
}

// Gives 1 for a radio, 2 for a check and 0 for the rest, including a type longer than one letter.
int fam_type_code(const win *c)
{
    if (!c || c->type[1]) return 0;
    if (is_radio(c)) return 1;
    if (is_check(c)) return 2;
    return 0;
}

static win *table_cell(int r, int c)
{
    if (!g_table || r < 0 || c < 0 || r >= g_rows || c >= g_cols || !g_table[r]) return nullptr;
    return g_table[r][c];
}

int family_of_cell(win *cell, win *context, const char *text)
{
    int code = fam_type_code(cell);
    if (code) {
        // Neighbours are looked up from row 1 and column 1 on, so the frame never lends its
        // family.
        win *left = cell->j > 1 ? table_cell(cell->i, cell->j - 1) : nullptr;
        win *up = cell->i > 1 ? table_cell(cell->i - 1, cell->j) : nullptr;
        // The left neighbour needs only the same kind; the one above must also have the same text
        // up to its first digit.
        if (left && left->fam > 0 && fam_type_code(left) == code) return left->fam;
        if (up && up->fam > 0 && fam_type_code(up) == code) {
            char k1[64], k2[64];
            grp_fam_key(text, k1, sizeof k1);
            grp_fam_key(up->text, k2, sizeof k2);
            if (strcmp(k1, k2) == 0) return up->fam;
        }
        return ++s_grpNext;
    }
    if (kind_in(cell, "DES")) return ++s_grpNext;
    if (context && context->fam > 0) return context->fam;
    // Without a usable context the current number is shared and the counter stays put.
    return s_grpNext;
}

void fam_row_label(int row, char *buf, int size)
{
    if (size <= 0) return;
    buf[0] = 0;
    // column 0 is the frame: it holds row heights, never a label
    for (int c = 1; c < g_cols; c++) {
        win *w = table_cell(row, c);
        if (w && w->text && *w->text && !kind_in(w, "RC")) {
            fam_strip(w->text, buf, size);
            return;
        }
    }
}

void fam_cell_label(const win *cell, const char *row_label, char *buf, int size)
{
    if (size <= 0) return;
    const win *first = nullptr, *near = nullptr;
    for (int c = 1; c < g_cols; c++) {
        win *w = table_cell(cell->i, c);
        if (!w || !w->text || !*w->text || kind_in(w, "RC")) continue;
        if (!first) first = w;
        // The scan runs left to right, so near ends as the closest label before the cell.
        if (c < cell->j) near = w;
    }
    buf[0] = 0;
    // The closest label counts only when it is not the row's first. In "Pay, ○cash, Ship:, ○air"
    // the cash cell falls back to the row label "Pay", while air gets "Ship".
    if (first && near && first != near) label_key(near->text, buf, size);
    if (!buf[0]) copy_key(row_label, buf, size, 0x7fffffff);
}

void reset_radio_group_cache() { s_lastRFamily = -1; }

int assign_families()
{
    reset_radio_group_cache();
    if (!g_table) return 0;
    for (int r = 0; r < g_rows; r++)
        for (int c = 0; c < g_cols; c++)
            if (table_cell(r, c)) g_table[r][c]->fam = 0;

    // chain, t0, f0 and k0 describe the last option met: whether a run is open, its kind, family
    // and key. They outlive the row, so a family can continue on the next one.
    bool chain = false;
    int t0 = 0, f0 = 0, counter = 0;
    char k0[64] = "", prev_label[64] = "";
    bool prev_opts = false;
    for (int r = 0; r < g_rows; r++) {
        if (!g_table[r]) {
            chain = false;
            continue;
        }
        char rl[64];
        fam_row_label(r, rl, sizeof rl);
        // An unlabelled row below an option row inherits its label, and passes it on through
        // prev_label, so a list wrapped over several rows stays one family.
        if (!rl[0] && prev_opts && prev_label[0]) strcpy(rl, prev_label);
        bool content = false, opts = false;
        int last_plain = -1; // column of the last non-option cell so far
        for (int c = 0; c < g_cols; c++) {
            win *w = g_table[r][c];
            if (!w) continue;
            if (w->text && *w->text) content = true;
            int code = fam_type_code(w);
            if (code) {
                content = opts = true;
                char key[64];
                fam_cell_label(w, rl, key, sizeof key);
                // With no label at all, the key is built from the row and the last non-option
                // column, as in "#r4_2". Options split by another cell therefore fall into
                // different families.
                if (!key[0]) snprintf(key, sizeof key, "#r%d_%d", r, last_plain);
                if (chain && t0 == code && f0 > 0 && strcmp(k0, key) == 0)
                    w->fam = f0;
                else
                    w->fam = ++counter;
                chain = true;
                t0 = code;
                f0 = w->fam;
                strcpy(k0, key);
            } else {
                w->fam = 0;
                // A D or E cell closes the run: an option after it starts a new family even under
                // the same label.
                if (kind_in(w, "DE")) {
                    chain = false;
                    t0 = f0 = 0;
                    k0[0] = 0;
                    content = true;
                }
            }
            if (!kind_in(w, "RC")) last_plain = c;
        }
        strcpy(prev_label, rl);
        prev_opts = opts;
        // A row with neither text nor options separates families, and its label is not inherited.
        if (!content) {
            chain = false;
            t0 = f0 = 0;
            k0[0] = 0;
            prev_opts = false;
        }
    }
    return 1;
}

int apply_family_groups()
{
    if (!pwd || !panniu) return 0;
    int prev = 0, n = 0;
    // Only the first id_q records are visited, and never more than the g_slots entries of the
    // tables.
    for (int k = 0; k < initial.id_q && k < g_slots; k++) {
        win *c = pwd[k];
        if (!kind_in(c, "R") || c->fam <= 0) continue;
        if (c->number < 0 || c->number >= g_slots) continue;
        vx_hwnd b = panniu[c->number];
        if (!vxs_is_window(b)) continue;
        unsigned st = vxs_get_style(b);
        // The group style marks where a radio group begins, so the first button of a run gets it
        // and the rest lose it: families 3, 3, 5 give on, off, on.
        unsigned want = c->fam == prev ? st & ~(unsigned)VX_WS_GROUP : st | VX_WS_GROUP;
        // most buttons were made with the right mark: no call for those
        if (want != st) vxs_set_style(b, want);
        prev = c->fam;
        n++;
    }
    return n;
}

void number_groups_on_load()
{
    if (!g_table) return;
    int n = 1000;
    win *prev_first = nullptr; // S: first R/C of the previous row
    for (int r = 1; r < g_rows; r++) {
        if (!g_table[r]) {
            prev_first = nullptr;
            continue;
        }
        win *first = nullptr, *last = nullptr;
        // Each row takes a fresh number for cells of other kinds. In the first row n becomes 1001,
        // a leading S cell gets 1002, and two R cells after it share 1003.
        n++;
        for (int c = 1; c < g_cols; c++) {
            win *w = g_table[r][c];
            if (!w || !w->used) continue;
            if (kind_in(w, "RC")) {
                // Only options update last, so a label between two options of one kind does not
                // part them.
                if (last && last->type[0] == w->type[0])
                    w->group = last->group;
                else if (prev_first && !first && prev_first->type[0] == w->type[0] &&
                         same_family(w->text, prev_first->text))
                    w->group = prev_first->group;
                else
                    w->group = ++n;
                if (!first) first = w;
                last = w;
            } else if (kind_in(w, "SED")) {
                w->group = ++n;
            } else {
                w->group = n;
            }
        }
        // A row without options leaves null here, so groups do not reach across it.
        prev_first = first;
    }
}
