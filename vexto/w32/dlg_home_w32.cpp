// The start screen on Win32: class "vextoHome", one sentence box, the
// remembered folder and four buttons. Its buttons call the portable logic
// through the record; the window only shows and forwards.
#include "dialogs_w32.h"
#include "../base/gbk.h"
#include "../dialogs.h"
#include "../seam.h"
#include <cstring>
#include <string>

enum { ID_SENTENCE = 1000, ID_FIND = 1001, ID_DIR = 1002, ID_OPEN = 1003, ID_CLOSE = 1004 };

// File-level because home_proc is given no data of its own; this allows one start screen at a
// time. dlg_home_w32 must set s_dlg before it creates the window, since WM_CREATE already reads
// the folder from it.
static HWND g_hHome, g_hEdit, g_hDir;
static VxHomeDlg *s_dlg;
// Ends the message loop in dlg_home_w32 without a WM_QUIT, which would otherwise stay in the
// thread's queue for the main window's loop that follows.
static int s_done;

// the box's text as GBK; a character GBK lacks is left out, not the whole text
static std::string edit_gbk(HWND edit)
{
    // The length leaves out the terminator, so the buffer gets one more character and the resize
    // below cuts it off again. An empty box gives a buffer of one character and then an empty
    // string.
    int n = GetWindowTextLengthW(edit);
    std::wstring w((size_t)n + 1, L'\0');
    n = GetWindowTextW(edit, &w[0], n + 1);
    w.resize(n > 0 ? (size_t)n : 0);
    std::u16string u(w.begin(), w.end());
    std::string out;
    // The whole text is tried first; only when that fails is each UTF-16 unit converted by itself
    // and the failing ones dropped. A surrogate pair is then tried as two separate halves.
    if (vxs_wide_to_mb(VX_CP_GBK, u.data(), u.size(), &out)) return out;
    out.clear();
    for (char16_t c : u) {
        std::string one;
        if (vxs_wide_to_mb(VX_CP_GBK, &c, 1, &one)) out += one;
    }
    return out;
}

// The id travels in the menu argument, as Win32 wants it for child windows; the labels share -1
// because no command is expected from them. The handle is stored only when the caller passes a
// place for it.
static void child(HWND hw, const wchar_t *cls, const char *text, DWORD style, DWORD ex, int x, int y, int w, int h,
                  int id, bool gui_font, HWND *out = nullptr)
{
    HWND c = CreateWindowExW(ex, cls, dlg_wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, x, y, w, h, hw,
                             (HMENU)(INT_PTR)id, GetModuleHandleW(nullptr), nullptr);
    if (gui_font) SendMessageW(c, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), TRUE);
    if (out) *out = c;
}

static void end_screen(HWND hw)
{
    s_done = 1;
    DestroyWindow(hw);
}

static LRESULT CALLBACK home_proc(HWND hw, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE:
        child(hw, L"STATIC", "说一句话，我打开最合适的表", 0, 0, 16, 12, 460, 24, -1, true);
        child(hw, L"STATIC", "输入项目信息，我在下面这个文件夹里找关键词命中最多的表，清空后另存为今天的新表并填好。",
              0, 0, 16, 36, 470, 36, -1, true);
        child(hw, L"EDIT", "", WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
              WS_EX_CLIENTEDGE, 16, 76, 470, 150, ID_SENTENCE, true, &g_hEdit);
        child(hw, L"STATIC", s_dlg->folder, SS_NOPREFIX, 0, 16, 232, 470, 20, -1, true, &g_hDir);
        child(hw, L"BUTTON", "找表并填好", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 16, 260, 150, 36, ID_FIND, false);
        child(hw, L"BUTTON", "换文件夹…", WS_TABSTOP | BS_PUSHBUTTON, 0, 178, 260, 120, 36, ID_DIR, false);
        child(hw, L"BUTTON", "打开已有表…", WS_TABSTOP | BS_PUSHBUTTON, 0, 308, 260, 130, 36, ID_OPEN, false);
        child(hw, L"BUTTON", "关闭", WS_TABSTOP | BS_PUSHBUTTON, 0, 448, 260, 40, 36, ID_CLOSE, false);
        SetFocus(g_hEdit);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case ID_FIND:
            // A nonzero result from the callback closes the screen; zero leaves it open with the
            // sentence still in the box. The GBK string is a temporary that dies when the call
            // returns, so the callback must copy what it wants to keep.
            if (s_dlg->find && s_dlg->find(s_dlg, hw, edit_gbk(g_hEdit).c_str())) end_screen(hw);
            return 0;
        case ID_DIR:
            if (s_dlg->pick_dir && s_dlg->pick_dir(s_dlg, hw) && g_hDir)
                SetWindowTextW(g_hDir, dlg_wide(s_dlg->folder).c_str());
            return 0;
        case ID_OPEN:
            if (s_dlg->pick_file && s_dlg->pick_file(s_dlg, hw)) end_screen(hw);
            return 0;
        case ID_CLOSE: end_screen(hw); return 0;
        }
        break;
    case WM_SETFOCUS:
        // back from a message box or another program: typing goes on in the box
        if (g_hEdit) SetFocus(g_hEdit);
        return 0;
    case WM_CLOSE: end_screen(hw); return 0;
    // Clearing g_hHome here tells the end of dlg_home_w32 that the window is already gone, so it
    // is not destroyed a second time.
    case WM_DESTROY:
        s_done = 1;
        g_hHome = g_hEdit = g_hDir = nullptr;
        return 0;
    }
    return DefWindowProcW(hw, msg, wp, lp);
}

// Runs the screen as its own modal loop. The result is 0 when the class or window could not be
// made and 1 however the screen was ended; what the user chose is left to the callbacks and the
// record.
int dlg_home_w32(HWND, void *data)
{
    s_dlg = (VxHomeDlg *)data;
    s_done = 0;
    HINSTANCE inst = GetModuleHandleW(nullptr);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = home_proc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"vextoHome";
    if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return 0;

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // 520 by 350 is the client area the controls are laid out in; AdjustWindowRect adds the frame
    // and caption around it.
    RECT r = {0, 0, 520, 350};
    AdjustWindowRect(&r, style, FALSE);
    int w = r.right - r.left, h = r.bottom - r.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 3;
    g_hHome = CreateWindowExW(0, L"vextoHome", dlg_wide("vexto  —  说一句话打开最合适的表").c_str(), style, x, y, w, h,
                              nullptr, nullptr, inst, nullptr);
    if (!g_hHome) return 0;
    ShowWindow(g_hHome, SW_SHOWNORMAL);
    UpdateWindow(g_hHome);
    SetFocus(g_hEdit);

    MSG m;
    while (!s_done) {
        BOOL got = GetMessageW(&m, nullptr, 0, 0);
        if (got == 0 || got == -1) break;
        // Enter starts the search only when the screen itself has the keys:
        // in the sentence box it begins a new line
        if (m.message == WM_KEYDOWN && m.wParam == VK_RETURN && m.hwnd == g_hHome) {
            // Sent, not posted: when it returns, a successful search has already set s_done, and
            // the loop test ends the screen.
            SendMessageW(g_hHome, WM_COMMAND, ID_FIND, 0);
            continue;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    // Reached with a live window only when GetMessageW returned 0 or -1. s_dlg is cleared
    // afterwards because home_proc still runs during DestroyWindow.
    if (g_hHome) DestroyWindow(g_hHome);
    s_dlg = nullptr;
    return 1;
}
