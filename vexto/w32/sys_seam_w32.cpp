// Real operating-system services of both Windows seams (the program's and
// the in-memory one of the tests and vexto-cli): code pages, files, folders,
// environment and process facts, through the wide API with explicit code
// page 936.
#include "../seam.h"
#include "../seam_order.h"
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include "../base/cp_convert.h"

// Measures first, then converts into a buffer of exactly that size. Malformed bytes fail the
// measuring pass, so a 0 result leaves out empty. Empty input is answered beforehand because the
// Windows call treats a length of 0 as an error.
static int strict_mb_to_wide(int cp, const char *bytes, size_t len, std::u16string *out)
{
    out->clear();
    if (len == 0) return 1;
    int n = MultiByteToWideChar((UINT)cp, MB_ERR_INVALID_CHARS, bytes, (int)len, nullptr, 0);
    if (n <= 0) return 0;
    out->resize((size_t)n);
    MultiByteToWideChar((UINT)cp, MB_ERR_INVALID_CHARS, bytes, (int)len, (wchar_t *)&(*out)[0], n);
    return 1;
}

static int strict_wide_to_mb(int cp, const char16_t *text, size_t len, std::string *out)
{
    out->clear();
    if (len == 0) return 1;
    BOOL bad = FALSE;
    // Windows accepts only the invalid-character flag for UTF-8 and insists on a null used-default
    // pointer there. Other code pages report a character they lack through bad, and the
    // no-best-fit flag keeps a look-alike from being substituted without setting it.
    DWORD flags = cp == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL *pbad = cp == CP_UTF8 ? nullptr : &bad;
    int n = WideCharToMultiByte((UINT)cp, flags, (const wchar_t *)text, (int)len, nullptr, 0, nullptr, pbad);
    if (n <= 0 || bad) return 0;
    out->resize((size_t)n);
    WideCharToMultiByte((UINT)cp, flags, (const wchar_t *)text, (int)len, &(*out)[0], n, nullptr, nullptr);
    return 1;
}

// The strict converter is handed over as a callback, so the handling of input it rejects lives in
// the shared lenient routine and not here.
int vxs_mb_to_wide(int cp, const char *bytes, size_t len, std::u16string *out)
{
    return vx_mb_to_wide_lenient(cp, bytes, len, out, strict_mb_to_wide);
}

int vxs_wide_to_mb(int cp, const char16_t *text, size_t len, std::string *out)
{
    return vx_wide_to_mb_lenient(cp, text, len, out, strict_wide_to_mb);
}

// ---- paths ------------------------------------------------------------------
static std::wstring wpath(const char *gbk)
{
    // A failed conversion and an empty path both come back as an empty string, which several
    // callers test before opening anything.
    std::u16string w;
    if (!vxs_mb_to_wide(VX_CP_GBK, gbk, strlen(gbk), &w)) return std::wstring();
    return std::wstring(w.begin(), w.end());
}
static std::string gbk_of(const wchar_t *w)
{
    std::string s;
    vxs_wide_to_mb(VX_CP_GBK, (const char16_t *)w, wcslen(w), &s);
    return s;
}

// All or nothing: the text must fit with its terminator, otherwise buf stays untouched. With size
// 8, seven bytes fit and eight return 0. The count is in GBK bytes, not characters.
static int copy_out(const std::string &s, char *buf, int size)
{
    if (!buf || size <= 0) return 0;
    if ((int)s.size() >= size) return 0;
    memcpy(buf, s.c_str(), s.size() + 1);
    return 1;
}

FILE *vxs_fopen(const char *path, const char *mode)
{
    if (!path || !*path) return nullptr;
    std::wstring p = wpath(path);
    if (p.empty()) return nullptr;
    std::wstring m(mode, mode + strlen(mode));
    return _wfopen(p.c_str(), m.c_str());
}

int vxs_remove(const char *path) { return DeleteFileW(wpath(path).c_str()) ? 1 : 0; }

