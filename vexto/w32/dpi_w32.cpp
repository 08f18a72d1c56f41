/*
 * Finds the DPI for a window or a screen point by asking the per-monitor function first, and falls
 * back to the system DPI when that function is absent or gives no usable value. Each function is
 * looked up once, at the first call, and kept in a static.
 */
#include "dpi_w32.h"

// the per-monitor calls exist from Windows 8.1 / 10 on: looked up, not linked
typedef UINT(WINAPI *DpiForWindowFn)(HWND);
typedef HRESULT(WINAPI *DpiForMonitorFn)(HMONITOR, int, UINT *, UINT *);

static UINT system_dpi()
{
    HDC dc = GetDC(nullptr);
    int d = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return d > 0 ? (UINT)d : 96;
}

UINT window_dpi(HWND hwnd)
{
    static DpiForWindowFn fn =
        (DpiForWindowFn)(void *)GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
    UINT d = fn && hwnd ? fn(hwnd) : 0;
    return d ? d : system_dpi();
}

UINT point_dpi(POINT p)
{
    static HMODULE shcore = LoadLibraryW(L"shcore.dll");
    // The pointer leads into shcore.dll, so the library is never freed.
    static DpiForMonitorFn fn = shcore ? (DpiForMonitorFn)(void *)GetProcAddress(shcore, "GetDpiForMonitor") : nullptr;
    UINT x = 0, y = 0;
    if (fn && fn(MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), 0, &x, &y) == S_OK && x) return x;
    return system_dpi();
}
