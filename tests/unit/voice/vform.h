// Small forms for the voice and auto-fill tests, built straight into the
// global model with one control per cell on the in-memory seam.
//
// A cell is "S:label", "R:name" / "R*:name" (radio, checked), "C:name" /
// "C*:name" (check option), "E:" / "E:value" (entry), "D:" (dated tick) or ""
// (empty). Each row's options of one kind form one family unless the cell
// text names its family: "R3:name" puts the option into family 3.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>
#include "model/model.h"
#include "seam_mem.h"
#include "ui/view.h"

inline void vf_build(const std::vector<std::vector<std::string>> &rows)
{
    model_free();
    windows_initial();
    vxm_reset();
    g_hwndMain = vxm_new_window("form.vx", 800, 600);
    hwndCanvas = vxs_create_control(g_hwndMain, "vextoCanvas", "", VX_WS_CHILD, 0, 0, 0, 800, 600, 0);
    size_t cols = 0;
    for (const auto &r : rows) cols = r.size() > cols ? r.size() : cols;
    g_rows = int(rows.size()) + 1;
    g_cols = int(cols) + 1;
    int id_q = g_rows * g_cols;
    initial.id_q = initial.cells = id_q;
    initial.rows = g_rows;
    initial.cols = g_cols;
    g_slots = 2 * id_q + 2;
    pwd = (win **)calloc(size_t(g_slots), sizeof(win *));
    panniu = (vx_hwnd *)calloc(size_t(g_slots), sizeof(vx_hwnd));
    for (int k = 0; k < g_slots; k++) {
        pwd[k] = win_new();
        pwd[k]->number = k <= id_q ? k : 0;
    }
    g_table = (win ***)calloc(size_t(g_rows), sizeof(win **));
    for (int r = 0; r < g_rows; r++) {
        g_table[r] = (win **)calloc(size_t(g_cols), sizeof(win *));
        for (int c = 0; c < g_cols; c++) {
            win *w = g_table[r][c] = pwd[r * g_cols + c];
            w->i = r;
            w->j = c;
            w->status = 1;
            if (r == 0 || c == 0 || size_t(c - 1) >= rows[r - 1].size()) continue;
            const std::string &spec = rows[r - 1][c - 1];
            if (spec.empty()) continue;
            size_t colon = spec.find(':');
            std::string kind = spec.substr(0, colon), text = spec.substr(colon + 1);
            w->used = 1;
            w->type[0] = kind[0];
            w->type[1] = 0;
            w->style = kind_index(w->type);
            win_set_text(w, text.c_str());
            std::string raw = text;
            char k = kind[0];
            if (k == 'R' || k == 'C' || k == 'D') {
                bool on = kind.find('*') != std::string::npos;
                int fam = atoi(kind.c_str() + 1 + (on && kind[1] == '*'));
                w->status = on;
                w->group = 1000 + w->number;
                w->fam = fam > 0 ? fam : r * 10 + w->style;
                raw = (k == 'R' ? (on ? "●" : "○") : k == 'C' ? (on ? "■" : "□") : (on ? "★ " : "☆ ")) + text;
                int id = w->number;
                unsigned st = k == 'R' ? VX_BS_AUTORADIOBUTTON : VX_BS_AUTOCHECKBOX;
                panniu[id] = vxs_create_control(hwndCanvas, "BUTTON", "", VX_WS_CHILD | st, 0, 0, 0, 20, 20, id);
                vxs_set_check(panniu[id], on);
                panniu[id + id_q] = vxs_create_control(hwndCanvas, "Edit", text.c_str(), VX_WS_CHILD, 0, 0, 0, 80, 20,
                                                       id + id_q);
            } else {
                if (k == 'E') raw = "※" + text;
                panniu[w->number] =
                    vxs_create_control(hwndCanvas, "Edit", text.c_str(), VX_WS_CHILD, 0, 0, 0, 80, 20, w->number);
            }
            win_set_raw(w, raw.c_str());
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
