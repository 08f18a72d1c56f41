// Win32 side of the seam's child enumeration (the rest of the Win32 seam is
// in seam_w32.cpp).
#include <windows.h>
#include "../seam.h"
#include "sheet_w32.h"

int vxs_children(vx_hwnd parent, std::vector<vx_hwnd> *out)
{
    out->clear();
    HWND p = (HWND)parent;
    if (!p || !IsWindow(p)) return 0;
    // GetWindow walks the direct children only (EnumChildWindows would also
    // visit the inner windows of combo boxes)
    // the canvas' controls are those of its sheet (the sheet itself is not one)
    HWND sheet = sheet_of(p);
    if (sheet)
        for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out->push_back((vx_hwnd)c);
    for (HWND c = GetWindow(p, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (c != sheet) out->push_back((vx_hwnd)c);
    return (int)out->size();
}
