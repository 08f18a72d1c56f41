#include "view.h"

float g_fScale = 1.0f;
int g_scrollX = 0, g_scrollY = 0;
int g_canvasLogicW = 0, g_canvasLogicH = 0;
vx_hwnd hwndCanvas = nullptr;
vx_hwnd g_hwndMain = nullptr;
int g_bMidDrag = 0;
int g_bCtrlKey = 0;
