// vxdriver: drives a running vexto from outside, as a user would. Finds the
// main window by its title, posts commands, reads and sets control texts,
// clicks buttons and reads or answers message boxes. Prints UTF-8.
//
//   vxdriver wait TITLE [ms]           wait until the window is visible
//   vxdriver gone TITLE [ms]           wait until no window has the title
//   vxdriver count TITLE               number of visible top-level windows with the title
//   vxdriver text TITLE ID             text of the control with that id
//   vxdriver settext TITLE ID TEXT
//   vxdriver check TITLE ID            0/1 check state of a button
//   vxdriver click TITLE ID            posts BM_CLICK to the control
//   (a control of a cell out of view is first scrolled into view)
//   vxdriver command TITLE CMD         posts WM_COMMAND(CMD)
//   vxdriver post TITLE MSG [WP [LP]]  posts any message
//   vxdriver box [ms]                  waits for a message box: caption TAB text
//   vxdriver answer BUTTON [ms]        waits for a box, prints it, presses BUTTON
//   vxdriver nobox [ms]                exit 0 when no message box shows up
//   vxdriver rect TITLE ID             control rectangle in client coordinates of its parent
//   vxdriver key TITLE VK [ctrl]       key press to the focused window of TITLE's thread
//   vxdriver input TITLE VK [MODS]     a real key press (SendInput) to TITLE made the
//                                      foreground window; MODS 1 Ctrl, 2 Shift, 3 both
//   vxdriver type TITLE TEXT           types TEXT as real key presses
//   vxdriver focus TITLE               id of the control that has the focus (0: none)
//   vxdriver setfocus TITLE ID         gives the control the focus
//   vxdriver wheel TITLE DELTA X Y [ctrl]  mouse wheel at client point X,Y
//   vxdriver timewheel TITLE DELTA X Y CTRL [N] [GAP]  sends N wheel messages and waits for
//                                      each: prints the mean ms one takes (with GAP ms
//                                      between them, each timed alone with its drawing)
//   vxdriver close TITLE               posts WM_CLOSE
//   vxdriver window CLASS [ms]         waits for a visible top-level window of CLASS: title
//   vxdriver ids TITLE                 lists id TAB class TAB text of every descendant
//   vxdriver spawn EXE ARGS            starts EXE with exactly "EXE" ARGS as its command line
//   vxdriver winrect TITLE             the main window's rectangle on the screen: left top right bottom
//   vxdriver regval KEY [NAME]         registry value (default one without NAME) under
//                                      HKCR\, HKCU\ or HKLM\: type TAB stored bytes TAB text
//   vxdriver clipfiles                 the clipboard's file-drop list: "wide" or "narrow",
//                                      then one path a line
//   vxdriver cliptext                  the clipboard's Unicode text
//   vxdriver hold PATH MS              keeps PATH open for MS ms as a spreadsheet program
//                                      does (others may read and write, not replace it)
// Exit status 0 on success, 1 on failure or time-out, 2 on usage errors.
#include <windows.h>
#include <shlobj.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

static std::string utf8(const std::wstring &w)
{
    if (w.empty()) return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), (int)w.size(), nullptr, 0, nullptr, nullptr);
    std::string s((size_t)n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), (int)w.size(), &s[0], n, nullptr, nullptr);
    return s;
}

static std::wstring text_of(HWND h)
{
    int n = (int)SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
    DWORD_PTR len = 0;
    SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &len);
    (void)n;
    std::wstring w(len + 1, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(h, WM_GETTEXT, len + 1, (LPARAM)&w[0], SMTO_ABORTIFHUNG, 2000, &got);
    w.resize(got);
    return w;
}

static HWND find_main(const wchar_t *title, int ms)
{
    DWORD until = GetTickCount() + (DWORD)ms;
    for (;;) {
        HWND h = FindWindowW(nullptr, title);
        if (h && IsWindowVisible(h)) return h;
        if ((int)(until - GetTickCount()) <= 0) return nullptr;
        Sleep(50);
    }
}

