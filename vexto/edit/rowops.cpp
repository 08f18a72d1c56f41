// Rebuild core of the structural edits: the model is changed first, then all
// controls are destroyed and re-created from it.
#include "rowops.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "rowfit.h"
#include "../model/family.h"
#include "../model/cellparse.h"
#include "../base/limits.h"
#include "../doc/formsave.h"
#include "../model/formfile.h"
#include "../doc/cellctl.h"
#include "../doc/ctrl_lookup.h"
#include "../doc/undo.h"
#include "../doc/view.h"

// The copy comes from malloc and the caller frees it. Null is returned only when memory runs out,
// never because the source is null.
char *rowops_dup(const char *s)
{
    size_t n = s ? strlen(s) : 0;
    char *d = (char *)malloc(n + 1);
    if (!d) return nullptr;
    if (n) memcpy(d, s, n);
    d[n] = 0;
    return d;
}

// The copy is made before the old text is freed, so src may point into the field itself. The
// result is the text the field holds afterwards.
char *rowops_set_str(char **field, const char *src)
{
    if (!field) return nullptr;
    char *d = rowops_dup(src);
    if (!d) return *field; // out of memory: the old text stays
    free(*field);
    *field = d;
    return d;
}

int rowops_capture_text()
{
    if (!pwd) return initial.id_q;
    int id_q = initial.id_q;
    for (int k = 0; k <= id_q && k < g_slots; k++) {
        win *c = pwd[k];
        if (!c) continue;
        // The note cell at slot id_q is exempt from the row test, so its text is captured whatever
        // its i holds.
        if (k != id_q && c->i == 0) continue; // row 0 keeps its model text
        char buf[2048];
        buf[0] = 0;
        cell_text_of(g_hwndMain, c, buf, (int)sizeof buf);
        buf[sizeof buf - 1] = 0;
        rowops_set_str(&c->text, buf);
        c->text_len = (int32_t)strlen(c->text);
    }
    return id_q;
}

// Both arrays are replaced only after every allocation has succeeded, so a result of 0 leaves the
// old ones in use. A table of 4 rows and 5 columns has id_q 20; adding a row calls this with n =
// 25, which gives 52 slots: 0 to 20 are carried over and 21 to 51 get new cells.
int rowops_alloc_arrays(int n)
{
    if (n < 0) return 0;
    int old = initial.id_q;
    int size = 2 * n + 2;
    win **np = (win **)calloc((size_t)size, sizeof(win *));
    vx_hwnd *nh = (vx_hwnd *)calloc((size_t)size, sizeof(vx_hwnd));
    if (!np || !nh) {
        free(np);
        free(nh);
        return 0;
    }
    // carry the cells and the control handles over, so that the old controls
    // stay reachable until the rebuild destroys them
    for (int k = 0; k <= old && k < size; k++) {
        if (pwd && k < g_slots) np[k] = pwd[k];
        if (panniu && k < g_slots) nh[k] = panniu[k];
    }
    for (int k = old + 1; k < size; k++) {
        if (np[k]) continue;
        np[k] = win_new();
        if (!np[k]) {
            for (int m = old + 1; m < k; m++) win_free(np[m]);
            free(np);
            free(nh);
            return 0;
        }
    }
    // the blank cells after the note slot are not carried over
    if (pwd)
        for (int k = old + 1; k < g_slots; k++) win_free(pwd[k]);
    free(pwd);
    free(panniu);
    pwd = np;
    panniu = nh;
    g_slots = size;
    return 1;
}