int vxs_replace_file(const char *src, const char *dst)
{
    // Without the copy-allowed flag the move fails across volumes instead of turning into a copy.
    // Write-through holds the return until the move has reached the disk.
    return MoveFileExW(wpath(src).c_str(), wpath(dst).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 1
                                                                                                                   : 0;
}

int vxs_flush_file(FILE *f)
{
    // The order matters: fflush hands the C runtime's buffer to the system, and only then can
    // FlushFileBuffers push those bytes to the disk.
    if (!f || fflush(f) != 0) return 0;
    HANDLE h = (HANDLE)_get_osfhandle(_fileno(f));
    return h != INVALID_HANDLE_VALUE && FlushFileBuffers(h) ? 1 : 0;
}

int vxs_copy_file(const char *src, const char *dst)
{
    return CopyFileW(wpath(src).c_str(), wpath(dst).c_str(), FALSE) ? 1 : 0;
}

// On failure neither output is written. The time is the raw 64-bit FILETIME, in 100-nanosecond
// units of UTC.
int vxs_file_stat(const char *path, uint64_t *size, uint64_t *write_time)
{
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!path || !*path || !GetFileAttributesExW(wpath(path).c_str(), GetFileExInfoStandard, &d)) return 0;
    *size = ((uint64_t)d.nFileSizeHigh << 32) | d.nFileSizeLow;
    *write_time = ((uint64_t)d.ftLastWriteTime.dwHighDateTime << 32) | d.ftLastWriteTime.dwLowDateTime;
    return 1;
}

int vxs_append_file(const char *path, const void *data, size_t len)
{
    if (!path || !*path || len > 0x7FFFFFFF) return 0;
    // append access puts each write at the end of the file at that moment;
    // the lock on a byte far past any end makes the appenders of all
    // processes take turns, also where appending is a seek and a write
    HANDLE h = CreateFileW(wpath(path).c_str(), FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    OVERLAPPED at = {};
    // Together the two halves give offset 0x7FFFFFFFFFFFFFFE, and one byte is locked there.
    // Windows allows locking a range beyond the end of a file, and the file does not grow from it.
    at.Offset = 0xFFFFFFFEu;
    at.OffsetHigh = 0x7FFFFFFFu;
    // Waits until the current holder lets go, since no fail-immediately flag is given. If locking
    // fails, the write still goes ahead and the unlock is skipped.
    BOOL locked = LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at);
    DWORD done = 0;
    // A zero length writes nothing yet succeeds, and the open has already created the file if it
    // was absent. A short write counts as failure.
    BOOL ok = len == 0 || (WriteFile(h, data, (DWORD)len, &done, nullptr) && done == (DWORD)len);
    if (locked) UnlockFileEx(h, 0, 1, 0, &at);
    if (!CloseHandle(h)) ok = FALSE;
    return ok ? 1 : 0;
}

int vxs_file_attributes(const char *path)
{
    DWORD a = GetFileAttributesW(wpath(path).c_str());
    return a == INVALID_FILE_ATTRIBUTES ? VX_ATTR_MISSING : (int)a;
}

