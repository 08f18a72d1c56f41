// What every dialog window shares, and the dispatch of vxs_dialog to them.
#include "dialogs_w32.h"
#include "../base/gbk.h"
#include "../dialogs.h"
#include "../seam.h"
#include <cstring>

// The modal dialogs share their groundwork here: GBK text to and from UTF-16, controls with one
// font and colour, and a nested message loop. The caller's record travels as the creation
// parameter, the window procedure writes the answers into it, and the caller reads them once the
// loop has ended with the window's destruction. The return value tells only whether a window could
// be shown, not what the user chose.
HWND g_grpDlg; // the dialog run by gops_run_dialog

std::wstring dlg_wide(const char *gbk)
{
    std::u16string w = gbk_to_wide(gbk ? gbk : "", gbk ? strlen(gbk) : 0);
    return std::wstring(w.begin(), w.end());
}

std::string dlg_text(HWND hw, int id, int max_chars)
{
    wchar_t buf[1024];
    // The count handed on includes the terminating null, hence the + 1: 127 asks for 128 units,
    // and 1023 is the most that buf can hold.
    if (max_chars > 1023) max_chars = 1023;
    int n = GetDlgItemTextW(hw, id, buf, max_chars + 1);
    std::u16string u(buf, buf + (n > 0 ? n : 0));
    return wide_to_gbk(u);
}

HFONT dlg_font()
{
    // Created on first use and then shared by the controls of every dialog, so no window may
    // delete it. The negative height asks for 14 units of character height rather than cell
    // height.
    static HFONT f;
    if (!f) f = CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"宋体");
    return f;
}

// A non-zero result is the finished answer to the message, so the window procedures call this
// first and return it at once.
LRESULT dlg_ctlcolor(UINT msg, WPARAM wp)
{
    if (msg != WM_CTLCOLORSTATIC && msg != WM_CTLCOLORBTN) return 0;
    SetBkColor((HDC)wp, GetSysColor(COLOR_WINDOW));
    SetTextColor((HDC)wp, GetSysColor(COLOR_WINDOWTEXT));
    return (LRESULT)GetSysColorBrush(COLOR_WINDOW);
}

HWND dlg_control(HWND parent, const wchar_t *cls, const char *text, DWORD style, int x, int y, int w, int h, int id)
{
    HWND c = CreateWindowExW(0, cls, dlg_wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                             (HMENU)(INT_PTR)id, GetModuleHandleW(nullptr), nullptr);
    if (c) SendMessageW(c, WM_SETFONT, (WPARAM)dlg_font(), FALSE);
    return c;
}

void dlg_register_class(const wchar_t *cls, WNDPROC proc)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, (LPCWSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = cls;
    RegisterClassW(&wc); // registering again fails harmlessly
}

// runs the loop while `dlg` exists; a quit message is left for the main loop
void dlg_modal_loop(HWND owner, HWND dlg)
{
    ShowWindow(dlg, SW_SHOW);
    UpdateWindow(dlg);
    if (owner) EnableWindow(owner, FALSE);
    MSG m;
    while (IsWindow(dlg)) {
        // GetMessageW gives 0 for a quit and -1 for an error. Only the quit is posted again, with
        // its exit code; both destroy the dialog and go on to enable the owner.
        BOOL got = GetMessageW(&m, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) PostQuitMessage((int)m.wParam);
            if (IsWindow(dlg)) DestroyWindow(dlg);
            break;
        }
        if (IsDialogMessageW(dlg, &m)) continue; // Tab, Enter and Esc as in any dialog
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    if (owner) {
        EnableWindow(owner, TRUE);
        SetForegroundWindow(owner);
    }
}

// A cancelled dialog returns 1 as well. WM_CREATE runs inside CreateWindowExW, before g_grpDlg is
// assigned, so a window procedure has to work with its own handle there.
int gops_run_dialog(HWND owner, WNDPROC proc, const wchar_t *cls, const char *title, int w, int h, void *data)
{
    dlg_register_class(cls, proc);
    RECT r = {0, 0, 0, 0};
    if (owner) GetWindowRect(owner, &r);
    g_grpDlg = CreateWindowExW(0, cls, dlg_wide(title).c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, r.left + 150,
                               r.top + 70, w, h, owner, nullptr, GetModuleHandleW(nullptr), data);
    if (!g_grpDlg) return 0;
    dlg_modal_loop(owner, g_grpDlg);
    return 1;
}

int vxs_dialog(vx_hwnd owner, int which, void *data)
{
    HWND o = (HWND)owner;
    switch (which) {
    case VX_DLG_ROW_ADD: return dlg_row_add_w32(o, data);
    case VX_DLG_GROUP_INSERT: return dlg_group_insert_w32(o, data);
    case VX_DLG_GROUP_KIND: return dlg_group_kind_w32(o, data);
    case VX_DLG_GROUP_DEL: return dlg_group_del_w32(o, data);
    case VX_DLG_HELPER: return dlg_helper_w32(o, data);
    case VX_DLG_DOC: return dlg_doc_w32(o, data);
    case VX_DLG_ABOUT: return dlg_about_w32(o, data);
    case VX_DLG_HOME: return dlg_home_w32(o, data);
    }
    return 0;
}
