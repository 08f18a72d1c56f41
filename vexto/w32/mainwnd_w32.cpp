// The main window procedure: creation (canvas, controls, view, menus, undo),
// commands and cell notifications, scrolling, zoom about the cursor,
// middle-button pan, picture selection, keyboard, closing and drops.
// The decisions live in mainwnd.cpp and notify.cpp; this file turns window
// messages into their calls.
#include "mainwnd_w32.h"
#include "dpi_w32.h"
#include "../base/gbk.h"
#include <shellapi.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "canvas_w32.h"
#include "sheet_w32.h"
#include "../doc/cellctl.h"
#include "../ui/commands.h"
#include "../stats/autoopen.h"
#include "../voice/group_rename.h"
#include "../ui/mainwnd.h"
#include "../ui/notify.h"
#include "../ui/formopen.h"
#include "../doc/steplog.h"
#include "../doc/undo.h"
#include "../doc/view.h"
#include "../edit/rowfit.h"
#include "../model/model.h"

int g_bPanning = 0;
POINT g_midButtonStartPt = {0, 0};
HCURSOR g_hHandCursor = nullptr, g_hArrowCursor = nullptr;

// what only the main window itself keeps (GWLP_USERDATA)
struct MainState {
    HFONT note_font;
    DWORD m_click; // tick count of the last completed left click
};

// Null until on_create has stored the state and again once on_destroy has cleared it, so callers
// test the result.
static MainState *state_of(HWND hwnd) { return (MainState *)GetWindowLongPtrW(hwnd, GWLP_USERDATA); }

static std::wstring wide(const char *gbk)
{
    std::u16string w = gbk ? gbk_to_wide(gbk, strlen(gbk)) : std::u16string();
    return std::wstring(w.begin(), w.end());
}

// The background brush takes its colour from initial, so the form has to be read before the class
// is registered. Returns 0 when registration fails.
ATOM init_mainwin(HINSTANCE inst, const wchar_t *class_name)
{
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = inst;
    // the class asks for icon 102; the program carries its icon as 101
    wc.hIcon = LoadIconW(inst, MAKEINTRESOURCEW(102));
    if (!wc.hIcon) wc.hIcon = LoadIconW(inst, MAKEINTRESOURCEW(101));
    wc.hIconSm = wc.hIcon;
    wc.hCursor = LoadCursorW(nullptr, (LPCWSTR)IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(RGB(initial.w_rgb[0], initial.w_rgb[1], initial.w_rgb[2]));
    wc.lpszClassName = class_name;
    return RegisterClassExW(&wc);
}

HWND create_mainwin(HINSTANCE inst)
{
    int x = initial.x, y = initial.y, w, h, work[4] = {0, 0, 0, 0};
    form_window_size(&w, &h);
    // the work area of the monitor the window opens on
    MONITORINFO mi = {sizeof mi, {0, 0, 0, 0}, {0, 0, 0, 0}, 0};
    if (GetMonitorInfoW(MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST), &mi)) {
        work[0] = mi.rcWork.left;
        work[1] = mi.rcWork.top;
        work[2] = mi.rcWork.right;
        work[3] = mi.rcWork.bottom;
    } else {
        vxs_work_area(work);
    }
    // the form's 96-DPI size at the monitor's DPI, then fitted
    UINT dpi = point_dpi(POINT{x, y});
    // Scaled before fitting, because the work area is in real pixels: a form width of 800 becomes
    // 1200 on a monitor at 144 DPI.
    w = dpi_px(w, dpi);
    h = dpi_px(h, dpi);
    main_window_fit(work, &x, &y, &w, &h);
    // The caption must stay the file's path: already_open finds a running instance by exactly that
    // title. The class name must match the one given to init_mainwin. WM_CREATE runs inside this
    // call, so the canvas and the controls are set up when it returns.
    return CreateWindowExW(WS_EX_CONTROLPARENT, L"corvane", wide(filename).c_str(), 0x06FF0010, x, y, w, h, nullptr,
                           nullptr, inst, nullptr);
}

