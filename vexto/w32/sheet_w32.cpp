// The sheet under the cell controls: its window, its place for the scroll
// position and the moves of its base point.
#include "sheet_w32.h"
#include "canvas_w32.h"
#include "../doc/view.h"
#include <cstdlib>
#include <iterator>
#include <unordered_map>

// Windows keeps window sizes within 16 bits in places; the sheet stays well
// inside that and moves its base point instead.
enum { SHEET_SIZE = 30000 };

struct SheetState {
    HWND canvas;
    int base_x, base_y; // the zoomed form point at the sheet's top-left corner
    int at_x, at_y; // where the sheet is on the canvas now
};

// the program has one canvas: the sheet is looked up without asking the system
static HWND s_canvas = nullptr, s_sheet = nullptr;

static SheetState *state_of(HWND sheet) { return (SheetState *)GetWindowLongPtrW(sheet, GWLP_USERDATA); }

// Windows keeps a window's position within 16 bits: a control whose place
// on the sheet lies beyond that (the note box under a long form, controls
// left at an earlier zoom) waits at a parking place out of view, and its
// true place is kept here until the base point brings it within reach.
enum { SHEET_REACH = 32000, SHEET_PARK = -32000 };
static std::unordered_map<HWND, POINT> s_parked;

static bool within_reach(int x, int y)
{
    return x > -SHEET_REACH && x < SHEET_REACH && y > -SHEET_REACH && y < SHEET_REACH;
}

// the place to give a control whose true place on the sheet is (x, y)
static void sheet_reach(HWND ctl, int *x, int *y)
{
    if (within_reach(*x, *y)) {
        if (ctl) s_parked.erase(ctl);
        return;
    }
    if (ctl) s_parked[ctl] = POINT{*x, *y};
    *x = 0;
    *y = SHEET_PARK;
}

static void sheet_paint(HWND sheet)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(sheet, &ps);
    SheetState *st = state_of(sheet);
    if (dc && st) {
        // the canvas' drawing, in canvas coordinates, lands where the sheet
        // covers the canvas
        POINT old;
        SetViewportOrgEx(dc, -st->at_x, -st->at_y, &old);
        PaintCanvasToDC(st->canvas, dc);
        SetViewportOrgEx(dc, old.x, old.y, nullptr);
    }
    EndPaint(sheet, &ps);
}

static LRESULT CALLBACK SheetWndProc(HWND sheet, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_NCHITTEST: return HTTRANSPARENT; // the canvas takes clicks between the controls
    case WM_ERASEBKGND: return 1; // the painting covers everything
    case WM_PAINT: sheet_paint(sheet); return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_DRAWITEM:
    case WM_MEASUREITEM: {
        SheetState *st = state_of(sheet);
        return st ? SendMessageW(st->canvas, msg, wp, lp) : 0;
    }
    case WM_NCDESTROY: {
        if (sheet == s_sheet) s_sheet = nullptr;
        delete state_of(sheet);
        SetWindowLongPtrW(sheet, GWLP_USERDATA, 0);
        break;
    }
    }
    return DefWindowProcW(sheet, msg, wp, lp);
}

static const wchar_t SHEET_CLASS[] = L"vextoSheet";

HWND sheet_of(HWND canvas)
{
    if (!canvas || canvas != s_canvas || !s_sheet || !IsWindow(s_sheet)) return nullptr;
    return s_sheet;
}

HWND sheet_canvas(HWND w) { return w && w == s_sheet && sheet_of(s_canvas) ? s_canvas : nullptr; }

void sheet_invalidate(HWND canvas, const RECT *r, BOOL erase)
{
    if (!canvas) return;
    HWND sheet = sheet_of(canvas);
    // the sheet covers the canvas: painting the canvas too would be wasted
    if (!sheet) {
        InvalidateRect(canvas, r, erase);
        return;
    }
    if (!r) {
        InvalidateRect(sheet, nullptr, erase);
        return;
    }
    RECT q = *r;
    MapWindowPoints(canvas, sheet, (POINT *)&q, 2);
    InvalidateRect(sheet, &q, erase);
}

bool sheet_holds(HWND canvas, HWND ctl)
{
    if (!ctl || !canvas) return false;
    HWND p = GetParent(ctl);
    return p == canvas || (p && p == sheet_of(canvas));
}

