// Row heights follow the number of lines of the texts in the row.
#include "rowfit.h"
#include "rowops.h"
#include "../doc/cellctl.h"
#include "../doc/view.h"

int row_line_count(const char *text)
{
    int n = 1;
    if (text)
        for (; *text; text++)
            if (*text == '\n') n++;
    return n;
}

// labels and options count; entries, dates and pictures scroll or have one line
static int counts_lines(const win *c)
{
    int k = kind_index(c->type);
    return k == K_S || k == K_R || k == K_K || k == K_C;
}

int rowops_fit_heights()
{
    if (!pwd || !mm_y || !g_table || g_rows <= 1 || g_cols <= 1 || initial.mm_y_s <= 0) return 0;
    int grew = 0;
    for (int i = 1; i < g_rows && i < initial.mm_y_s && i < g_mm_y_cap; i++) {
        int lines = 1;
        for (int j = 1; j < g_cols; j++) {
            int slot = i * g_cols + j;
            if (slot >= g_slots) break;
            const win *c = pwd[slot];
            if (!c || !counts_lines(c)) continue;
            int n = row_line_count(c->text);
            if (n > lines) lines = n;
        }
        // a taller row would come back one unit high after a save and reload
        if (lines > ROW_FIT_MAX) lines = ROW_FIT_MAX;
        if (mm_y[i].height < lines) {
            mm_y[i].height = lines;
            grew = 1;
        }
    }
    // the rows below a grown row move down with it
    if (grew) rowops_sync_geometry();
    return grew;
}

int row_fit_prep() { return rowops_fit_heights(); }

int row_fit_ui(vx_hwnd main)
{
    if (!pwd || !mm_y || !g_table) return 0;
    rowops_capture_text();
    if (!rowops_fit_heights()) return 1;
    rowops_rebuild_controls(main);
    if (hwndCanvas) {
        MoveAllControlsByScale(hwndCanvas);
        vxs_invalidate(hwndCanvas, 1);
    }
    return 1;
}
