// The subclass of every cell control: focus loss and Enter end a text edit,
// Escape hands the focus back to the main window, the wheel goes to the main
// window, and pasted text is cleaned for the control.
#include "childproc.h"
#include "../base/gbk.h"
#include "canvas_w32.h"
#include "../doc/cellctl.h"
#include "../doc/paste.h"
#include "../doc/view.h"
#include "../doc/ctrl_lookup.h"
#include "../model/model.h"
#include <string>

static const UINT WM_EDIT_DONE = WM_APP + 2;

static HWND child_main_of(HWND ctl)
{
    // the control sits on the canvas or on its sheet: the main window is
    // the top-level one either way
    HWND main = GetAncestor(ctl, GA_ROOT);
    return main && main != ctl ? main : (HWND)g_hwndMain;
}

static int child_is_edit(HWND ctl)
{
    wchar_t cls[32];
    if (!GetClassNameW(ctl, cls, 32)) return 0;
    return lstrcmpiW(cls, L"Edit") == 0;
}

// An option's button carries the option's name for screen readers (it
// draws none of it): from the subclassing on, it follows every change of
// the name box beside it.
static void sync_option_name(HWND edit)
{
    int id = GetDlgCtrlID(edit), id_q = initial.id_q, slot = id - id_q;
    if (!pwd || slot <= 0 || slot >= id_q || slot >= g_slots || !pwd[slot] || !is_on_off(pwd[slot])) return;
    if (!child_is_edit(edit)) return;
    HWND button = (HWND)find_ctrl(child_main_of(edit), slot);
    if (!button || button == edit) return;
    int n = GetWindowTextLengthW(edit);
    std::wstring t((size_t)n + 1, L'\0');
    n = GetWindowTextW(edit, &t[0], n + 1);
    t.resize(n > 0 ? (size_t)n : 0);
    wchar_t old[512];
    int m = GetWindowTextW(button, old, 512);
    if (m == (int)t.size() && t.compare(0, t.size(), old, (size_t)m) == 0) return;
    // an image-only button draws no text; its image is one pixel of the
    // background colour
    static COLORREF bg = GetSysColor(COLOR_WINDOW);
    static DWORD pixel = (DWORD)GetBValue(bg) | (DWORD)GetGValue(bg) << 8 | (DWORD)GetRValue(bg) << 16;
    static HBITMAP none = CreateBitmap(1, 1, 1, 32, &pixel);
    if (none && !SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0))
        SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)none);
    SetWindowTextW(button, t.c_str());
}

BOOL CALLBACK EnumSubclassChild(HWND ctl, LPARAM)
{
    WNDPROC cur = (WNDPROC)GetWindowLongPtrW(ctl, GWLP_WNDPROC);
    // subclassing twice would make the control call itself for ever
    if (cur == ChildWndProc) return TRUE;
    SetWindowLongPtrW(ctl, GWLP_USERDATA, (LONG_PTR)cur);
    SetWindowLongPtrW(ctl, GWLP_WNDPROC, (LONG_PTR)ChildWndProc);
    sync_option_name(ctl);
    return TRUE;
}

static LRESULT child_pass(HWND ctl, UINT msg, WPARAM wp, LPARAM lp)
{
    WNDPROC prev = (WNDPROC)GetWindowLongPtrW(ctl, GWLP_USERDATA);
    if (prev && prev != ChildWndProc) return CallWindowProcW(prev, ctl, msg, wp, lp);
    return DefWindowProcW(ctl, msg, wp, lp);
}