// The table points at the cells of pwd in row order and owns nothing but its row arrays: with 5
// columns, cell (2, 3) is slot 3 + 5 * 2 = 13. g_rows must still hold the old row count here,
// because it tells how many old row arrays to free, so callers change it after this call has
// succeeded.
int rowops_rebuild_gtable(int rows, int cols)
{
    if (rows <= 0 || cols <= 0 || !pwd || (long)rows * cols > g_slots) return 0;
    win ***t = (win ***)calloc((size_t)rows, sizeof(win **));
    if (!t) return 0;
    for (int i = 0; i < rows; i++) {
        t[i] = (win **)malloc((size_t)cols * sizeof(win *));
        if (!t[i]) {
            for (int m = 0; m < i; m++) free(t[m]);
            free(t);
            return 0;
        }
        for (int j = 0; j < cols; j++) t[i][j] = pwd[j + cols * i];
    }
    if (g_table)
        for (int i = 0; i < g_rows; i++) free(g_table[i]);
    free(g_table);
    g_table = t;
    return 1;
}

// The first `keep` records are carried over; further ones get height 1 and start 0, which
// rowops_sync_geometry later replaces by the real start. On failure the old array stays.
int rowops_resize_mm_y(int count, int keep)
{
    if (count <= 0) return 0;
    row_rec *n = (row_rec *)malloc((size_t)count * sizeof(row_rec));
    if (!n) return 0;
    for (int r = 0; r < count; r++) {
        if (r < keep && mm_y && r < g_mm_y_cap)
            n[r] = mm_y[r];
        else
            n[r] = row_rec{0, 1};
    }
    free(mm_y);
    mm_y = n;
    g_mm_y_cap = count;
    return 1;
}

int rowops_kill_child(vx_hwnd w)
{
    vxs_destroy(w);
    return 1;
}

// ---- geometry ---------------------------------------------------------------

int rowops_sync_geometry()
{
    if (!g_table || g_rows <= 0 || g_cols <= 0) return 0;
    int moved = 0;
    int nrow = initial.mm_y_s < g_mm_y_cap ? initial.mm_y_s : g_mm_y_cap;
    int ncol = initial.mm_s < g_mm_cap ? initial.mm_s : g_mm_cap;
    if (!mm_y) nrow = 0;
    if (!mm) ncol = 0;
    // a size of 0 or less counts as the save will write it (height 1, width 7)
    int at = 0;
    // A start is the sum of the heights before it: heights 1, 2, 0, 3 give starts 0, 1, 3 and 4.
    for (int r = 0; r < nrow; r++) {
        if (mm_y[r].start != at) {
            mm_y[r].start = at;
            moved = 1;
        }
        at += mm_y[r].height > 0 ? mm_y[r].height : 1;
    }
    at = 0;
    for (int c = 0; c < ncol; c++) {
        if (mm[c].start != at) {
            mm[c].start = at;
            moved = 1;
        }
        at += mm[c].width > 0 ? mm[c].width : VX_COL_WIDTH_DEFAULT;
    }
    for (int r = 1; r < g_rows; r++) {
        if (!g_table[r]) continue;
        for (int c = 1; c < g_cols; c++) {
            win *cell = g_table[r][c];
            if (!cell) continue;
            // the loader takes the last record for a cell beyond the records
            int y = nrow ? mm_y[r < nrow ? r : nrow - 1].start : cell->y;
            int x = ncol ? mm[c < ncol ? c : ncol - 1].start : cell->x;
            if (cell->y != y || cell->x != x || cell->i != r || cell->j != c) moved = 1;
            cell->y = y;
            cell->x = x;
            cell->i = r;
            cell->j = c;
        }
    }
    // the frame texts are the sizes (what the loader reads them from)
    for (int r = 1; r < g_rows && r < nrow; r++) {
        win *f = g_table[r] ? g_table[r][0] : nullptr;
        int h = mm_y[r].height > 0 ? mm_y[r].height : 1;
        // The text is rewritten only when it reads as a different size. Such a rewrite does not
        // count as a move in the result.
        if (f && frame_size(f, VX_ROW_HEIGHT_MIN, VX_ROW_HEIGHT_MAX, VX_ROW_HEIGHT_MIN) != h) frame_write(f, h);
    }
    for (int c = 1; c < g_cols && c < ncol && g_table[0]; c++) {
        win *f = g_table[0][c];
        int w = mm[c].width > 0 ? mm[c].width : VX_COL_WIDTH_DEFAULT;
        if (f && frame_size(f, VX_COL_WIDTH_MIN, VX_COL_WIDTH_MAX, VX_COL_WIDTH_DEFAULT) != w) frame_write(f, w);
    }
    return moved;
}