// Scans the whole command table once per menu, so the order of entries in the table is their order
// in the menu, and an id of 0 makes a separator. Once SetMenu has attached the bar, Windows
// destroys it together with the window.
static HMENU build_menu_bar()
{
    HMENU bar = CreateMenu();
    for (int m = 0; m < g_menu_count; m++) {
        HMENU pop = CreatePopupMenu();
        for (int k = 0; k < g_command_count; k++) {
            const CmdDef &c = g_commands[k];
            if (c.menu != m) continue;
            if (!c.id)
                AppendMenuW(pop, MF_SEPARATOR, 0, nullptr);
            else
                AppendMenuW(pop, MF_STRING, (UINT_PTR)c.id, wide(command_menu_text(c).c_str()).c_str());
        }
        AppendMenuW(bar, MF_POPUP, (UINT_PTR)pop, wide(g_menu_titles[m]).c_str());
    }
    return bar;
}

// With VEXTO_VIEW_TIMING set (the benchmarks), a scroll or zoom is drawn at
// once and its time, from the message to the drawn window, goes to the step
// log as "view:wheel MS" or "view:zoom MS".
struct ViewTiming {
    LARGE_INTEGER start;
    bool on;
};

static ViewTiming view_timing_begin()
{
    static int wanted = -1;
    // The environment is read once: -1 means not asked yet, then 0 or 1. An empty value or one
    // that begins with 0 leaves timing off.
    if (wanted < 0) {
        char v[8];
        wanted = vxs_getenv("VEXTO_VIEW_TIMING", v, sizeof v) && v[0] && v[0] != '0';
    }
    ViewTiming t = {{}, wanted == 1};
    if (t.on) QueryPerformanceCounter(&t.start);
    return t;
}

static void view_timing_end(const ViewTiming &t, HWND main, const char *what)
{
    if (!t.on) return;
    // Forces the pending painting to happen before the clock is read; without it the time would
    // cover only the bookkeeping. At 10,000,000 ticks a second, a difference of 123,000 is logged
    // as 12.3.
    RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    LARGE_INTEGER f, now;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&now);
    char line[64];
    snprintf(line, sizeof line, "view:%s %.1f", what,
             (double)(now.QuadPart - t.start.QuadPart) * 1000.0 / (double)f.QuadPart);
    step_log(line);
}

// The order matters: the scale and the canvas come first, then the view and scroll range, and the
// font before the controls that are given it. The state is freed in on_destroy.
static LRESULT on_create(HWND hwnd)
{
    MainState *st = new MainState{nullptr, 0};
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, (LONG_PTR)st);
    g_hwndMain = hwnd;
    // 96 DPI gives 1.0 and 144 DPI gives 1.5.
    g_dpiScale = window_dpi(hwnd) / 96.0f;

    RECT rc;
    GetClientRect(hwnd, &rc);
    hwndCanvas = CreateWindowExW(0, L"STATIC", L"Canvas", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                                 0, rc.right, rc.bottom, hwnd, (HMENU)(intptr_t)ID_CANVAS,
                                 (HINSTANCE)GetWindowLongPtrW(hwnd, GWLP_HINSTANCE), nullptr);
    if (hwndCanvas) {
        g_pOldCanvasProc = (WNDPROC)SetWindowLongPtrW((HWND)hwndCanvas, GWLP_WNDPROC, (LONG_PTR)CanvasWndProc);
        sheet_create((HWND)hwndCanvas);
    }

    form_open_view();
    UpdateScrollRange(hwnd);

    g_hHandCursor = MakePanCursor();
    g_hArrowCursor = LoadCursorW(nullptr, (LPCWSTR)IDC_ARROW);
    st->note_font = (HFONT)vxs_font_create(initial.font_name, initial.ziti);
    DragAcceptFiles(hwnd, TRUE);

    // what is in sight is made now, the margin around it when idle
    cellctl_set_deferred(1);
    form_open_controls(hwnd, hwndCanvas, st->note_font);

    SetMenu(hwnd, build_menu_bar());
    step_log("boot:create_done");
    // Reset after the controls exist, so nothing that happened while they were being filled counts
    // as a change by the user.
    g_modified = 0;
    undo_init();
    // Posted so that the fill runs from a message loop once creation has returned, not in the
    // middle of WM_CREATE.
    if (g_autoFill) PostMessageW(hwnd, WM_APP_AUTOFILL, 0, 0);
    return 0;
}

