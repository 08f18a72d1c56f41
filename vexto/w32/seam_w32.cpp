// The Win32 side of the seam: windows, controls, fonts, boxes, dialogs,
// clock, processes, clipboard and registry. Every text crosses the wide API;
// the program's narrow texts are GBK and are converted with code page 936
// explicitly, so Chinese shows whatever the system's display language is.
#include "../seam.h"
#include "childproc.h"
#include "sheet_w32.h"
#include "../doc/view.h"
#include "../doc/steplog.h"
#include "../base/gbk.h"
#include "../base/droplist.h"
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>
#include <cstring>
#include <string>

// ---- text conversion -----------------------------------------------------------
// Control texts never vanish because of one odd byte or character: the GBK
// module gives one stand-in for it and converts the rest.
static std::wstring wide_of(const char *gbk)
{
    // A null text counts as an empty one. The units are copied one for one, which holds because
    // wchar_t has 16 bits on Windows, the same as char16_t.
    std::u16string w = gbk ? gbk_to_wide(gbk, strlen(gbk)) : std::u16string();
    return std::wstring(w.begin(), w.end());
}

// The length is explicit, so w needs no terminating zero; the cast relies on wchar_t being 16 bits
// wide.
static std::string gbk_of(const wchar_t *w, size_t len) { return wide_to_gbk((const char16_t *)w, len); }
static std::string gbk_of(const wchar_t *w) { return gbk_of(w, wcslen(w)); }

// copies s into buf, cut before a character that does not fit
static int copy_text_cut(const std::string &s, char *buf, int size)
{
    if (!buf || size <= 0) return 0;
    // One byte is kept back for the terminator. With size 4 there is room for 3 bytes, so a text
    // of two 2-byte hanzi is cut to the first one and n is 2, not 3.
    size_t n = gbk_cut_len(s.data(), s.size(), (size_t)size - 1);
    memcpy(buf, s.data(), n);
    buf[n] = 0;
    return (int)n;
}

// The all-or-nothing counterpart of copy_text_cut, for paths and registry values, where a
// shortened text would mean something else. The terminator must fit too: 10 bytes of text need a
// size of 11. On 0 the buffer is left as it was.
static int copy_whole(const std::string &s, char *buf, int size)
{
    if (!buf || size <= 0 || (int)s.size() >= size) return 0;
    memcpy(buf, s.c_str(), s.size() + 1);
    return 1;
}

static HWND H(vx_hwnd w) { return (HWND)w; }

// ---- windows and controls --------------------------------------------------
int vxs_is_window(vx_hwnd w) { return w && IsWindow(H(w)) ? 1 : 0; }
// The cell controls live on the canvas' sheet; callers know the canvas only.
vx_hwnd vxs_child_by_id(vx_hwnd parent, int id)
{
    if (!parent) return nullptr;
    if (HWND sheet = sheet_of(H(parent)))
        if (HWND c = GetDlgItem(sheet, id)) return c;
    // Reached when the parent has no sheet, and also when the sheet has no control of that id, so
    // windows placed directly on the canvas are found too.
    return GetDlgItem(H(parent), id);
}

// Hides the sheet from callers: for a control on it the answer is the canvas, the same handle that
// was given to vxs_create_control.
vx_hwnd vxs_parent(vx_hwnd w)
{
    if (!w) return nullptr;
    HWND p = GetParent(H(w));
    HWND canvas = sheet_canvas(p);
    return canvas ? canvas : p;
}
int vxs_ctrl_id(vx_hwnd w) { return w ? GetDlgCtrlID(H(w)) : 0; }

int vxs_class_name(vx_hwnd w, char *buf, int size)
{
    if (!buf || size <= 0) return 0;
    // Emptied before anything can fail, so the caller finds a terminated string even when the
    // result is 0.
    buf[0] = 0;
    wchar_t cls[256];
    int n = w ? GetClassNameW(H(w), cls, 256) : 0;
    if (n <= 0) return 0;
    return copy_text_cut(gbk_of(cls, (size_t)n), buf, size);
}

