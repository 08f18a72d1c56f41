#include "formopen.h"
#include "startup.h"
#include "../base/limits.h"
#include "../model/family.h"
#include "../model/model.h"
#include "../doc/cellctl.h"
#include "../doc/view.h"
#include "../edit/rowfit.h"
#include "../voice/group_rename.h"

void form_window_size(int *w, int *h)
{
    *w = initial.w < VX_WINDOW_MIN_W ? VX_WINDOW_MIN_W : initial.w;
    *h = initial.h < VX_WINDOW_MIN_H ? VX_WINDOW_MIN_H : initial.h;
}

void form_open_view()
{
    g_fScale = 1.0f;
    g_scrollX = g_scrollY = 0;
    g_canvasLogicW = initial.sizeX < VX_CANVAS_MIN_W ? VX_CANVAS_MIN_W : initial.sizeX;
    g_canvasLogicH = initial.sizeY < VX_CANVAS_MIN_H ? VX_CANVAS_MIN_H : initial.sizeY;
}

void form_open_controls(vx_hwnd main, vx_hwnd canvas, void *note_font)
{
    row_fit_prep();
    // the controls are made at their place for the stored zoom and scroll
    g_fScale = initial.scale >= VX_ZOOM_MIN && initial.scale <= VX_ZOOM_MAX ? initial.scale : 1.0f;
    g_scrollX = initial.scroll_x < 0 ? 0 : initial.scroll_x;
    g_scrollY = initial.scroll_y < 0 ? 0 : initial.scroll_y;
    if (canvas) layout_create_controls(main, canvas, note_font);
    UpdateScrollRange(main);
}

void form_open_finish(vx_hwnd main)
{
    apply_family_groups();
    // the group log of the program's own window (vexto-cli keeps it off)
    if (g_vgLog) vg_debug_run(main);
    radio_cleanup();
    set_check_marks();
}