// Menu choices, the shortcuts posted by main_key_filter and the notifications of controls all
// arrive here. Commands are tried first, so a control must not share an id with one. The
// notification code in the high word is not passed on.
static LRESULT on_command(HWND hwnd, WPARAM wp)
{
    int id = LOWORD(wp);
    if (!run_command(hwnd, id)) cell_notify(hwnd, id);
    return 0;
}

// g_scrollX and g_scrollY must already hold the new position, since the sheet is told no distance.
// dx and dy serve only the fallback without a sheet, which is why a pan can pass zeros.
static void scroll_canvas(int dx, int dy)
{
    if (!hwndCanvas) return;
    // the controls ride on the sheet: moving it scrolls them all
    if (sheet_of((HWND)hwndCanvas))
        sheet_follow_scroll((HWND)hwndCanvas);
    else
        ScrollWindowEx((HWND)hwndCanvas, dx, dy, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    // the cells scrolled into view get their controls
    cellctl_view_update(hwndCanvas);
}

// The one way to scroll a single bar: it sets the position, reads back what Windows made of it and
// stops if nothing moved. Callers may therefore ask for a position outside the range. Going from
// 100 to 140 shifts the content by -40.
void main_scroll_to(HWND hwnd, int bar, int pos)
{
    SCROLLINFO si = {sizeof si, SIF_POS, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &si)) return;
    int old = si.nPos;
    si.nPos = pos;
    SetScrollInfo(hwnd, bar, &si, TRUE);
    GetScrollInfo(hwnd, bar, &si); // clamped to the range
    if (si.nPos == old) return;
    if (bar == SB_HORZ) {
        g_scrollX = si.nPos;
        scroll_canvas(old - si.nPos, 0);
    } else {
        g_scrollY = si.nPos;
        scroll_canvas(0, old - si.nPos);
    }
}

static LRESULT on_scroll(HWND hwnd, int bar, WPARAM wp)
{
    // SIF_ALL also fetches the thumb's track position in full; the message itself carries only 16
    // bits of it.
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &si)) return 0;
    main_scroll_to(hwnd, bar, scroll_request(LOWORD(wp), si.nPos, si.nMin, si.nMax, (int)si.nPage, si.nTrackPos));
    return 0;
}

// Call this after the zoom, the DPI scale or both scroll positions have changed. The range is
// updated before the sheet and the controls are placed.
static void rezoom(HWND hwnd)
{
    UpdateScrollRange(hwnd);
    if (hwndCanvas) {
        sheet_follow_scroll((HWND)hwndCanvas);
        // on the sheet only the zoom moves controls: those in sight are
        // placed now, the rest when idle
        if (sheet_of((HWND)hwndCanvas))
            cellctl_zoom_controls(hwndCanvas);
        else
            MoveAllControlsByScale(hwndCanvas);
        sheet_invalidate((HWND)hwndCanvas, nullptr, FALSE);
    }
}

static LRESULT on_wheel(HWND hwnd, WPARAM wp, LPARAM lp)
{
    if (g_bMidDrag) return 0;
    // The high word is signed: turning away from the user gives a positive value, towards the user
    // a negative one.
    int delta = (short)HIWORD(wp);
    // the message itself also says whether Ctrl is down: a Ctrl press made
    // while another window had the focus never reached g_bCtrlKey
    ViewTiming timing = view_timing_begin();
    if (g_bCtrlKey || (LOWORD(wp) & MK_CONTROL)) {
        // Wheel messages carry screen coordinates. The casts to short keep them negative on a
        // monitor to the left of or above the primary one.
        POINT p = {(short)LOWORD(lp), (short)HIWORD(lp)};
        ScreenToClient(hwnd, &p);
        // Scale and both scroll positions are changed through the pointers; the costly new layout
        // follows only when the call reports a change.
        if (zoom_about(&g_fScale, &g_scrollX, &g_scrollY, p.x, p.y, delta)) rezoom(hwnd);
        view_timing_end(timing, hwnd, "zoom");
        return 0;
    }
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, SB_VERT, &si)) return 0;
    main_scroll_to(hwnd, SB_VERT, wheel_scroll_pos(si.nPos, si.nMin, si.nMax, (int)si.nPage, delta));
    view_timing_end(timing, hwnd, "wheel");
    return 0;
}