int vxs_list_dir(const char *dir, const char *pattern, std::vector<std::string> *names)
{
    names->clear();
    // The parts are joined without a separator, so dir must bring its own trailing one.
    std::string spec = std::string(dir) + pattern;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(wpath(spec.c_str()).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        // Skipping folders also drops the "." and ".." entries.
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names->push_back(gbk_of(fd.cFileName));
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    vx_sort_listing(names);
    return (int)names->size();
}

int vxs_getenv(const char *name, char *buf, int size)
{
    wchar_t tmp[4096];
    DWORD n = GetEnvironmentVariableW(wpath(name).c_str(), tmp, 4096);
    // On success n excludes the terminator; for a value too long it is the size needed, hence at
    // least 4096. A variable set to nothing also gives 0 and so reads as unset.
    if (n == 0 || n >= 4096) return 0;
    return copy_out(gbk_of(tmp), buf, size);
}

int vxs_temp_dir(char *buf, int size)
{
    wchar_t tmp[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, tmp);
    if (n == 0 || n > MAX_PATH) return 0;
    return copy_out(gbk_of(tmp), buf, size);
}

int vxs_program_path(char *buf, int size)
{
    wchar_t tmp[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, tmp, MAX_PATH);
    // A path that does not fit is cut short and n equals the buffer size, so this test rejects
    // truncated paths.
    if (n == 0 || n >= MAX_PATH) return 0;
    return copy_out(gbk_of(tmp), buf, size);
}

unsigned long vxs_process_id() { return GetCurrentProcessId(); }

uint32_t vxs_tick_count() { return GetTickCount(); }

// A negative value must not reach the cast: -1 would become INFINITE and never wake.
void vxs_sleep_ms(int ms) { Sleep(ms > 0 ? (DWORD)ms : 0); }

// ---- files the finder and the start screen need --------------------------------
static FILE *file_of_handle(HANDLE h, int flags, const char *mode)
{
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    // From here the descriptor owns the handle. Before that a failure closes the handle itself;
    // afterwards _close releases both.
    int fd = _open_osfhandle((intptr_t)h, flags);
    if (fd < 0) {
        CloseHandle(h);
        return nullptr;
    }
    FILE *f = _fdopen(fd, mode);
    if (!f) _close(fd);
    return f;
}

FILE *vxs_fopen_shared_read(const char *path)
{
    std::wstring p = wpath(path);
    if (p.empty()) return nullptr;
    // Sharing read, write and delete lets others go on writing, renaming or deleting the file
    // while it is read here.
    HANDLE h = CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file_of_handle(h, _O_RDONLY | _O_BINARY, "rb");
}

FILE *vxs_fcreate_new(const char *path)
{
    std::wstring p = wpath(path);
    if (p.empty()) return nullptr;
    // CREATE_NEW fails when the file exists, so creation doubles as an atomic existence test.
    // Share mode 0 keeps other openers out until the stream is closed.
    HANDLE h = CreateFileW(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file_of_handle(h, _O_WRONLY | _O_BINARY, "wb");
}

int vxs_full_path(const char *path, char *buf, int size)
{
    std::wstring p = wpath(path);
    if (p.empty()) return 0;
    wchar_t tmp[MAX_PATH];
    DWORD n = GetFullPathNameW(p.c_str(), MAX_PATH, tmp, nullptr);
    if (n == 0 || n >= MAX_PATH) return 0;
    return copy_out(gbk_of(tmp), buf, size);
}

int vxs_current_dir(char *buf, int size)
{
    wchar_t tmp[MAX_PATH];
    DWORD n = GetCurrentDirectoryW(MAX_PATH, tmp);
    if (n == 0 || n >= MAX_PATH) return 0;
    return copy_out(gbk_of(tmp), buf, size);
}

int vxs_set_current_dir(const char *dir) { return dir && *dir && SetCurrentDirectoryW(wpath(dir).c_str()); }

int vxs_app_data_dir(char *buf, int size)
{
    wchar_t tmp[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"APPDATA", tmp, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return 0;
    std::wstring d = std::wstring(tmp) + L"\\vexto";
    // The result is ignored because an existing folder also makes this fail. The attribute check
    // below decides, and it turns down a plain file of that name.
    CreateDirectoryW(d.c_str(), nullptr);
    DWORD a = GetFileAttributesW(d.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) return 0;
    // The trailing separator lets a file name be appended directly.
    d += L"\\";
    return copy_out(gbk_of(d.c_str()), buf, size);
}

int vxs_file_mtime(const char *path, VxTime *t)
{
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!path || !GetFileAttributesExW(wpath(path).c_str(), GetFileExInfoStandard, &d)) return 0;
    FILETIME local;
    SYSTEMTIME st;
    // The stamp is UTC, so it is shifted to local time before being split into calendar fields.
    if (!FileTimeToLocalFileTime(&d.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &st)) return 0;
    *t = VxTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wDayOfWeek};
    return 1;
}
