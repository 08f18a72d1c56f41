// Tiny forms for the unit tests, built straight into the global model, and a
// main window with a canvas on the in-memory seam.
#pragma once
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "model/model.h"
#include "mem/seam_mem.h"
#include "doc/view.h"

// One visible cell: "S:客户" label, "R:北汽" radio, "R*:北汽" checked radio,
// "C:x" / "C*:x" check option, "D:" / "D*:2026-1-2" dated tick, "E:value"
// entry, "T:pic" picture, "" empty cell. A number after the letter (and the
// star) puts an option into that family: "R3:name", "R*3:name".
struct TuForm {
    std::vector<std::vector<std::string>> rows; // visible rows, left to right
    std::vector<int> heights = {}; // of the visible rows (default 1)
    std::vector<int> widths = {}; // of the visible columns (default 7)
};

inline char *tu_dup(const char *s)
{
    size_t n = strlen(s);
    char *d = (char *)malloc(n + 1);
    memcpy(d, s, n + 1);
    return d;
}

inline void tu_set(char **field, const char *s)
{
    free(*field);
    *field = tu_dup(s);
}

// Builds the form into the model as the loader leaves it: frame row 0 and
// column 0 carrying the sizes in their stored texts, starts summed from them, one family per row and
// option kind, every option its own group.
inline void tu_build(const TuForm &f)
{
    windows_initial();
    int vr = (int)f.rows.size(), vc = 0;
    for (auto &r : f.rows) vc = (int)r.size() > vc ? (int)r.size() : vc;
    g_rows = vr + 1;
    g_cols = vc + 1;
    int id_q = g_rows * g_cols;
    initial.id_q = initial.cells = id_q;
    initial.rows = g_rows;
    initial.cols = g_cols;
    initial.mm_s = g_cols;
    initial.mm_y_s = g_rows;
    mm = (col_rec *)calloc((size_t)g_cols, sizeof(col_rec));
    mm_y = (row_rec *)calloc((size_t)g_rows, sizeof(row_rec));
    g_mm_cap = g_cols;
    g_mm_y_cap = g_rows;
    for (int c = 0; c < g_cols; c++) {
        mm[c].width = c == 0 ? 1 : (c - 1 < (int)f.widths.size() ? f.widths[c - 1] : 7);
        mm[c].start = c ? mm[c - 1].start + mm[c - 1].width : 0;
    }
    for (int r = 0; r < g_rows; r++) {
        mm_y[r].height = r == 0 ? 1 : (r - 1 < (int)f.heights.size() ? f.heights[r - 1] : 1);
        mm_y[r].start = r ? mm_y[r - 1].start + mm_y[r - 1].height : 0;
    }
    g_slots = 2 * id_q + 2;
    pwd = (win **)calloc((size_t)g_slots, sizeof(win *));
    panniu = (vx_hwnd *)calloc((size_t)g_slots, sizeof(vx_hwnd));
    for (int k = 0; k < g_slots; k++) {
        pwd[k] = win_new();
        pwd[k]->number = k < id_q ? k : (k == id_q ? id_q : 0);
    }
    g_table = (win ***)calloc((size_t)g_rows, sizeof(win **));
    for (int r = 0; r < g_rows; r++) {
        g_table[r] = (win **)calloc((size_t)g_cols, sizeof(win *));
        for (int c = 0; c < g_cols; c++) g_table[r][c] = pwd[r * g_cols + c];
    }
    char num[16];
    for (int c = 1; c < g_cols; c++) {
        win *w = g_table[0][c];
        snprintf(num, sizeof num, "%d", mm[c].width);
        w->used = 1;
        tu_set(&w->raw, num);
    }
    for (int r = 1; r < g_rows; r++) {
        win *w = g_table[r][0];
        snprintf(num, sizeof num, "%d", mm_y[r].height);
        w->used = 1;
        tu_set(&w->raw, num);
    }
    for (int r = 1; r < g_rows; r++) {
        for (int c = 1; c < g_cols; c++) {
            win *w = g_table[r][c];
            w->i = r;
            w->j = c;
            w->x = mm[c].start;
            w->y = mm_y[r].start;
            const std::vector<std::string> &row = f.rows[r - 1];
            std::string spec = c - 1 < (int)row.size() ? row[c - 1] : "";
            strcpy(w->type, "S");
            w->status = 1;
            if (spec.empty()) continue;
            size_t colon = spec.find(':');
            std::string kind = spec.substr(0, colon), text = spec.substr(colon + 1);
            int on = kind.size() > 1 && kind[1] == '*';
            w->used = 1;
            w->type[0] = kind[0];
            w->type[1] = 0;
            int k = kind_index(w->type);
            w->style = k < 0 ? 0 : k;
            if (k == K_R || k == K_C || k == K_D) {
                w->status = on;
                w->group = 1000 + w->number;
                int fam = atoi(kind.c_str() + 1 + on);
                w->fam = fam > 0 ? fam : r * 10 + k;
            }
            tu_set(&w->text, text.c_str());
            std::string raw = text;
            if (k == K_R) raw = (on ? "●" : "○") + text;
            if (k == K_C) raw = (on ? "■" : "□") + text;
            if (k == K_D) raw = (on ? "★ " : "☆ ") + text;
            if (k == K_E) raw = "※" + text;
            if (k == K_T) raw = "◇ " + text;
            tu_set(&w->raw, raw.c_str());
            w->text_len = (int)text.size() > 20 ? (int)text.size() : 20;
        }
    }
    initial.note_x = 0;
    initial.note_y = 0;
    initial.note_w = 200;
    initial.note_h = 40;
}

// A main window with a canvas child, as the in-memory seam gives them.
inline void tu_windows()
{
    vxm_reset();
    g_hwndMain = vxm_new_window("form.vx", 800, 600);
    hwndCanvas = vxs_create_control(g_hwndMain, "vextoCanvas", "", VX_WS_CHILD | VX_WS_VISIBLE, 0, 0, 0, 800, 600, 1);
    g_fScale = 1.0f;
    g_scrollX = g_scrollY = 0;
    g_canvasLogicW = 1000;
    g_canvasLogicH = 1000;
}

inline void tu_teardown()
{
    model_free();
    vxm_reset();
    hwndCanvas = nullptr;
    g_hwndMain = nullptr;
}

inline win *tu_cell(int r, int c) { return g_table[r][c]; }

// the cell's main control (identifier number) and its text box (number + id_q)
inline VxmCtrl *tu_main_ctl(int r, int c) { return vxm_ctrl(vxs_child_by_id(hwndCanvas, tu_cell(r, c)->number)); }
inline VxmCtrl *tu_text_ctl(int r, int c)
{
    return vxm_ctrl(vxs_child_by_id(hwndCanvas, tu_cell(r, c)->number + initial.id_q));
}