static LRESULT on_mbutton_down(HWND hwnd)
{
    GetCursorPos(&g_midButtonStartPt);
    g_bPanning = g_bMidDrag = 1;
    SetCapture(hwnd);
    SetCursor(g_hHandCursor);
    return 0;
}

// The furthest position a pan may reach: a range up to 1000 with a page of 300 gives 700, and a
// page larger than the range gives 0.
static int scroll_limit(HWND hwnd, int bar)
{
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &si)) return 0;
    int hi = si.nMax - (int)si.nPage;
    return hi < 0 ? 0 : hi;
}

static void on_pan_move(HWND hwnd, WPARAM wp)
{
    // Every mouse move comes through here; only those with the capture held and the middle button
    // down are a pan.
    if (GetCapture() != hwnd || !(wp & MK_MBUTTON)) return;
    POINT p;
    GetCursorPos(&p);
    int dx = p.x - g_midButtonStartPt.x, dy = p.y - g_midButtonStartPt.y;
    g_bPanning = g_bMidDrag = 1;
    SetCursor(g_hHandCursor);
    // The content follows the hand, so the position moves against the mouse: at 100, a drag of 30
    // to the right gives 70, and one of 130 gives -30, which is held at 0.
    int nx = g_scrollX - dx, ny = g_scrollY - dy;
    if (nx < 0) nx = 0;
    if (ny < 0) ny = 0;
    int hx = scroll_limit(hwnd, SB_HORZ), hy = scroll_limit(hwnd, SB_VERT);
    g_scrollX = nx > hx ? hx : nx;
    g_scrollY = ny > hy ? hy : ny;
    if (sheet_of((HWND)hwndCanvas)) {
        // a pan is a scroll in both directions: the sheet carries the controls
        UpdateScrollRange(hwnd);
        scroll_canvas(0, 0);
    } else {
        rezoom(hwnd);
    }
    // The next move is measured from here, so each step adds only its own distance.
    g_midButtonStartPt = p;
}

static LRESULT on_mbutton_up()
{
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at
    // once and that branch acts on g_bPanning.
    g_bPanning = g_bMidDrag = 0;
    ReleaseCapture();
    SetCursor(g_hArrowCursor);
    return 0;
}

static void repaint_box(const int box[4])
{
    if (!hwndCanvas) return;
    // A RECT leaves out its right and bottom edge, so 1 is added to have the box's own last column
    // and row repainted too.
    RECT r = {box[0], box[1], box[2] + 1, box[3] + 1};
    sheet_invalidate((HWND)hwndCanvas, &r, TRUE);
}

// The number of table entries that may be indexed, held to the slots that exist. Single entries
// can still be null, so each loop tests them.
static int table_count()
{
    if (!pwd) return 0;
    return initial.id_q < g_slots ? initial.id_q : g_slots;
}

static win *first_selected()
{
    for (int k = 0, n = table_count(); k < n; k++)
        if (pwd[k] && pwd[k]->selected == 1) return pwd[k];
    return nullptr;
}