// ---- controls ---------------------------------------------------------------

static void *s_noteFont = nullptr;
// -1 never matches a real size, since note_font returns early for sizes of 0 or less.
static int s_noteFontZiti = -1;
static std::string s_noteFontFace;

// Keeps one font until the face or the size changes. When a new one cannot be created, the result
// is the font made earlier, or null if there was none.
static void *note_font()
{
    if (!initial.font_name || !initial.font_name[0] || initial.ziti <= 0) return nullptr;
    if (!s_noteFont || s_noteFontZiti != initial.ziti || s_noteFontFace != initial.font_name) {
        // the old font is kept: the note box being replaced may still use it
        void *f = vxs_font_create(initial.font_name, initial.ziti);
        if (f) {
            s_noteFont = f;
            s_noteFontZiti = initial.ziti;
            s_noteFontFace = initial.font_name;
        }
    }
    return s_noteFont;
}

// Heights and positions are settled first, because the new controls are laid out from them.
// Destroying the controls loses typed text that is not yet in the model, so rowops_capture_text
// must have run before.
void rowops_rebuild_controls(vx_hwnd main)
{
    if (!hwndCanvas || !pwd) return;
    rowops_fit_heights();
    rowops_sync_geometry();

    // nothing is drawn until every control is back in place (the creation
    // below switches drawing on again)
    vxs_set_redraw(hwndCanvas, 0);
    // The handles are collected before the first destroy, so the list being walked does not change
    // under the loop.
    std::vector<vx_hwnd> kids;
    vxs_children(hwndCanvas, &kids);
    for (vx_hwnd w : kids) rowops_kill_child(w);
    int slots = 2 * initial.id_q + 2;
    for (int k = 0; k < slots && k < g_slots; k++) panniu[k] = nullptr;

    reset_radio_group_cache();
    layout_create_controls(main, hwndCanvas, note_font());

    // The new option controls get their marks back from the model, where status 1 means checked.
    // The loop ends before the note slot.
    for (int k = 0; k < initial.id_q && k < g_slots; k++) {
        win *c = pwd[k];
        if (!c || c->number < 0) continue;
        int kind = kind_index(c->type);
        if (kind != K_R && kind != K_K && kind != K_C && kind != K_D) continue;
        vx_hwnd b = find_ctrl(main, c->number);
        if (b) vxs_set_check(b, c->status == 1);
    }

    // made in place for the zoom and scroll: nothing to move
    if (main) UpdateScrollRange(main);
    vxs_invalidate(hwndCanvas, 1);
}

// ---- the edit sequence ----------------------------------------------------

int rowops_model_ok()
{
    if (!pwd || !panniu || !g_table || g_rows <= 0 || g_cols <= 0) return 0;
    // For 6 rows and 4 columns the tests ask for id_q 24, at least 50 slots, and a note cell in
    // slot 24 that carries number 24.
    if (initial.id_q != g_rows * g_cols) return 0;
    if (g_slots < 2 * initial.id_q + 2) return 0;
    if (!pwd[initial.id_q] || pwd[initial.id_q]->number != initial.id_q) return 0;
    return 1;
}

int rowops_edit_begin(vx_hwnd main)
{
    if (!rowops_model_ok()) return 0;
    rowops_capture_text();
    status_check(main);
    return 1;
}

// id_q, g_rows and g_cols must already be final: the other counters are copied from them, and the
// families and controls are derived afterwards.
void rowops_edit_end(vx_hwnd main)
{
    initial.cells = initial.id_q;
    initial.rows = g_rows;
    initial.cols = g_cols;
    assign_families();
    reset_radio_group_cache();
    rowops_rebuild_controls(main);
    g_modified = 1;
    undo_init();
}