void sheet_from_canvas(HWND canvas, HWND ctl, int *x, int *y)
{
    HWND sheet = sheet_of(canvas);
    SheetState *st = sheet ? state_of(sheet) : nullptr;
    if (!st) return;
    // from the scroll position, not from where the sheet is now: a control
    // placed for a scroll position the sheet has not caught up with yet
    // still lands right
    *x -= st->base_x - g_scrollX;
    *y -= st->base_y - g_scrollY;
    if (ctl) sheet_reach(ctl, x, y);
}

void sheet_park_point(int *x, int *y) { sheet_reach(nullptr, x, y); }

void sheet_made(HWND ctl, int x, int y)
{
    if (ctl && !within_reach(x, y)) s_parked[ctl] = POINT{x, y};
}

void sheet_forget(HWND ctl) { s_parked.erase(ctl); }

// Moves the base point so that the view sits in the middle of the sheet:
// every control moves by the opposite amount, in one go.
static void sheet_rebase(HWND sheet, SheetState *st, int bx, int by)
{
    int dx = st->base_x - bx, dy = st->base_y - by;
    st->base_x = bx;
    st->base_y = by;
    if (!dx && !dy) return;
    SendMessageW(sheet, WM_SETREDRAW, FALSE, 0);
    for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, sheet, (POINT *)&r, 1);
        auto parked = s_parked.find(c);
        int x = (parked != s_parked.end() ? parked->second.x : r.left) + dx;
        int y = (parked != s_parked.end() ? parked->second.y : r.top) + dy;
        sheet_reach(c, &x, &y);
        SetWindowPos(c, nullptr, x, y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS);
    }
    // controls destroyed since they were parked
    for (auto it = s_parked.begin(); it != s_parked.end();)
        it = IsWindow(it->first) ? std::next(it) : s_parked.erase(it);
    SendMessageW(sheet, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(sheet, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// one axis: the base point keeps the view and a screen on either side
// inside the sheet; otherwise it becomes the view's centre less half a sheet
static int base_for(int base, int scroll, int view)
{
    int lo = scroll - view, hi = scroll + 2 * view;
    if (lo >= base && hi <= base + SHEET_SIZE) return base;
    int b = scroll + view / 2 - SHEET_SIZE / 2;
    return b < 0 ? 0 : b;
}

void sheet_follow_scroll(HWND canvas)
{
    HWND sheet = sheet_of(canvas);
    SheetState *st = sheet ? state_of(sheet) : nullptr;
    if (!st) return;
    RECT rc;
    GetClientRect(canvas, &rc);
    int bx = base_for(st->base_x, g_scrollX, rc.right), by = base_for(st->base_y, g_scrollY, rc.bottom);
    bool rebased = bx != st->base_x || by != st->base_y;
    if (rebased) sheet_rebase(sheet, st, bx, by);
    int x = st->base_x - g_scrollX, y = st->base_y - g_scrollY;
    if (x == st->at_x && y == st->at_y) return;
    // A short move keeps the drawn bits and paints the uncovered strip
    // only. A long one (a thumb drag, a jump to the end) shows none of
    // what was drawn: everything is drawn afresh.
    bool jump = rebased || abs(x - st->at_x) >= rc.right || abs(y - st->at_y) >= rc.bottom;
    st->at_x = x;
    st->at_y = y;
    SetWindowPos(sheet, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (jump ? SWP_NOCOPYBITS : 0));
    if (jump) RedrawWindow(sheet, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

HWND sheet_create(HWND canvas)
{
    if (HWND have = sheet_of(canvas)) return have;
    HINSTANCE inst = GetModuleHandleW(nullptr);
    WNDCLASSW wc = {};
    if (!GetClassInfoW(inst, SHEET_CLASS, &wc)) {
        wc.lpfnWndProc = SheetWndProc;
        wc.hInstance = inst;
        wc.hCursor = LoadCursorW(nullptr, (LPCWSTR)IDC_ARROW);
        wc.lpszClassName = SHEET_CLASS;
        RegisterClassW(&wc);
    }
    SheetState *st = new SheetState{canvas, 0, 0, 0, 0};
    st->base_x = base_for(0, g_scrollX, 1);
    st->base_y = base_for(0, g_scrollY, 1);
    st->at_x = st->base_x - g_scrollX;
    st->at_y = st->base_y - g_scrollY;
    HWND sheet = CreateWindowExW(0, SHEET_CLASS, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                 st->at_x, st->at_y, SHEET_SIZE, SHEET_SIZE, canvas, nullptr, inst, nullptr);
    if (!sheet) {
        delete st;
        return nullptr;
    }
    SetWindowLongPtrW(sheet, GWLP_USERDATA, (LONG_PTR)st);
    s_canvas = canvas;
    s_sheet = sheet;
    return sheet;
}
