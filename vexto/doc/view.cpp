/*
 * Holds the shared view state and derives the form-to-screen factor from it.
 */
#include "view.h"

float g_fScale = 1.0f;
float g_dpiScale = 1.0f;

float view_scale()
{
    // A DPI factor outside 0.5 .. 8 counts as 1.
    float d = g_dpiScale >= 0.5f && g_dpiScale <= 8.0f ? g_dpiScale : 1.0f;
    return g_fScale * d;
}
int g_scrollX = 0, g_scrollY = 0;
int g_canvasLogicW = 0, g_canvasLogicH = 0;
vx_hwnd hwndCanvas = nullptr;
vx_hwnd g_hwndMain = nullptr;
int g_bMidDrag = 0;
int g_bCtrlKey = 0;
int g_viewAll = 0;