struct FindId {
    int id;
    HWND found;
};
static BOOL CALLBACK find_id_proc(HWND h, LPARAM lp)
{
    FindId *f = (FindId *)lp;
    if (GetDlgCtrlID(h) == f->id) {
        f->found = h;
        return FALSE;
    }
    return TRUE;
}

// EnumChildWindows visits all descendants, so controls on the canvas are found too
static HWND find_ctrl(HWND main, int id)
{
    FindId f = {id, nullptr};
    EnumChildWindows(main, find_id_proc, (LPARAM)&f);
    return f.found;
}

// A program that makes controls only for what is in view has none for a
// cell far from the view: scroll it into view as a user would, trying the
// top, then the end, then paging up from the end. The scroll bar of another
// process cannot be read under Wine: the top is where a page up moves no
// control any more. A long form keeps the program busy for a while on
// each step: the driver waits for it rather than give up on a busy window.
static BOOL CALLBACK sum_kids_proc(HWND h, LPARAM lp)
{
    RECT r;
    GetWindowRect(h, &r);
    *(long long *)lp = *(long long *)lp * 31 + GetDlgCtrlID(h) * 7919LL + r.top;
    return TRUE;
}

static long long kids_signature(HWND main)
{
    long long sum = 0;
    EnumChildWindows(main, sum_kids_proc, (LPARAM)&sum);
    return sum;
}

static HWND scroll_to_ctrl(HWND main, int id)
{
    DWORD_PTR r = 0;
    SendMessageTimeoutW(main, WM_VSCROLL, SB_TOP, 0, SMTO_NORMAL, 120000, &r);
    if (HWND c = find_ctrl(main, id)) return c;
    SendMessageTimeoutW(main, WM_VSCROLL, SB_BOTTOM, 0, SMTO_NORMAL, 120000, &r);
    for (int step = 0; step < 100000; step++) {
        if (HWND c = find_ctrl(main, id)) return c;
        long long before = kids_signature(main);
        SendMessageTimeoutW(main, WM_VSCROLL, SB_PAGEUP, 0, SMTO_NORMAL, 120000, &r);
        if (kids_signature(main) == before) return find_ctrl(main, id);
    }
    return nullptr;
}

struct FindBox {
    HWND found;
};
static BOOL CALLBACK find_box_proc(HWND h, LPARAM lp)
{
    wchar_t cls[64];
    GetClassNameW(h, cls, 64);
    if (wcscmp(cls, L"#32770") == 0 && IsWindowVisible(h)) {
        ((FindBox *)lp)->found = h;
        return FALSE;
    }
    return TRUE;
}

static HWND wait_box(int ms)
{
    DWORD until = GetTickCount() + (DWORD)ms;
    for (;;) {
        FindBox f = {nullptr};
        EnumWindows(find_box_proc, (LPARAM)&f);
        if (f.found) return f.found;
        if ((int)(until - GetTickCount()) <= 0) return nullptr;
        Sleep(50);
    }
}

static void print_box(HWND box)
{
    HWND st = GetDlgItem(box, 65535);
    printf("%s\t%s\n", utf8(text_of(box)).c_str(), st ? utf8(text_of(st)).c_str() : "");
    fflush(stdout);
}

struct ListCtx {
    int depth;
};
static BOOL CALLBACK list_proc(HWND h, LPARAM)
{
    wchar_t cls[64];
    GetClassNameW(h, cls, 64);
    printf("%d\t%s\t%s\n", GetDlgCtrlID(h), utf8(cls).c_str(), utf8(text_of(h)).c_str());
    return TRUE;
}

static int usage()
{
    fprintf(stderr, "vxdriver: bad arguments (see the comment at the top of driver.cpp)\n");
    return 2;
}

