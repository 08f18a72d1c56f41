// Program entry: command line, single instance per file, loading the form,
// the main window and the message loop. Every step leaves a line in the
// step log so a start that goes wrong on a user's machine can be followed.
#include <windows.h>
#include "../base/gbk.h"
#include "../base/limits.h"
#include <cstdio>
#include <cstring>
#include <string>
#include "../model/model.h"
#include "../model/family.h"
#include "../model/formfile.h"
#include "../model/load.h"
#include "../model/table.h"
#include "../ui/cmdline.h"
#include "../home/home.h"
#include "../stats/autoopen.h"
#include "../voice/group_rename.h"
#include "../ui/mainwnd.h"
#include "mainwnd_w32.h"
#include "keys_w32.h"
#include "../ui/startup.h"
#include "../ui/formopen.h"
#include "../doc/steplog.h"
#include "../doc/view.h"
#include "../doc/cellctl.h"

HINSTANCE ghInstance = nullptr;
char *fch = nullptr; // the file read whole, NUL-terminated
long flength = 0;

static LONG WINAPI crash_filter(EXCEPTION_POINTERS *ep)
{
    char line[64];
    if (ep && ep->ExceptionRecord)
        snprintf(line, sizeof line, "EXCEPTION code=%08X addr=%08X", (unsigned)ep->ExceptionRecord->ExceptionCode,
                 (unsigned)(uintptr_t)ep->ExceptionRecord->ExceptionAddress);
    else
        snprintf(line, sizeof line, "EXCEPTION (no record)");
    step_log(line);
    return EXCEPTION_CONTINUE_SEARCH;
}

static std::wstring wide(const char *gbk)
{
    std::u16string w = gbk_to_wide(gbk, strlen(gbk));
    return std::wstring(w.begin(), w.end());
}

static void error_box(const char *text, const char *caption, unsigned icon)
{
    vxs_msgbox(nullptr, text, caption, VX_MB_OK | icon);
}

static void load_error_box(int error)
{
    char text[600];
    const char *caption = "错误信息";
    if (form_load_message(error, filename, text, sizeof text, &caption) ||
        form_load_message(FL_LOAD, filename, text, sizeof text, &caption))
        error_box(text, caption, VX_MB_ICONERROR);
}

// the title of the main window is always its file's path
static int already_open(const char *path) { return FindWindowW(nullptr, wide(path).c_str()) != nullptr; }

// opened for reading with others allowed to read too; size in *size
static HANDLE open_shared(const char *path, long long *size)
{
    HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER n;
    if (h != INVALID_HANDLE_VALUE && GetFileSizeEx(h, &n)) *size = n.QuadPart;
    return h;
}

static int read_whole(HANDLE h, long long size)
{
    if (size <= 0 || size > 0x7FFFFFF0) return 0;
    fch = (char *)malloc((size_t)size + 1);
    if (!fch) return 0;
    DWORD got = 0;
    if (!ReadFile(h, fch, (DWORD)size, &got, nullptr)) return 0;
    fch[got] = 0;
    flength = (long)got;
    return 1;
}

// VEXTO_DUMP counts as set also when its value is empty
static int dump_wanted()
{
    wchar_t v[8];
    SetLastError(0);
    DWORD n = GetEnvironmentVariableW(L"VEXTO_DUMP", v, 8);
    return n > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
}

static void write_dump()
{
    FILE *f = vxs_fopen("cells_dump.txt", "wb");
    if (!f) return;
    cells_dump(f);
    fclose(f);
}

static std::string gbk_cmdline(const wchar_t *cmd)
{
    // a name outside GBK cannot be opened through the GBK paths: its
    // stand-ins stay, and the open then fails with its box
    return wide_to_gbk((const char16_t *)cmd, wcslen(cmd));
}

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, LPWSTR cmdw, int)
{
    std::string cmd = gbk_cmdline(cmdw ? cmdw : L"");
    int autofill = 0;
    char name[VX_PATH_MAX];
    int have = parse_start_cmdline(cmd.c_str(), &autofill, name, sizeof name);
    if (autofill) {
        g_autoFill = 1;
        step_log("boot:auto_cmd");
        // before anything else: a 新建 right after the one that started us
        // must not replace our sentence
        if (have) auto_take_handover_early(name);
    }
    ghInstance = inst;
    SetUnhandledExceptionFilter(crash_filter);
    step_log("main:start");

    if (have) {
        snprintf(filename, sizeof filename, "%s", name);
    } else {
        if (home_ui() != 1) return 0;
        snprintf(filename, 256, "%s", g_homeFile);
    }
    dir_of_path(filename, directory, sizeof directory);
    step_log("boot:name");

    long long size = 0;
    if (already_open(filename)) {
        error_box("该文件已经打开!", "Window Title", VX_MB_ICONERROR);
        return 0;
    }
    // (an instance that has the form open may be saving it: its temporary
    // file is no leftover, so this comes after the test above)
    leftover_at_open(nullptr, filename);
    HANDLE h = open_shared(filename, &size);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD e = GetLastError();
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND || e == ERROR_INVALID_NAME)
            load_error_box(FL_MISSING);
        else
            error_box("文件无法读取(可能被其它程序占用)!", "错误信息", VX_MB_ICONERROR);
        return 0;
    }
    step_log("boot:fileopen");
    if (size == 0) {
        CloseHandle(h);
        error_box("文件是空的或读不出来!", "错误信息", VX_MB_ICONERROR);
        return 0;
    }
    int ok = read_whole(h, size);
    CloseHandle(h);
    if (!ok) return 0;
    step_log("boot:read");

    int rc = form_read(filename, step_log);
    if (rc == FL_READ) {
        error_box("文件无法读取(可能被其它程序占用)!", "错误信息", VX_MB_ICONERROR);
        return 0;
    }
    if (rc != FL_OK) {
        load_error_box(rc);
        return 0;
    }
    if (!file_type && table_replaced()) {
        char line[64];
        snprintf(line, sizeof line, "boot:replaced %d", table_replaced());
        step_log(line);
    }
    home_note_dir(filename);
    if (dump_wanted()) write_dump();
    // the exports and their error file are written to the current folder: make
    // it the form's own, whatever folder the program was started in (a
    // Start-menu shortcut starts it in the install folder)
    if (gbk_path_is_absolute(directory)) vxs_set_current_dir(directory);
    form_open_view();

    if (!init_mainwin(inst, L"corvane")) return 0;
    HWND hwnd = create_mainwin(inst);
    if (!hwnd) return 0;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);

    g_vgLog = 1;
    form_open_finish(hwnd);

    MSG msg;
    for (;;) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return (int)msg.wParam;
            if (main_key_filter(hwnd, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Idle: the controls around the view are made a little at a time,
        // so that input and painting never wait long for them. Only here,
        // never inside a dialog's or a box's own loop, where a command may
        // still hold controls.
        if (hwndCanvas && cellctl_view_pending() && !IsIconic(hwnd)) {
            cellctl_view_step(hwndCanvas, 10);
            continue;
        }
        WaitMessage();
    }
}