LRESULT CALLBACK ChildWndProc(HWND ctl, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SETFOCUS:
        // typing starts afresh: until then Ctrl+Z undoes the form, not the edit
        if (child_is_edit(ctl)) SendMessageW(ctl, EM_SETMODIFY, FALSE, 0);
        break;
    case WM_KILLFOCUS:
        g_bCtrlKey = 0;
        if (child_is_edit(ctl)) PostMessageW(child_main_of(ctl), WM_EDIT_DONE, 0, 0);
        break;
    case WM_SETCURSOR:
        if (g_bMidDrag) {
            SetCursor(MakePanCursor());
            return TRUE;
        }
        break;
    case WM_KEYDOWN:
        if (wp == VK_CONTROL) g_bCtrlKey = 1;
        if (wp == VK_RETURN) PostMessageW(child_main_of(ctl), WM_EDIT_DONE, 0, 0);
        if (wp == VK_ESCAPE) {
            g_bCtrlKey = 0;
            SetFocus(child_main_of(ctl));
            return 0;
        }
        break;
    case WM_CHAR:
        // the character of a swallowed Escape must not reach the control either
        if (wp == VK_ESCAPE) return 0;
        break;
    case WM_KEYUP:
        if (wp == VK_CONTROL) g_bCtrlKey = 0;
        break;
    case WM_MOUSEWHEEL: return SendMessageW(child_main_of(ctl), msg, wp, lp);
    case WM_PASTE:
        if (child_is_edit(ctl) && paste_clean_text(ctl) == 1) {
            sync_option_name(ctl);
            return 0;
        }
        break;
    }
    LRESULT r = child_pass(ctl, msg, wp, lp);
    switch (msg) {
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
    case WM_SETTEXT: sync_option_name(ctl); break;
    }
    return r;
}

// Clipboard memory is read no further than its allocation.
static void clip_wide(HANDLE h, std::u16string *out)
{
    const wchar_t *p = (const wchar_t *)GlobalLock(h);
    if (!p) return;
    size_t max = GlobalSize(h) / sizeof(wchar_t), n = 0;
    while (n < max && p[n]) n++;
    out->assign((const char16_t *)p, n);
    GlobalUnlock(h);
}

static void clip_ansi(HANDLE h, std::string *out)
{
    const char *p = (const char *)GlobalLock(h);
    if (!p) return;
    size_t max = GlobalSize(h), n = 0;
    if (max > 1023) max = 1023;
    while (n < max && p[n]) n++;
    out->assign(p, n);
    GlobalUnlock(h);
}

int paste_clean_text(HWND edit)
{
    if (!OpenClipboard(edit)) return 0;
    std::u16string wide;
    std::string ansi;
    int have_wide = 0, have_ansi = 0;
    if (HANDLE h = IsClipboardFormatAvailable(CF_UNICODETEXT) ? GetClipboardData(CF_UNICODETEXT) : nullptr) {
        clip_wide(h, &wide);
        have_wide = 1;
    }
    if (HANDLE h = IsClipboardFormatAvailable(CF_TEXT) ? GetClipboardData(CF_TEXT) : nullptr) {
        clip_ansi(h, &ansi);
        have_ansi = 1;
    }
    CloseClipboard();
    int multiline = (GetWindowLongPtrW(edit, GWL_STYLE) & ES_MULTILINE) != 0;
    std::string clean;
    if (!paste_prepare(have_wide ? &wide : nullptr, have_ansi ? ansi.c_str() : nullptr, multiline, &clean)) return 0;
    std::u16string w = gbk_to_wide(clean);
    std::wstring text(w.begin(), w.end());
    edit_insert_text(edit, text.c_str());
    // a pasted line break may need a taller row: the edit-done fit sees to it
    HWND main = child_main_of(edit);
    if (text.find(L'\n') != std::wstring::npos && IsWindow(main)) PostMessageW(main, WM_EDIT_DONE, 0, 0);
    return 1;
}

static std::wstring edit_text(HWND edit)
{
    int n = GetWindowTextLengthW(edit);
    std::wstring t((size_t)n + 1, L'\0');
    n = GetWindowTextW(edit, &t[0], n + 1);
    t.resize(n > 0 ? (size_t)n : 0);
    return t;
}

void edit_insert_text(HWND edit, const wchar_t *text)
{
    std::wstring before = edit_text(edit);
    DWORD a = 0, b = 0;
    SendMessageW(edit, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
    if (a > before.size()) a = (DWORD)before.size();
    if (b < a || b > before.size()) b = a;
    std::wstring want = before;
    want.replace(a, b - a, text);
    SendMessageW(edit, EM_REPLACESEL, TRUE, (LPARAM)text);
    if (edit_text(edit) == want) return;
    SetWindowTextW(edit, want.c_str());
    DWORD caret = a + (DWORD)wcslen(text);
    SendMessageW(edit, EM_SETSEL, caret, caret);
    SendMessageW(edit, EM_SETMODIFY, TRUE, 0);
}
