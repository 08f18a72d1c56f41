// The form on a small in-memory canvas, as an open shows it.
#pragma once
#include "testutil.h"
#include "doc/cellctl.h"
#include "model/family.h"
#include "ui/startup.h"

inline void view_show(int cw, int ch)
{
    tu_windows();
    vxm_ctrl(hwndCanvas)->w = cw;
    vxm_ctrl(hwndCanvas)->h = ch;
    g_canvasLogicH = 100000;
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    apply_family_groups();
    radio_cleanup();
    set_check_marks();
}
