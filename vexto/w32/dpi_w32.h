// The DPI a window or a screen point is shown at (96 when the system cannot
// tell). The form keeps 96-DPI units: everything on screen is scaled from
// them with MulDiv(value, dpi, 96).
#pragma once
#include <windows.h>

UINT window_dpi(HWND hwnd);
UINT point_dpi(POINT p);
inline int dpi_px(int value, UINT dpi) { return MulDiv(value, (int)dpi, 96); }