static LRESULT on_lbutton_down(HWND hwnd)
{
    MainState *st = state_of(hwnd);
    // Takes the focus away from any cell's edit, so that Delete and the arrow keys reach
    // on_key_down for the selected picture.
    SetFocus(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    SCROLLINFO hs = {sizeof hs, SIF_ALL, 0, 0, 0, 0, 0}, vs = hs;
    GetScrollInfo(hwnd, SB_HORZ, &hs);
    GetScrollInfo(hwnd, SB_VERT, &vs);
    // Turns the bar's position into pixels: with a client width of 800, a page of 400 and position
    // 50, the offset is 100. The product is formed in 64 bits so it cannot overflow, and an empty
    // page gives 0.
    int ox = hs.nPage ? (int)((long long)rc.right * hs.nPos / (int)hs.nPage) : 0;
    int oy = vs.nPage ? (int)((long long)rc.bottom * vs.nPos / (int)vs.nPage) : 0;
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(hwnd, &p);
    int n = table_count();

    DWORD now = GetTickCount();
    // The class does not ask for double-click messages, so a double click is recognised here by
    // time. The unsigned difference stays right when the tick count wraps round.
    if (st && now - st->m_click < GetDoubleClickTime()) {
        for (int k = 0; k < n; k++) {
            win *c = pwd[k];
            if (!c) continue;
            cell_screen_box(c, view_scale(), ox, oy, win_p);
            if (box_hit(win_p, p.x, p.y) && is_picture(c)) {
                DoFileOpenSaveBmp(hwnd, 1, c);
                RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                return 0;
            }
        }
    }
    int box[4];
    // The old selection is dropped and its box repainted before the click is tested, so a click
    // beside all pictures simply deselects.
    if (mouse_over == 1) {
        if (win *c = first_selected()) {
            c->selected = 0;
            cell_screen_box(c, view_scale(), ox, oy, box);
            repaint_box(box);
        }
        mouse_over = 0;
    }
    if (win *c = first_selected()) {
        c->selected = 0;
        point_ij = {c->i, c->j, 0};
        mouse_over = 1;
        cell_screen_box(c, view_scale(), ox, oy, box);
        repaint_box(box);
    }
    for (int k = 0; k < n; k++) {
        win *c = pwd[k];
        if (!c) continue;
        // The loop stops at the first picture hit, so win_p keeps that cell's box; the key
        // handlers later hand it to update_selection.
        cell_screen_box(c, view_scale(), ox, oy, win_p);
        if (box_hit(win_p, p.x, p.y) && is_picture(c)) {
            c->selected = 1;
            point_ij = {c->i, c->j, 1};
            mouse_over = 1;
            repaint_box(win_p);
            break;
        }
    }
    if (st) st->m_click = GetTickCount();
    return 0;
}

// 1 when the message is done with, 0 when default processing follows
static int on_ctrl_key(HWND hwnd, WPARAM vk)
{
    switch (vk) {
    // In the main loop main_key_filter takes Ctrl+Z and Ctrl+Y before they are dispatched; with
    // Shift down it lets them through to here.
    case 'Z': undo_do(hwnd); return 1;
    case 'Y': redo_do(hwnd); return 1;
    case 'C':
        if (win *c = first_selected()) {
            // A cell without text copies as an empty string, and a text longer than the buffer is
            // cut to fit.
            snprintf(g_copy_buf, sizeof g_copy_buf, "%s", c->text ? c->text : "");
            return 0;
        }
        return 1;
    case 'V':
        if (win *c = first_selected()) {
            c->hidden = 0;
            win_set_text(c, g_copy_buf);
            update_selection(hwnd, win_p, 0);
            return 0;
        }
        return 1;
    }
    // Any other key, Ctrl itself included: on_key_down then goes on to its Delete and arrow tests.
    return -1;
}

static LRESULT on_key_down(HWND hwnd, WPARAM vk, LPARAM lp)
{
    if (vk == VK_CONTROL) g_bCtrlKey = 1;
    if (g_bCtrlKey) {
        int r = on_ctrl_key(hwnd, vk);
        if (r == 1) return 0;
        if (r == 0) return DefWindowProcW(hwnd, WM_KEYDOWN, vk, lp);
    }
    if (vk == VK_DELETE)
        update_selection(hwnd, win_p, 1);
    else if (selection_arrow((int)vk))
        update_selection(hwnd, win_p, 0);
    return 0;
}

static LRESULT on_close(HWND hwnd)
{
    if (close_check(hwnd)) DestroyWindow(hwnd);
    return 0;
}

// Of several dropped files only the last with a name is used: three files open the third. The
// names are copied out before DragFinish releases the drop.
static LRESULT on_drop(HWND hwnd, HDROP drop)
{
    std::wstring last;
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT k = 0; k < count; k++) {
        UINT len = DragQueryFileW(drop, k, nullptr, 0);
        if (!len) continue;
        std::wstring name(len + 2, L'\0');
        DragQueryFileW(drop, k, &name[0], len + 1);
        name.resize(len);
        last = name;
    }
    DragFinish(drop);
    std::string gbk = wide_to_gbk((const char16_t *)last.c_str(), last.size());
    drop_named(hwnd, gbk.c_str());
    return 0;
}

