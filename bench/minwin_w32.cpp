// The yardstick for the start-up bench: the smallest Win32 program that
// registers a class, creates a top-level window and logs that it exists,
// in the same line format as the program's step log.
#include <windows.h>
#include <cstdio>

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
    HWND h = CreateWindowW(L"minwin", cmd, WS_OVERLAPPEDWINDOW, 20, 20, 800, 600, nullptr, nullptr, inst, nullptr);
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
