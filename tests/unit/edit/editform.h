// A small form with its in-memory controls for the structure edit tests, and
// a save and reload through the program's own loader.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "testutil.h"
#include "doc/cellctl.h"
#include "doc/formsave.h"
#include "doc/undo.h"
#include "model/load.h"

// builds the form with controls, a fresh undo history and no changes
inline void ef_open(const TuForm &f)
{
    tu_windows();
    tu_build(f);
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    undo_init();
    g_modified = 0;
    vxm_clear_log();
}

// the model as a text per row: "type:text" of each used cell from column 1
inline std::string ef_row(int r)
{
    std::string s;
    for (int c = 1; c < g_cols; c++) {
        const win *w = g_table[r][c];
        if (c > 1) s += "|";
        if (w->used) s += std::string(w->type) + ":" + w->text;
    }
    return s;
}

// saves the form, reads it back with the program's loader and gives it its
// controls again; the file is removed
inline void ef_reload(const char *tag)
{
    char dir[260];
    ASSERT_GT(vxs_temp_dir(dir, sizeof dir), 0);
    std::string path = std::string(dir) + "vexto_" + tag + "_" + std::to_string(vxs_process_id()) + ".vx";
    g_fScale = 1.0f;
    ASSERT_EQ(SaveCurrentFile(g_hwndMain, path.c_str()), 1);
    model_free();
    vxm_reset();
    tu_windows();
    ASSERT_EQ(form_load(path.c_str()), 1);
    vxs_remove(path.c_str());
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
}

// the structural-edit aftermath every edit shares
inline void ef_expect_edited()
{
    EXPECT_EQ(g_modified, 1);
    EXPECT_EQ(g_undo.size(), 1u); // restarted from the new structure
    EXPECT_EQ(initial.id_q, g_rows * g_cols);
    EXPECT_EQ(initial.cells, initial.id_q);
    EXPECT_EQ(initial.mm_y_s, g_rows);
    EXPECT_EQ(initial.rows, g_rows);
    EXPECT_EQ(pwd[initial.id_q]->number, initial.id_q);
    int at = 0;
    for (int r = 0; r < g_rows; r++) {
        EXPECT_EQ(mm_y[r].start, at) << "row " << r;
        at += mm_y[r].height;
        for (int c = 0; c < g_cols; c++) {
            EXPECT_EQ(g_table[r][c], pwd[r * g_cols + c]);
            EXPECT_EQ(pwd[r * g_cols + c]->number, r * g_cols + c);
            if (c == 0) continue; // the frame carries only the sizes
            EXPECT_EQ(pwd[r * g_cols + c]->i, r) << r << "," << c;
            EXPECT_EQ(pwd[r * g_cols + c]->y, mm_y[r].start) << r << "," << c;
        }
    }
}
