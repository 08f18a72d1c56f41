// Program entry (placeholder until the main window lands): opens one window
// titled with the form path and runs the message loop.
#include <windows.h>

static LRESULT CALLBACK WndProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_DESTROY) { PostQuitMessage(0); return 0; }
    return DefWindowProcW(h, m, w, l);
}

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, LPWSTR cmd, int show)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = inst;
    wc.lpszClassName = L"corvane";
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    RegisterClassW(&wc);
    wchar_t title[260];
    lstrcpynW(title, cmd, 260);
    if (title[0] == L'"') {
        int n = lstrlenW(title);
        memmove(title, title + 1, n * sizeof(wchar_t));
        wchar_t *q = wcschr(title, L'"');
        if (q) *q = 0;
    }
    HWND h = CreateWindowW(L"corvane", title, WS_OVERLAPPEDWINDOW, 20, 20, 800, 600, nullptr, nullptr, inst, nullptr);
    ShowWindow(h, show);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