static int run(int argc, wchar_t **argv)
{
    if (argc < 2) return usage();
    std::wstring cmd = argv[1];
    auto arg = [&](int k) -> const wchar_t * { return k < argc ? argv[k] : nullptr; };
    auto num = [&](int k, long dflt) -> long { return k < argc ? wcstol(argv[k], nullptr, 0) : dflt; };

    if (cmd == L"box" || cmd == L"answer" || cmd == L"nobox") {
        int ms = (int)num(cmd == L"answer" ? 3 : 2, cmd == L"nobox" ? 500 : 5000);
        HWND box = wait_box(ms);
        if (cmd == L"nobox") {
            if (box) {
                print_box(box);
                return 1;
            }
            return 0;
        }
        if (!box) {
            fprintf(stderr, "vxdriver: no message box\n");
            return 1;
        }
        print_box(box);
        if (cmd == L"answer") {
            int button = (int)num(2, IDOK);
            HWND b = GetDlgItem(box, button);
            // a click that reaches a box still being set up can be lost under
            // Wine: click again until the box is gone (a click posted to a box
            // that has ended is dropped with it)
            DWORD until = GetTickCount() + 6000;
            while (IsWindow(box)) {
                if (b)
                    PostMessageW(b, BM_CLICK, 0, 0);
                else
                    PostMessageW(box, WM_COMMAND, (WPARAM)button, 0);
                DWORD again = GetTickCount() + 700;
                while (IsWindow(box) && (int)(again - GetTickCount()) > 0) Sleep(20);
                if ((int)(until - GetTickCount()) <= 0) break;
            }
            if (IsWindow(box)) {
                fprintf(stderr, "vxdriver: the box did not close\n");
                return 1;
            }
        }
        return 0;
    }
    if (cmd == L"clipfiles" || cmd == L"cliptext") {
        UINT format = cmd == L"clipfiles" ? CF_HDROP : CF_UNICODETEXT;
        if (!OpenClipboard(nullptr)) return 1;
        HANDLE g = GetClipboardData(format);
        const BYTE *p = g ? (const BYTE *)GlobalLock(g) : nullptr;
        size_t size = g ? GlobalSize(g) : 0;
        int rc = p ? 0 : 1;
        if (p && format == CF_UNICODETEXT) {
            printf("%s\n", utf8(std::wstring((const wchar_t *)p, wcsnlen((const wchar_t *)p, size / 2))).c_str());
        } else if (p && size >= sizeof(DROPFILES)) {
            const DROPFILES *df = (const DROPFILES *)p;
            printf("%s\n", df->fWide ? "wide" : "narrow");
            for (size_t at = df->pFiles; df->fWide && at + 2 <= size;) {
                const wchar_t *name = (const wchar_t *)(p + at);
                size_t n = wcsnlen(name, (size - at) / 2);
                if (n == 0) break;
                printf("%s\n", utf8(std::wstring(name, n)).c_str());
                at += (n + 1) * 2;
            }
        }
        if (p) GlobalUnlock(g);
        CloseClipboard();
        return rc;
    }
    if (cmd == L"regval") {
        if (argc < 3) return usage();
        std::wstring key = argv[2];
        HKEY root = nullptr;
        if (key.compare(0, 5, L"HKCR\\") == 0)
            root = HKEY_CLASSES_ROOT;
        else if (key.compare(0, 5, L"HKCU\\") == 0)
            root = HKEY_CURRENT_USER;
        else if (key.compare(0, 5, L"HKLM\\") == 0)
            root = HKEY_LOCAL_MACHINE;
        if (!root) return usage();
        HKEY k;
        if (RegOpenKeyExW(root, key.c_str() + 5, 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS) {
            fprintf(stderr, "vxdriver: no such key\n");
            return 1;
        }
        DWORD type = 0, bytes = 0;
        std::vector<BYTE> data;
        LSTATUS r = RegQueryValueExW(k, arg(3), nullptr, &type, nullptr, &bytes);
        if (r == ERROR_SUCCESS) {
            data.resize(bytes + sizeof(wchar_t) * 2);
            r = RegQueryValueExW(k, arg(3), nullptr, &type, data.data(), &bytes);
        }
        RegCloseKey(k);
        if (r != ERROR_SUCCESS) {
            fprintf(stderr, "vxdriver: no such value\n");
            return 1;
        }
        std::wstring text;
        if (type == REG_SZ || type == REG_EXPAND_SZ)
            text.assign((const wchar_t *)data.data(), wcsnlen((const wchar_t *)data.data(), bytes / sizeof(wchar_t)));
        printf("%lu\t%lu\t%s\n", (unsigned long)type, (unsigned long)bytes, utf8(text).c_str());
        return 0;
    }
    if (cmd == L"spawn") {
        if (argc < 4) return usage();
        std::wstring line = L"\"" + std::wstring(argv[2]) + L"\" " + argv[3];
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        if (!CreateProcessW(argv[2], &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 1;
        printf("%lu\n", pi.dwProcessId);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return 0;
    }
    if (cmd == L"hold") {
        if (argc < 4) return usage();
        HANDLE h = CreateFileW(argv[2], GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return 1;
        printf("held\n");
        fflush(stdout);
        Sleep((DWORD)num(3, 1000));
        CloseHandle(h);
        return 0;
    }
    if (cmd == L"window") {
        if (argc < 3) return usage();
        DWORD until = GetTickCount() + (DWORD)num(3, 5000);
        for (;;) {
            HWND h = FindWindowW(argv[2], nullptr);
            if (h && IsWindowVisible(h)) {
                printf("%s\n", utf8(text_of(h)).c_str());
                return 0;
            }
            if ((int)(until - GetTickCount()) <= 0) return 1;
            Sleep(50);
        }
    }
    if (argc < 3) return usage();
    const wchar_t *title = argv[2];
    if (cmd == L"gone") {
        DWORD until = GetTickCount() + (DWORD)num(3, 5000);
        while (FindWindowW(nullptr, title))
            if ((int)(until - GetTickCount()) <= 0)
                return 1;
            else
                Sleep(50);
        return 0;
    }
    if (cmd == L"count") {
        struct Count {
            const wchar_t *title;
            int n;
        } c = {title, 0};
        EnumWindows(
            [](HWND h, LPARAM lp) -> BOOL {
                Count *c = (Count *)lp;
                if (IsWindowVisible(h) && text_of(h) == c->title) c->n++;
                return TRUE;
            },
            (LPARAM)&c);
        printf("%d\n", c.n);
        return 0;
    }
    HWND main = find_main(title, cmd == L"wait" ? (int)num(3, 10000) : 3000);
    if (!main) {
        fprintf(stderr, "vxdriver: no window titled as given\n");
        return 1;
    }
    if (cmd == L"wait") {
        printf("%s\n", utf8(text_of(main)).c_str());
        return 0;
    }
    if (cmd == L"close") {
        PostMessageW(main, WM_CLOSE, 0, 0);
        return 0;
    }
    if (cmd == L"ids") {
        EnumChildWindows(main, list_proc, 0);
        return 0;
    }
    if (cmd == L"winrect") {
        RECT r;
        GetWindowRect(main, &r);
        printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
        return 0;
    }
    if (cmd == L"command") {
        if (argc < 4) return usage();
        PostMessageW(main, WM_COMMAND, (WPARAM)num(3, 0), 0);
        return 0;
    }
    if (cmd == L"post") {
        if (argc < 4) return usage();
        PostMessageW(main, (UINT)num(3, 0), (WPARAM)num(4, 0), (LPARAM)num(5, 0));
        return 0;
    }
    if (cmd == L"timewheel") {
        // like wheel, but sent N times and waited for: prints the mean
        // time one wheel message takes the program, in ms
        if (argc < 6) return usage();
        POINT p = {(LONG)num(4, 0), (LONG)num(5, 0)};
        ClientToScreen(main, &p);
        WPARAM wp = MAKEWPARAM(num(6, 0) ? MK_CONTROL : 0, (short)num(3, 120));
        int n = (int)num(7, 10);
        if (n < 1) n = 1;
        // with a pause: each message is timed alone, drawing included, after
        // the program had that long to itself (a user's pace)
        int gap = (int)num(8, 0);
        LARGE_INTEGER f, a, b;
        QueryPerformanceFrequency(&f);
        double total = 0;
        DWORD_PTR r = 0;
        QueryPerformanceCounter(&a);
        for (int k = 0; k < n; k++) {
            if (gap > 0) {
                Sleep((DWORD)gap);
                QueryPerformanceCounter(&a);
            }
            SendMessageTimeoutW(main, WM_MOUSEWHEEL, wp, MAKELPARAM(p.x, p.y), SMTO_ABORTIFHUNG, 60000, &r);
            if (gap > 0) {
                RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                QueryPerformanceCounter(&b);
                total += (double)(b.QuadPart - a.QuadPart);
            }
        }
        if (gap <= 0) {
            // what the messages invalidated is drawn too
            RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            QueryPerformanceCounter(&b);
            total = (double)(b.QuadPart - a.QuadPart);
        }
        printf("%.1f\n", total * 1000.0 / (double)f.QuadPart / n);
        return 0;
    }
    if (cmd == L"wheel") {
        if (argc < 6) return usage();
        POINT p = {(LONG)num(4, 0), (LONG)num(5, 0)};
        ClientToScreen(main, &p);
        WPARAM wp = MAKEWPARAM(num(6, 0) ? MK_CONTROL : 0, (short)num(3, 120));
        PostMessageW(main, WM_MOUSEWHEEL, wp, MAKELPARAM(p.x, p.y));
        return 0;
    }
    if (cmd == L"input" || cmd == L"type") {
        if (argc < 4) return usage();
        DWORD tid = GetWindowThreadProcessId(main, nullptr);
        AttachThreadInput(GetCurrentThreadId(), tid, TRUE);
        SetForegroundWindow(main);
        AttachThreadInput(GetCurrentThreadId(), tid, FALSE);
        std::vector<INPUT> in;
        auto key = [&](WORD vk, WORD scan, DWORD flags) {
            INPUT i = {};
            i.type = INPUT_KEYBOARD;
            i.ki.wVk = vk;
            i.ki.wScan = scan;
            i.ki.dwFlags = flags;
            in.push_back(i);
        };
        if (cmd == L"type") {
            for (const wchar_t *p = argv[3]; *p; p++) {
                key(0, *p, KEYEVENTF_UNICODE);
                key(0, *p, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
            }
        } else {
            WORD vk = (WORD)num(3, 0);
            long mods = num(4, 0);
            if (mods & 1) key(VK_CONTROL, 0, 0);
            if (mods & 2) key(VK_SHIFT, 0, 0);
            key(vk, 0, 0);
            key(vk, 0, KEYEVENTF_KEYUP);
            if (mods & 2) key(VK_SHIFT, 0, KEYEVENTF_KEYUP);
            if (mods & 1) key(VK_CONTROL, 0, KEYEVENTF_KEYUP);
        }
        UINT sent = SendInput((UINT)in.size(), in.data(), sizeof(INPUT));
        // let the program take them before the next step looks
        Sleep(150);
        DWORD_PTR r = 0;
        SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &r);
        return sent == in.size() ? 0 : 1;
    }
    if (cmd == L"focus") {
        DWORD tid = GetWindowThreadProcessId(main, nullptr);
        GUITHREADINFO gi = {};
        gi.cbSize = sizeof gi;
        HWND f = GetGUIThreadInfo(tid, &gi) ? gi.hwndFocus : nullptr;
        printf("%d\n", f && f != main ? GetDlgCtrlID(f) : 0);
        return 0;
    }
    if (cmd == L"key") {
        if (argc < 4) return usage();
        // keys go to the window that has the focus in the program's thread
        DWORD tid = GetWindowThreadProcessId(main, nullptr);
        GUITHREADINFO gi = {};
        gi.cbSize = sizeof gi;
        HWND to = GetGUIThreadInfo(tid, &gi) && gi.hwndFocus ? gi.hwndFocus : main;
        UINT vk = (UINT)num(3, 0);
        if (num(4, 0)) {
            // the program reads Ctrl through GetKeyState; attach to share its key state
            AttachThreadInput(GetCurrentThreadId(), tid, TRUE);
            BYTE ks[256];
            GetKeyboardState(ks);
            ks[VK_CONTROL] |= 0x80;
            SetKeyboardState(ks);
            SendMessageW(to, WM_KEYDOWN, VK_CONTROL, 1);
            SendMessageW(to, WM_KEYDOWN, vk, 1);
            SendMessageW(to, WM_KEYUP, vk, 0xC0000001);
            ks[VK_CONTROL] &= 0x7F;
            SetKeyboardState(ks);
            SendMessageW(to, WM_KEYUP, VK_CONTROL, 0xC0000001);
            AttachThreadInput(GetCurrentThreadId(), tid, FALSE);
        } else {
            PostMessageW(to, WM_KEYDOWN, vk, 1);
            PostMessageW(to, WM_KEYUP, vk, 0xC0000001);
        }
        return 0;
    }
    if (argc < 4) return usage();
    HWND c = find_ctrl(main, (int)num(3, 0));
    // the program makes the controls around the view when idle: give it a
    // moment before scrolling
    for (int k = 0; !c && k < 30; k++) {
        Sleep(50);
        c = find_ctrl(main, (int)num(3, 0));
    }
    if (!c) c = scroll_to_ctrl(main, (int)num(3, 0));
    if (!c) {
        fprintf(stderr, "vxdriver: no control with that id\n");
        return 1;
    }
    if (cmd == L"setfocus") {
        DWORD tid = GetWindowThreadProcessId(main, nullptr);
        AttachThreadInput(GetCurrentThreadId(), tid, TRUE);
        SetForegroundWindow(main);
        SetFocus(c);
        AttachThreadInput(GetCurrentThreadId(), tid, FALSE);
        return 0;
    }
    if (cmd == L"text") {
        printf("%s\n", utf8(text_of(c)).c_str());
        return 0;
    }
    if (cmd == L"check") {
        DWORD_PTR r = 0;
        SendMessageTimeoutW(c, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &r);
        printf("%d\n", (int)r);
        return 0;
    }
    if (cmd == L"click") {
        // Under Wine a BM_CLICK now and then loses its button press (the
        // capture it takes between press and release goes away on a busy
        // machine), and the click does nothing. A push button's click is its
        // notification to the parent, so that is sent; a radio or check box
        // must change its own state, so it is clicked until the state shows
        // the click (a radio that was ticked stays ticked, as with a user's).
        wchar_t cls[16] = L"";
        GetClassNameW(c, cls, 16);
        LONG type = GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK;
        bool toggles = lstrcmpiW(cls, L"Button") == 0 &&
            (type == BS_AUTORADIOBUTTON || type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE);
        if (!toggles) {
            if (lstrcmpiW(cls, L"Button") == 0)
                PostMessageW(GetParent(c), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), BN_CLICKED), (LPARAM)c);
            else
                PostMessageW(c, BM_CLICK, 0, 0);
            return 0;
        }
        DWORD_PTR before = 0, after = 0, r = 0;
        SendMessageTimeoutW(c, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &before);
        for (int k = 0; k < 4; k++) {
            // a click that opens a box returns only when the box is closed:
            // the time-out leaves it open for the caller
            if (!SendMessageTimeoutW(c, BM_CLICK, 0, 0, SMTO_NORMAL, 3000, &r)) return 0;
            if (!IsWindow(c)) return 0;
            SendMessageTimeoutW(c, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &after);
            if (after != before || (type == BS_AUTORADIOBUTTON && before == BST_CHECKED)) return 0;
        }
        fprintf(stderr, "vxdriver: the click did not change the button\n");
        return 1;
    }
    if (cmd == L"rect") {
        RECT r;
        GetWindowRect(c, &r);
        // relative to the canvas, also for the cell controls on its sheet
        HWND ref = GetParent(c);
        wchar_t cls[32];
        if (ref && GetClassNameW(ref, cls, 32) && wcscmp(cls, L"vextoSheet") == 0) ref = GetParent(ref);
        MapWindowPoints(nullptr, ref, (POINT *)&r, 2);
        printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
        return 0;
    }
    if (cmd == L"settext") {
        if (argc < 5) return usage();
        DWORD_PTR r = 0;
        SendMessageTimeoutW(c, WM_SETTEXT, 0, (LPARAM)argv[4], SMTO_ABORTIFHUNG, 2000, &r);
        return 0;
    }
    return usage();
}

// Every failure says so on stderr: a call that fails without a word is a
// driver process that did not run (the scripts' wrapper tries it again).
int wmain(int argc, wchar_t **argv)
{
    int rc = run(argc, argv);
    if (rc != 0) fprintf(stderr, "vxdriver: %ls ended with %d\n", argc > 1 ? argv[1] : L"", rc);
    return rc;
}