// The canvas takes its new size first; the scroll range and the set of controls in view are worked
// out after it.
static LRESULT on_size(HWND hwnd, LPARAM lp)
{
    if (!hwndCanvas) return 0;
    MoveWindow((HWND)hwndCanvas, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
    UpdateScrollRange(hwnd);
    cellctl_view_update(hwndCanvas);
    return 0;
}

static LRESULT on_paint(HWND hwnd)
{
    // Nothing is drawn here. The pair only marks the window as painted, without which WM_PAINT
    // would come again endlessly; the content is drawn by the sheet.
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    if (hwndCanvas) sheet_invalidate((HWND)hwndCanvas, nullptr, FALSE);
    return 0;
}

static LRESULT on_erase(HWND hwnd, HDC dc)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, (HBRUSH)(COLOR_WINDOW + 1));
    return 1;
}

static void on_destroy(HWND hwnd)
{
    MainState *st = state_of(hwnd);
    // Cleared before the delete, so a message that still arrives finds null instead of freed
    // memory.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    if (st && st->note_font) DeleteObject(st->note_font);
    delete st;
    PostQuitMessage(0);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE: return on_create(hwnd);
    case WM_APP_AUTOFILL: auto_fill_after_open(hwnd); return 0;
    case WM_APP_EDITDONE:
        row_fit_ui(hwnd);
        g_modified = 1;
        return 0;
    case WM_COMMAND: return on_command(hwnd, wp);
    case WM_HSCROLL: return on_scroll(hwnd, SB_HORZ, wp);
    case WM_VSCROLL: return on_scroll(hwnd, SB_VERT, wp);
    case WM_MOUSEWHEEL: return on_wheel(hwnd, wp, lp);
    case WM_MBUTTONDOWN: return on_mbutton_down(hwnd);
    case WM_MOUSEMOVE: on_pan_move(hwnd, wp); break;
    case WM_MBUTTONUP: return on_mbutton_up();
    case WM_MBUTTONDBLCLK: return 0;
    case WM_CAPTURECHANGED:
        if (g_bPanning) ReleaseCapture();
        g_bPanning = 0;
        return 0;
    case WM_SETCURSOR:
        // Returning 1 stops default processing, which would put the class's arrow back during a
        // pan.
        if (g_bPanning) {
            SetCursor(g_hHandCursor);
            return 1;
        }
        break;
    case WM_LBUTTONDOWN: return on_lbutton_down(hwnd);
    case WM_KEYDOWN: return on_key_down(hwnd, wp, lp);
    case WM_KEYUP:
        if (wp == VK_CONTROL) g_bCtrlKey = 0;
        break;
    case WM_KILLFOCUS: g_bCtrlKey = 0; break;
    case WM_CLOSE: return on_close(hwnd);
    case WM_DESTROY: on_destroy(hwnd); return 0;
    case WM_DROPFILES: return on_drop(hwnd, (HDROP)wp);
    case WM_SIZE: return on_size(hwnd, lp);
    case WM_PAINT: return on_paint(hwnd);
    case WM_ERASEBKGND: return on_erase(hwnd, (HDC)wp);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        SetBkColor((HDC)wp, GetSysColor(COLOR_WINDOW));
        // A system brush, owned by Windows: it must not be deleted.
        return (LRESULT)GetSysColorBrush(COLOR_WINDOW);
    case WM_DPICHANGED: {
        // moved to a monitor of another scaling: the size Windows suggests,
        // and every control and font again from the form's 96-DPI units
        g_dpiScale = HIWORD(wp) / 96.0f;
        const RECT *r = (const RECT *)lp;
        // SetWindowPos sends WM_SIZE before it returns, so the new scale has to be stored first.
        // rezoom then places the controls even if the size stayed the same.
        SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        rezoom(hwnd);
        return 0;
    }
    case WM_GETMINMAXINFO:
        ((MINMAXINFO *)lp)->ptMinTrackSize.x = 420;
        ((MINMAXINFO *)lp)->ptMinTrackSize.y = 320;
        return 0;
    case WM_WININICHANGE:
    case WM_MOUSELEAVE: return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}
