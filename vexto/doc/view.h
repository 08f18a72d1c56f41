// View state of the main window shared by the model's save, the controls and
// the canvas: zoom, scroll position and the canvas' logical size.
#pragma once
#include "../seam.h"

extern float g_fScale; // zoom factor, 0.6 .. 3.0
extern int g_scrollX, g_scrollY;
extern int g_canvasLogicW, g_canvasLogicH;
extern vx_hwnd hwndCanvas; // the canvas child of the main window (null before it exists)
extern vx_hwnd g_hwndMain; // the main window (null in headless use)
extern int g_bMidDrag; // a middle-button pan is under way
extern int g_bCtrlKey; // Ctrl is held (set by the cell controls' key handling)