// Windows gives one process at most 10,000 windows (and Wine's server dies
// at about 32,700 in all). A huge form stops getting controls a little below
// that, so message boxes and dialogs can still be made afterwards.
enum { VX_WINDOW_BUDGET = 9800 };
// vxs_destroy does not lower this count, so it drifts upward as controls come and go, until
// live_windows sets it afresh.
static int s_windows = 0; // made here; recounted when the budget is reached
// Zero means that no recount has happened yet, which lets the first one through without a wait.
static DWORD s_counted = 0; // tick of the last recount
static int s_limit_logged = 0;

// lp points to the int being counted up; returning TRUE keeps the enumeration going.
static BOOL CALLBACK count_proc(HWND, LPARAM lp)
{
    ++*(int *)lp;
    return TRUE;
}

// the process's windows: exact on Windows; Wine lacks the figure, so the
// main window's descendants are counted there (slow: a server call each)
static int live_windows(HWND any)
{
    int n = (int)GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    if (n > 0) return n;
    HWND root = GetAncestor(any, GA_ROOT);
    // Starts at 1 for the main window itself, since EnumChildWindows reports descendants but not
    // the window it starts from.
    n = 1;
    if (root) EnumChildWindows(root, count_proc, (LPARAM)&n);
    return n;
}

// x and y are canvas coordinates. When the parent is a canvas with a sheet, the control becomes a
// child of the sheet and its place is converted. The result is null when the window budget is used
// up or Windows refuses the window.
vx_hwnd vxs_create_control(vx_hwnd parent, const char *cls, const char *text, unsigned style, unsigned exstyle, int x,
                           int y, int w, int h, int id)
{
    if (s_windows >= VX_WINDOW_BUDGET) {
        // controls destroyed since are not seen here: count again, but not
        // for every refused control of one huge form
        DWORD now = GetTickCount();
        // At most one recount in about two seconds: after one at tick 10000, a call at 11500 is
        // refused on the old figure, while one at 12001 counts again. The unsigned difference
        // stays right when the tick counter wraps to zero.
        if (!s_counted || now - s_counted > 2000) {
            s_windows = live_windows(H(parent));
            // The clock is read again because the count itself may be slow; the pause runs from
            // its end.
            s_counted = GetTickCount();
        }
        // Tested a second time because the recount may have brought the figure back under the
        // budget.
        if (s_windows >= VX_WINDOW_BUDGET) {
            if (!s_limit_logged) step_log("ctl:window_limit");
            s_limit_logged = 1;
            return nullptr;
        }
    }
    std::wstring c = wide_of(cls), t = wide_of(text);
    HWND owner = H(parent);
    int at_x = x, at_y = y;
    HWND sheet = sheet_of(owner);
    if (sheet) {
        // No control is passed since none exists yet, so x and y come back as the true place on
        // the sheet, with nothing parked.
        sheet_from_canvas(owner, nullptr, &x, &y);
        at_x = x;
        at_y = y;
        // at_x and at_y may turn into the parking place while x and y keep the true one. A control
        // meant for (100, 40000) on the sheet is created at (0, -32000), and sheet_made then
        // records (100, 40000).
        sheet_park_point(&at_x, &at_y);
        owner = sheet;
    }
    // For a child window the menu argument carries the control id; the cast through intptr_t
    // widens it to pointer size.
    HWND made = CreateWindowExW(exstyle, c.c_str(), t.c_str(), style, at_x, at_y, w, h, owner, (HMENU)(intptr_t)id,
                                GetModuleHandleW(nullptr), nullptr);
    // The record of parked places is keyed by window handle, so it can be made only once the
    // window exists.
    if (made && sheet) sheet_made(made, x, y);
    if (made) s_windows++;
    return made;
}

void vxs_destroy(vx_hwnd w)
{
    if (!w || !IsWindow(H(w))) return;
    // Windows may give the same handle value to a later window, which would then inherit the
    // parked place of this one.
    sheet_forget(H(w));
    DestroyWindow(H(w));
}

vx_hwnd vxs_focus() { return GetFocus(); }

int vxs_get_text(vx_hwnd w, char *buf, int size)
{
    if (!buf || size <= 0) return 0;
    buf[0] = 0;
    if (!w) return 0;
    // This length is an upper estimate and may exceed the real text; the count returned by
    // GetWindowTextW below is the one used.
    int n = GetWindowTextLengthW(H(w));
    if (n <= 0) return 0;
    std::wstring t((size_t)n + 1, L'\0');
    n = GetWindowTextW(H(w), &t[0], n + 1);
    return copy_text_cut(gbk_of(t.c_str(), (size_t)(n > 0 ? n : 0)), buf, size);
}

