// The sentence input box on Win32: a modal popup with a multi-line edit that
// dictation (Win+H or an input method) or the keyboard types into.
#include <windows.h>
#include "../base/gbk.h"
#include <string>
#include "../seam.h"
#include "dpi_w32.h"

HWND g_voiceHw; // the open box, or null
HWND g_voiceEdit; // its edit control

enum { ID_EDIT = 101, ID_HINT = 102, ID_OK = 103, ID_CANCEL = 104 };

static int s_done;
static UINT s_dpi = 96, s_fontDpi = 0; // the box is laid out in 96-DPI pixels
static int D(int v) { return dpi_px(v, s_dpi); }
static std::string s_text;
static HFONT s_font, s_hintFont;

static std::wstring widen(const char *gbk)
{
    std::u16string w = gbk ? gbk_to_wide(gbk, strlen(gbk)) : std::u16string();
    return std::wstring(w.begin(), w.end());
}

// the edit's text as GBK; a character GBK lacks costs only itself
static std::string edit_text_gbk(HWND edit)
{
    int n = GetWindowTextLengthW(edit);
    std::wstring w(n + 1, L'\0');
    n = GetWindowTextW(edit, &w[0], n + 1);
    w.resize(n > 0 ? n : 0);
    return wide_to_gbk(std::u16string(w.begin(), w.end()));
}

static void accept(HWND hw)
{
    s_text = edit_text_gbk(g_voiceEdit);
    s_done = 1;
    DestroyWindow(hw);
}

static LRESULT CALLBACK VoiceWndProc(HWND hw, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE: {
        HINSTANCE inst = ((CREATESTRUCTW *)lp)->hInstance;
        if (s_fontDpi != s_dpi) {
            // fonts of another scaling are made again
            if (s_font) DeleteObject(s_font);
            if (s_hintFont) DeleteObject(s_hintFont);
            s_font = s_hintFont = nullptr;
            s_fontDpi = s_dpi;
        }
        if (!s_font) s_font = CreateFontW(-D(15), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"宋体");
        g_voiceEdit = CreateWindowExW(0, L"EDIT", L"",
                                      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE |
                                          ES_AUTOVSCROLL | ES_WANTRETURN,
                                      D(10), D(34), D(470), D(120), hw, (HMENU)(INT_PTR)ID_EDIT, inst, nullptr);
        HWND hint = CreateWindowExW(
            0, L"STATIC",
            widen("按 Ctrl+Win 说一句（讯飞/搜狗听写）或 Win+H，也可直接打字。例：客户 蓝鲸智联 尺寸12.8").c_str(),
            WS_CHILD | WS_VISIBLE, D(10), D(8), D(470), D(22), hw, (HMENU)(INT_PTR)ID_HINT, inst, nullptr);
        HWND ok =
            CreateWindowExW(0, L"BUTTON", widen("确定").c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                            D(300), D(162), D(80), D(28), hw, (HMENU)(INT_PTR)ID_OK, inst, nullptr);
        HWND cancel =
            CreateWindowExW(0, L"BUTTON", widen("取消").c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                            D(398), D(162), D(80), D(28), hw, (HMENU)(INT_PTR)ID_CANCEL, inst, nullptr);
        // the hint is one 470-pixel line: a smaller face keeps its example in view
        if (!s_hintFont)
            s_hintFont = CreateFontW(-D(11), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"宋体");
        for (HWND c : {g_voiceEdit, ok, cancel})
            if (c && s_font) SendMessageW(c, WM_SETFONT, (WPARAM)s_font, FALSE);
        if (hint && s_hintFont) SendMessageW(hint, WM_SETFONT, (WPARAM)s_hintFont, FALSE);
        SetFocus(g_voiceEdit);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == ID_OK) {
            accept(hw);
            return 0;
        }
        if (LOWORD(wp) == ID_CANCEL) {
            s_done = 0;
            DestroyWindow(hw);
            return 0;
        }
        break;
    case WM_CLOSE:
        // closing from the frame keeps what was said
        if (GetWindowTextLengthW(g_voiceEdit) > 0)
            accept(hw);
        else
            DestroyWindow(hw);
        return 0;
    case WM_DESTROY:
        g_voiceHw = nullptr;
        g_voiceEdit = nullptr;
        return 0;
    }
    return DefWindowProcW(hw, msg, wp, lp);
}

int vxs_ask_sentence(vx_hwnd owner_, const char *caption, std::string *gbk_out)
{
    HWND owner = (HWND)owner_;
    HINSTANCE inst = GetModuleHandleW(nullptr);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = VoiceWndProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorW(nullptr, (LPCWSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = L"vextoVoiceIn";
    RegisterClassW(&wc); // fails harmlessly when already registered

    s_done = 0;
    s_text.clear();
    gbk_out->clear();
    RECT r = {0, 0, 0, 0};
    if (owner) GetWindowRect(owner, &r);
    s_dpi = owner ? window_dpi(owner) : point_dpi(POINT{0, 0});
    HWND hw =
        CreateWindowExW(0, L"vextoVoiceIn", widen(caption).c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME,
                        r.left + D(120), r.top + D(80), D(500), D(230), owner, nullptr, inst, nullptr);
    if (!hw) return 0;
    g_voiceHw = hw;
    ShowWindow(hw, SW_SHOW);
    UpdateWindow(hw);
    SetFocus(g_voiceEdit);
    if (owner) EnableWindow(owner, FALSE);
    MSG m;
    while (IsWindow(hw)) {
        BOOL got = GetMessageW(&m, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) PostQuitMessage((int)m.wParam); // leave the quit for the main loop
            if (IsWindow(hw)) DestroyWindow(hw);
            break;
        }
        // Escape closes the box from any of its controls, as a dialog's does
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE && (m.hwnd == hw || IsChild(hw, m.hwnd))) {
            s_done = 0;
            DestroyWindow(hw);
            break;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    if (owner) {
        EnableWindow(owner, TRUE);
        SetForegroundWindow(owner);
    }
    if (s_done) *gbk_out = s_text;
    return s_done;
}
