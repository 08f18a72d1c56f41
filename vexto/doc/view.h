// View state of the main window shared by the model's save, the controls and
// the canvas: zoom, scroll position and the canvas' logical size.
#pragma once
#include "../seam.h"

extern float g_fScale; // zoom factor, 0.6 .. 3.0
// Screen pixels per pixel of the form: the form keeps 96-DPI units, the
// window shows them at its monitor's DPI (dpi / 96; 1 in headless use).
extern float g_dpiScale;
// the factor from the form's units to the screen: the zoom times the DPI's
float view_scale();
extern int g_scrollX, g_scrollY;
extern int g_canvasLogicW, g_canvasLogicH;
extern vx_hwnd hwndCanvas; // the canvas child of the main window (null before it exists)
extern vx_hwnd g_hwndMain; // the main window (null in headless use)
extern int g_bMidDrag; // a middle-button pan is under way
extern int g_bCtrlKey; // Ctrl is held (set by the cell controls' key handling)
// 1: every cell has its controls whatever is in view (tests comparing both)
extern int g_viewAll;