int vxs_set_text(vx_hwnd w, const char *text)
{
    if (!w) return 0;
    return SetWindowTextW(H(w), wide_of(text).c_str()) ? 1 : 0;
}

// The third state of a three-state box, BST_INDETERMINATE, counts as not checked.
int vxs_get_check(vx_hwnd w) { return w && SendMessageW(H(w), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0; }

void vxs_set_check(vx_hwnd w, int checked)
{
    if (w) SendMessageW(H(w), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

unsigned vxs_get_style(vx_hwnd w) { return w ? (unsigned)GetWindowLongPtrW(H(w), GWL_STYLE) : 0; }
void vxs_set_style(vx_hwnd w, unsigned style)
{
    if (w) SetWindowLongPtrW(H(w), GWL_STYLE, (LONG_PTR)style);
}

void vxs_move(vx_hwnd w, int x, int y, int cx, int cy)
{
    if (!w) return;
    // Callers speak in canvas coordinates, while a control on the sheet needs sheet coordinates.
    // With the base point at 0 and the form scrolled down by 500, canvas y 100 becomes 100 - (0 -
    // 500) = 600. Passing the control lets a place out of reach be parked, or an old parking
    // record be dropped.
    if (HWND canvas = sheet_canvas(GetParent(H(w)))) sheet_from_canvas(canvas, H(w), &x, &y);
    SetWindowPos(H(w), nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void vxs_place_after(vx_hwnd w, vx_hwnd after)
{
    if (!w) return;
    // Changes the Z order alone, which is also the order in which vxs_children lists siblings. A
    // null predecessor puts w first. Nothing is redrawn, so a batch of these calls needs a repaint
    // afterwards.
    SetWindowPos(H(w), after ? H(after) : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// The caller owns the font and releases it with vxs_font_free once no control uses it; setting it
// on a control does not pass ownership. A negative height asks for a character height, a positive
// one for a cell height.
void *vxs_font_create(const char *face, int height)
{
    // The fallback name goes through the GBK conversion as well, so the bytes of this literal must
    // be GBK in the built program.
    std::wstring f = wide_of(face && *face ? face : "宋体");
    // GB2312 charset: when the face is missing the system picks a font that
    // has the hanzi instead of a Western one
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, f.c_str());
}

void vxs_font_free(void *font)
{
    if (font) DeleteObject((HFONT)font);
}

void vxs_set_font(vx_hwnd w, void *font)
{
    if (w) SendMessageW(H(w), WM_SETFONT, (WPARAM)font, TRUE);
}

// Switched off before a batch of changes and on again after it. Switching it on does not bring
// back what was missed, so vxs_redraw_all should follow.
void vxs_set_redraw(vx_hwnd w, int on)
{
    if (w) SendMessageW(H(w), WM_SETREDRAW, on ? TRUE : FALSE, 0);
}

void vxs_redraw_all(vx_hwnd w)
{
    // RDW_ALLCHILDREN reaches the sheet and the controls on it, RDW_FRAME the borders and scroll
    // bars. The areas are only marked here; the painting comes with later paint messages.
    if (w) RedrawWindow(H(w), nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void vxs_set_title(vx_hwnd w, const char *text) { vxs_set_text(w, text); }

// The rectangle is in screen coordinates, with right and bottom just outside the window; on 0 it
// is left untouched.
int vxs_window_rect(vx_hwnd w, int rect[4])
{
    RECT r;
    if (!w || !GetWindowRect(H(w), &r)) return 0;
    rect[0] = r.left;
    rect[1] = r.top;
    rect[2] = r.right;
    rect[3] = r.bottom;
    return 1;
}

int vxs_is_minimized(vx_hwnd w) { return w && IsIconic(H(w)) ? 1 : 0; }

int vxs_client_size(vx_hwnd w, int *cx, int *cy)
{
    RECT r;
    if (!w || !GetClientRect(H(w), &r)) return 0;
    *cx = r.right - r.left;
    *cy = r.bottom - r.top;
    return 1;
}

int vxs_scroll_pos(vx_hwnd w, int bar, int *pos)
{
    SCROLLINFO si = {sizeof si, SIF_POS, 0, 0, 0, 0, 0};
    // A window without that scroll bar makes the call fail, and pos then keeps the caller's value.
    if (!w || !GetScrollInfo(H(w), bar == VX_SB_VERT ? SB_VERT : SB_HORZ, &si)) return 0;
    *pos = si.nPos;
    return 1;
}

void vxs_set_scroll(vx_hwnd w, int bar, int min, int max, int page, int pos)
{
    if (!w) return;
    // A negative page would become a huge number as a UINT, so it is taken as 0.
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, min, max, (UINT)(page < 0 ? 0 : page), pos, 0};
    // Windows cuts the position to max - page + 1: for a range of 0 to 999 and a page of 200 the
    // last position is 800, even when 900 is asked for.
    SetScrollInfo(H(w), bar == VX_SB_VERT ? SB_VERT : SB_HORZ, &si, TRUE);
    // the scroll position may have been cut to the new range
    if (hwndCanvas && GetParent((HWND)hwndCanvas) == H(w)) sheet_follow_scroll((HWND)hwndCanvas);
}

// Returns before the message is handled, so anything lparam points to must still be alive at that
// later time.
void vxs_post(vx_hwnd w, unsigned msg, uintptr_t wparam, intptr_t lparam)
{
    PostMessageW(H(w), msg, (WPARAM)wparam, (LPARAM)lparam);
}

void vxs_work_area(int rect[4])
{
    RECT r;
    // If the work area cannot be had, the whole primary screen is used, taskbar included.
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) {
        r.left = r.top = 0;
        r.right = GetSystemMetrics(SM_CXSCREEN);
        r.bottom = GetSystemMetrics(SM_CYSCREEN);
    }
    rect[0] = r.left;
    rect[1] = r.top;
    rect[2] = r.right;
    rect[3] = r.bottom;
}

void vxs_subclass_children(vx_hwnd canvas)
{
    if (!canvas) return;
    HWND sheet = sheet_of(H(canvas));
    // Unlike vxs_children this visits all descendants, so the inner windows of combo boxes reach
    // EnumSubclassChild too. With a sheet, windows placed directly on the canvas are not visited.
    EnumChildWindows(sheet ? sheet : H(canvas), EnumSubclassChild, 0);
}

void vxs_invalidate(vx_hwnd w, int erase)
{
    // For the canvas this marks the sheet that covers it; another window is marked itself.
    if (w) sheet_invalidate(H(w), nullptr, erase ? TRUE : FALSE);
}

// ---- user interaction ------------------------------------------------------
int vxs_msgbox(vx_hwnd owner, const char *text, const char *caption, unsigned flags)
{
    std::wstring t = wide_of(text), c = wide_of(caption);
    return MessageBoxW(H(owner), t.c_str(), c.c_str(), flags);
}

// a Win32 filter ("name\0pattern\0...\0\0") in GBK to wide, keeping the NULs
static std::wstring wide_filter(const char *filter)
{
    std::wstring out;
    if (!filter) return out;
    // Goes from string to string until it meets an empty one. For "Text\0*.txt\0\0" the first step
    // is 4 + 1 bytes, to the pattern, the next 5 + 1, to the final zero, where it stops.
    for (const char *p = filter; *p; p += strlen(p) + 1) {
        out += wide_of(p);
        out.push_back(L'\0');
    }
    // The extra zero that ends the list; without it the dialog would read on past the last
    // pattern.
    out.push_back(L'\0');
    return out;
}

int vxs_file_dialog(vx_hwnd owner, int save, const char *filter, const char *defext, char *path, int size)
{
    if (!path || size <= 0) return 0;
    std::wstring f = wide_filter(filter), ext = wide_of(defext);
    // the caller's path is the proposed name; a folder part becomes the start folder
    wchar_t file[MAX_PATH * 4] = {0};
    std::wstring init = wide_of(path);
    // The buffer holds 1040 units, so up to 1039 fit with the terminator. A longer proposal is
    // dropped and the dialog opens without a name.
    if (init.size() < MAX_PATH * 4) wcscpy(file, init.c_str());
    OPENFILENAMEW of = {};
    of.lStructSize = sizeof of;
    of.hwndOwner = H(owner);
    of.lpstrFilter = f.empty() ? nullptr : f.c_str();
    of.nFilterIndex = 1;
    of.lpstrFile = file;
    of.nMaxFile = MAX_PATH * 4;
    of.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    of.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    BOOL ok = save ? GetSaveFileNameW(&of) : GetOpenFileNameW(&of);
    if (!ok) return 0;
    // A result of 0 stands both for a cancelled dialog and for a chosen path too long for the
    // buffer; in both cases path still holds the proposed name.
    return copy_whole(gbk_of(file), path, size);
}

int vxs_folder_dialog(vx_hwnd owner, const char *title, char *path, int size)
{
    if (!path || size <= 0) return 0;
    // The new dialog style needs COM on this thread. A thread that already has it in the same mode
    // also reports success, and that success must be balanced too.
    HRESULT co = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring t = wide_of(title);
    wchar_t chosen[MAX_PATH] = {0};
    BROWSEINFOW bi = {};
    bi.hwndOwner = H(owner);
    bi.pszDisplayName = chosen;
    bi.lpszTitle = t.c_str();
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    int ok = 0;
    if (LPITEMIDLIST pidl = SHBrowseForFolderW(&bi)) {
        // Fails for a shell item that has no place in the file system.
        if (SHGetPathFromIDListW(pidl, chosen)) ok = copy_whole(gbk_of(chosen), path, size);
        // The item list returned by the shell belongs to the caller.
        CoTaskMemFree(pidl);
    }
    // After a failed CoInitializeEx, for instance on a thread set up in another mode, this call
    // would undo somebody else's initialisation.
    if (SUCCEEDED(co)) CoUninitialize();
    return ok;
}

// ---- clock and processes -----------------------------------------------------
void vxs_local_time(VxTime *t)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    *t = VxTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wDayOfWeek};
}

int vxs_start_process(const char *cmdline, const char *dir)
{
    std::wstring c = wide_of(cmdline);
    if (c.empty()) return 0;
    c.push_back(L'\0'); // CreateProcessW may write into its command line
    // Without a folder the new process starts in the current folder of this one.
    std::wstring d = dir && *dir ? wide_of(dir) : std::wstring();
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi = {};
    // With no separate program name, Windows takes it from the start of the command line, so a
    // program path with spaces should be in quotes.
    if (!CreateProcessW(nullptr, &c[0], nullptr, nullptr, FALSE, 0, nullptr, d.empty() ? nullptr : d.c_str(), &si, &pi))
        return 0;
    // Closing the handles does not end the new process; it lets go of them here, since nobody
    // waits for it. The result 1 tells that it started, not how it ended.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 1;
}

int vxs_shell_open(const char *target)
{
    std::wstring t = wide_of(target);
    if (t.empty()) return 0;
    // ShellExecuteW returns a number dressed as a handle: above 32 is success, the rest are error
    // codes.
    return (intptr_t)ShellExecuteW(nullptr, L"open", t.c_str(), nullptr, nullptr, SW_SHOWNORMAL) > 32;
}

// ---- clipboard ------------------------------------------------------------------
// another program may hold the clipboard for a moment
static int open_clipboard()
{
    // Ten tries with 20 ms after each: the caller is blocked for about 200 ms before this gives
    // up.
    for (int k = 0; k < 10; k++) {
        if (OpenClipboard(nullptr)) return 1;
        Sleep(20);
    }
    return 0;
}

// Builds the memory block first and opens the clipboard only when it is ready, so other programs
// are locked out briefly. Each failure before the hand-over frees the block here.
static int clipboard_put(UINT format, const void *data, size_t bytes)
{
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!g) return 0;
    void *p = GlobalLock(g);
    if (!p) {
        GlobalFree(g);
        return 0;
    }
    memcpy(p, data, bytes);
    GlobalUnlock(g);
    if (!open_clipboard()) {
        GlobalFree(g);
        return 0;
    }
    EmptyClipboard();
    int ok = SetClipboardData(format, g) != nullptr;
    // Once SetClipboardData succeeds the block belongs to the system and must not be freed here;
    // only a refused one is still ours.
    if (!ok) GlobalFree(g);
    CloseClipboard();
    return ok;
}

int vxs_clipboard_set_text(const std::u16string &text)
{
    std::u16string t = text;
    // The format marks its end by a zero, which must be counted in the size: "ab" is passed as 3
    // units, 6 bytes.
    t.push_back(u'\0');
    return clipboard_put(CF_UNICODETEXT, t.data(), t.size() * sizeof(char16_t));
}

int vxs_clipboard_get_text(std::u16string *text)
{
    text->clear();
    // The format is asked for first, as that needs no open clipboard and spares the retries when
    // there is no text.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !open_clipboard()) return 0;
    int ok = 0;
    if (HANDLE g = GetClipboardData(CF_UNICODETEXT)) {
        if (const char16_t *p = (const char16_t *)GlobalLock(g)) {
            // The block may be larger than its text, or come from another program without a
            // terminator, so the search ends at the first zero or at the block's end.
            size_t max = GlobalSize(g) / sizeof(char16_t), n = 0;
            while (n < max && p[n]) n++;
            text->assign(p, n);
            // An empty text is reported like no text at all.
            ok = !text->empty();
            GlobalUnlock(g);
        }
    }
    CloseClipboard();
    return ok;
}

int vxs_clipboard_set_files(const std::vector<std::string> &paths)
{
    std::string block = drop_files_block(paths);
    // Leaves before clipboard_put empties the clipboard, so its present content survives.
    if (block.empty()) return 0;
    return clipboard_put(CF_HDROP, block.data(), block.size());
}

// ---- registry ---------------------------------------------------------------------
static HKEY root_key(int root)
{
    // A root other than the two named ones falls back to the current user's key.
    return root == VX_HKCR ? HKEY_CLASSES_ROOT : root == VX_HKLM ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

int vxs_reg_read(int root, const char *key, const char *value, char *buf, int size)
{
    if (!buf || size <= 0) return 0;
    buf[0] = 0;
    HKEY k;
    if (RegOpenKeyExW(root_key(root), wide_of(key).c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return 0;
    std::wstring v = wide_of(value);
    DWORD type = 0, bytes = 0;
    int ok = 0;
    if (RegQueryValueExW(k, v.c_str(), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS) {
        // Two zero units are added because a stored string need not end in a zero and its byte
        // count may be odd: 7 bytes give 3 + 2 = 5 units, room for the odd byte and a terminator.
        std::wstring data(bytes / sizeof(wchar_t) + 2, L'\0');
        // bytes still holds the size from the first query. If the value has grown in between, this
        // call fails and the result is 0.
        if (RegQueryValueExW(k, v.c_str(), nullptr, &type, (BYTE *)&data[0], &bytes) == ERROR_SUCCESS) {
            // A REG_EXPAND_SZ text is handed over as stored, with its %NAME% parts not replaced.
            if (type == REG_SZ || type == REG_EXPAND_SZ)
                ok = copy_whole(gbk_of(data.c_str()), buf, size);
            else if (type == REG_DWORD)
                ok = copy_whole(std::to_string(*(const DWORD *)data.data()), buf, size);
        }
    }
    RegCloseKey(k);
    return ok;
}

int vxs_reg_write(int root, const char *key, const char *value, const char *data, int is_dword)
{
    HKEY k;
    // Opens the key if it exists and creates it, along with missing parents, if not.
    if (RegCreateKeyExW(root_key(root), wide_of(key).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) !=
        ERROR_SUCCESS)
        return 0;
    std::wstring v = wide_of(value);
    LONG r;
    if (is_dword) {
        // Base 0 lets the prefix decide: "31" and "0x1F" both give 31, while "010" is octal and
        // gives 8. Text that is no number gives 0.
        DWORD d = (DWORD)strtoul(data ? data : "0", nullptr, 0);
        r = RegSetValueExW(k, v.c_str(), 0, REG_DWORD, (const BYTE *)&d, sizeof d);
    } else {
        std::wstring w = wide_of(data);
        // The size is in bytes and includes the terminator: "ab" takes (2 + 1) * 2 = 6.
        r = RegSetValueExW(k, v.c_str(), 0, REG_SZ, (const BYTE *)w.c_str(), (DWORD)((w.size() + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(k);
    return r == ERROR_SUCCESS;
}

// Fills t as vxs_local_time does and returns the milliseconds of the same clock reading, so the
// two cannot fall in different seconds.
int vxs_local_time_ms(VxTime *t)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    *t = VxTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wDayOfWeek};
    return st.wMilliseconds;
}

int vxs_system_dir(char *buf, int size)
{
    wchar_t tmp[MAX_PATH];
    UINT n = GetSystemDirectoryW(tmp, MAX_PATH);
    // A result of MAX_PATH or more is the size that would be needed, and tmp then holds no path.
    if (n == 0 || n >= MAX_PATH) return 0;
    while (n > 0 && tmp[n - 1] == L'\\') tmp[--n] = 0;
    return copy_whole(gbk_of(tmp, n), buf, size);
}

// ---- Simple MAPI --------------------------------------------------------------
// The Simple MAPI records, declared here in both flavours (the wide one is
// MAPISendMailW of Windows 8 and later); the layouts are those of mapi.h.
namespace {
// S is the text pointer type, char * or wchar_t *. The mail library reads these records as raw
// memory, so the order and types of the fields must stay as they are.
template <class S> struct MapiFile {
    ULONG ulReserved, flFlags, nPosition;
    S lpszPathName, lpszFileName;
    void *lpFileType;
};
template <class S> struct MapiMsg {
    ULONG ulReserved;
    S lpszSubject, lpszNoteText, lpszMessageType, lpszDateReceived, lpszConversationID;
    ULONG flFlags;
    void *lpOriginator;
    ULONG nRecipCount;
    void *lpRecips;
    ULONG nFileCount;
    MapiFile<S> *lpFiles;
};
typedef ULONG(WINAPI *SendMailFn)(ULONG_PTR, ULONG_PTR, void *, ULONG, ULONG);
enum { MAPI_FLAGS = 0x1 | 0x8 }; // MAPI_LOGON_UI | MAPI_DIALOG
} // namespace

// The strings come in as non-const references because the records hold writable pointers. Each
// must already contain its terminating zero, which also makes element 0 exist for an empty text.
// The records live on the stack, for the length of the call.
template <class S, class T> static ULONG mapi_send(SendMailFn fn, vx_hwnd parent, T &subject, T &body, T &path, T &name)
{
    MapiFile<S> file = {};
    file.nPosition = (ULONG)-1; // not placed in the text
    file.lpszPathName = &path[0];
    file.lpszFileName = &name[0];
    MapiMsg<S> msg = {};
    msg.lpszSubject = &subject[0];
    msg.lpszNoteText = &body[0];
    msg.nFileCount = 1;
    msg.lpFiles = &file;
    // Session 0 leaves the logon to MAPI. No recipient is filled in, so the user names one in the
    // mail dialog.
    return fn(0, (ULONG_PTR)parent, &msg, MAPI_FLAGS, 0);
}

static std::string acp_of(const char *gbk)
{
    std::wstring w = wide_of(gbk);
    // The first pass only measures, the second fills. The terminator is not part of the count, so
    // the caller adds its own; characters the system's code page lacks become its default
    // character.
    int n = WideCharToMultiByte(CP_ACP, 0, w.c_str(), (int)w.size(), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? (size_t)n : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, w.c_str(), (int)w.size(), &out[0], n, nullptr, nullptr);
    return out;
}

// Returns the MAPI result code, 0 for success, or -1 when the library or both of its entry points
// cannot be found.
int vxs_mapi_send_mail(vx_hwnd parent, const char *subject, const char *body, const char *path, const char *name)
{
    HMODULE lib = LoadLibraryW(L"mapi32.dll");
    if (!lib) return -1;
    long result = -1;
    // the wide entry keeps Chinese names whole on any display language
    if (SendMailFn w = (SendMailFn)(void *)GetProcAddress(lib, "MAPISendMailW")) {
        std::wstring s = wide_of(subject), b = wide_of(body), p = wide_of(path), n = wide_of(name);
        s.push_back(0), b.push_back(0), p.push_back(0), n.push_back(0);
        result = (long)mapi_send<wchar_t *>(w, parent, s, b, p, n);
    } else if (SendMailFn a = (SendMailFn)(void *)GetProcAddress(lib, "MAPISendMail")) {
        // The narrow entry expects the system's code page, which need not be GBK, hence the detour
        // over wide text.
        std::string s = acp_of(subject), b = acp_of(body), p = acp_of(path), n = acp_of(name);
        s.push_back(0), b.push_back(0), p.push_back(0), n.push_back(0);
        result = (long)mapi_send<char *>(a, parent, s, b, p, n);
    }
    // The entry points taken from the library are no longer valid after this, so it comes after
    // the call has returned.
    FreeLibrary(lib);
    return (int)result;
}
