// The yardstick for the start-up bench: the smallest Win32 program that
// registers a class, creates a top-level window and logs that it exists,
// in the same line format as the program's step log. With a count after the
// title ("minimal 250") it first makes that many child controls on a canvas,
// each once with its text, font and place, pairs of a radio button and an
// edit as a form's options are.
#include <windows.h>
#include <cstdio>
#include <cwchar>
#include <cwctype>

static LRESULT CALLBACK MinWndProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(h, m, w, l);
}

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, LPWSTR cmd, int)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = MinWndProc;
    wc.hInstance = inst;
    wc.lpszClassName = L"minwin";
    RegisterClassW(&wc);
    // a title with a blank arrives in quotes
    wchar_t title[256];
    size_t n = wcslen(cmd);
    if (n >= 2 && cmd[0] == L'"' && cmd[n - 1] == L'"') cmd++, n -= 2;
    if (n > 255) n = 255;
    wmemcpy(title, cmd, n);
    title[n] = 0;
    cmd = title;
    HWND h = CreateWindowW(L"minwin", cmd, WS_OVERLAPPEDWINDOW, 20, 20, 800, 600, nullptr, nullptr, inst, nullptr);
    const wchar_t *last = wcsrchr(cmd, L' ');
    int count = last && iswdigit(last[1]) ? _wtoi(last + 1) : 0;
    if (count > 0) {
        HWND canvas =
            CreateWindowExW(0, L"STATIC", L"Canvas", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                            800, 600, h, (HMENU)1, inst, nullptr);
        HFONT font = CreateFontW(18, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"宋体");
        SendMessageW(canvas, WM_SETREDRAW, FALSE, 0);
        for (int k = 0; k < count; k++) {
            int x = (k % 20) * 40, y = (k / 20) * 22;
            bool button = k % 2 == 0;
            HWND c = CreateWindowExW(0, button ? L"Button" : L"Edit", button ? L"" : L"选项",
                                     WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                                         (button ? BS_AUTORADIOBUTTON : ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN),
                                     x, y, button ? 19 : 100, button ? 19 : 22, canvas, (HMENU)(INT_PTR)(100 + k), inst,
                                     nullptr);
            if (c) SendMessageW(c, WM_SETFONT, (WPARAM)font, TRUE);
        }
        SendMessageW(canvas, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(canvas, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    FILE *f = _wfopen(L"_minwin_step.txt", L"ab");
    if (f) {
        SYSTEMTIME t;
        GetLocalTime(&t);
        fprintf(f, "%02d:%02d:%02d.%03d [pid %lu] boot:create_done\r\n", t.wHour, t.wMinute, t.wSecond, t.wMilliseconds,
                GetCurrentProcessId());
        fclose(f);
    }
    ShowWindow(h, SW_SHOWNORMAL);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
