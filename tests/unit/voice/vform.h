// Small forms for the voice and auto-fill tests: the cells of tu_build
// (testutil.h), each with its controls straight on the in-memory canvas.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>
#include "model/model.h"
#include "mem/seam_mem.h"
#include "doc/view.h"
#include "testutil.h"

inline void vf_build(const std::vector<std::vector<std::string>> &rows)
{
    model_free();
    tu_windows();
    TuForm f;
    f.rows = rows;
    tu_build(f);
    int id_q = initial.id_q;
    for (int r = 1; r < g_rows; r++) {
        for (int c = 1; c < g_cols; c++) {
            win *w = g_table[r][c];
            if (!w->used) continue;
            int id = w->number;
            if (is_option(w)) {
                unsigned st = is_radio(w) ? VX_BS_AUTORADIOBUTTON : VX_BS_AUTOCHECKBOX;
                panniu[id] = vxs_create_control(hwndCanvas, "BUTTON", "", VX_WS_CHILD | st, 0, 0, 0, 20, 20, id);
                vxs_set_check(panniu[id], w->status);
                panniu[id + id_q] =
                    vxs_create_control(hwndCanvas, "Edit", w->text, VX_WS_CHILD, 0, 0, 0, 80, 20, id + id_q);
            } else {
                panniu[id] = vxs_create_control(hwndCanvas, "Edit", w->text, VX_WS_CHILD, 0, 0, 0, 80, 20, id);
            }
        }
    }
    g_modified = 0;
}

// the cell at visible row r, column c (both from 1)
inline win *vf_cell(int r, int c) { return g_table[r][c]; }
inline int vf_check(int r, int c) { return vxs_get_check(panniu[vf_cell(r, c)->number]); }
inline std::string vf_ctrl_text(int id)
{
    char buf[512];
    vxs_get_text(panniu[id], buf, sizeof buf);
    return buf;
}
