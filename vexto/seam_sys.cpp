// Real operating-system services shared by both seams: code pages, files,
// folders, environment and process facts. Windows uses the wide API with
// explicit code page 936; elsewhere glibc iconv "CP936" gives the same bytes
// for every standard character.
#include "seam.h"
#include <cstdio>
#include <cstring>
#include <cstdlib>
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#include <dirent.h>
#include <fnmatch.h>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef _WIN32
// Two passes: the first call only measures, the second fills. MB_ERR_INVALID_CHARS makes one
// malformed byte fail the whole text, which returns 0 with *out empty. The GBK bytes D6 D0 give
// the single unit U+4E2D.
int vxs_mb_to_wide(int cp, const char *bytes, size_t len, std::u16string *out)
{
    out->clear();
    // MultiByteToWideChar reports a length of 0 as an error, so an empty text has to succeed here.
    if (len == 0) return 1;
    int n = MultiByteToWideChar((UINT)cp, MB_ERR_INVALID_CHARS, bytes, (int)len, nullptr, 0);
    if (n <= 0) return 0;
    out->resize((size_t)n);
    // The cast holds because wchar_t is a 16-bit UTF-16 unit on Windows, like char16_t.
    MultiByteToWideChar((UINT)cp, MB_ERR_INVALID_CHARS, bytes, (int)len, (wchar_t *)&(*out)[0], n);
    return 1;
}

int vxs_wide_to_mb(int cp, const char16_t *text, size_t len, std::string *out)
{
    out->clear();
    if (len == 0) return 1;
    BOOL bad = FALSE;
    // For CP_UTF8 the system call rejects both WC_NO_BEST_FIT_CHARS and a used-default pointer, so
    // the two are passed only for other code pages. There they keep a character from being swapped
    // for a look-alike.
    DWORD flags = cp == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL *pbad = cp == CP_UTF8 ? nullptr : &bad;
    int n = WideCharToMultiByte((UINT)cp, flags, (const wchar_t *)text, (int)len, nullptr, 0, nullptr, pbad);
    // bad is set when a character has no code in the target page. The text then fails as a whole
    // instead of coming back with substitutes.
    if (n <= 0 || bad) return 0;
    out->resize((size_t)n);
    WideCharToMultiByte((UINT)cp, flags, (const wchar_t *)text, (int)len, &(*out)[0], n, nullptr, nullptr);
    return 1;
}
#else
// Converts the whole input in a single iconv call and returns 1, or 0 with *out empty. Both
// directions of the non-Windows seam go through here.
static int iconv_all(const char *to, const char *from, const char *in, size_t len, std::string *out)
{
    out->clear();
    if (len == 0) return 1;
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1) return 0;
    // Room for the worst case, so one call is enough: an ASCII byte becomes two bytes of UTF-16,
    // and a two-byte unit at most three bytes of UTF-8.
    out->resize(len * 4 + 16);
    char *src = const_cast<char *>(in);
    size_t left = len;
    char *dst = &(*out)[0];
    size_t room = out->size();
    size_t r = iconv(cd, &src, &left, &dst, &room);
    iconv_close(cd);
    // A malformed sequence or one cut off at the end fails the whole text; the partial output is
    // dropped.
    if (r == (size_t)-1 || left != 0) { out->clear(); return 0; }
    // room now counts the unused bytes. Two input bytes get 24 bytes of space; if two are written,
    // room is 22 and the size becomes 2.
    out->resize(out->size() - room);
    return 1;
}

static const char *cp_name(int cp) { return cp == VX_CP_UTF8 ? "UTF-8" : "CP936"; }

int vxs_mb_to_wide(int cp, const char *bytes, size_t len, std::u16string *out)
{
    out->clear();
    std::string tmp;
    if (!iconv_all("UTF-16LE", cp_name(cp), bytes, len, &tmp)) return 0;
    out->resize(tmp.size() / 2);
    // The units are put together low byte first, whatever the host's byte order: 2D 4E becomes
    // 0x4E2D. Without the unsigned casts a byte from 0x80 up would be sign-extended and spoil the
    // other half.
    for (size_t k = 0; k < out->size(); k++)
        (*out)[k] = (char16_t)((unsigned char)tmp[2 * k] | ((unsigned char)tmp[2 * k + 1] << 8));
    return 1;
}

int vxs_wide_to_mb(int cp, const char16_t *text, size_t len, std::string *out)
{
    std::string tmp(len * 2, '\0');
    for (size_t k = 0; k < len; k++) {
        tmp[2 * k] = (char)(text[k] & 0xFF);
        tmp[2 * k + 1] = (char)(text[k] >> 8);
    }
    return iconv_all(cp_name(cp), "UTF-16LE", tmp.data(), tmp.size(), out);
}
#endif

// ---- paths ------------------------------------------------------------------
#ifdef _WIN32
static std::wstring wpath(const char *gbk)
{
    std::u16string w;
    // A path that is not valid GBK comes back empty, which vxs_fopen checks for before opening.
    if (!vxs_mb_to_wide(VX_CP_GBK, gbk, strlen(gbk), &w)) return std::wstring();
    return std::wstring(w.begin(), w.end());
}
static std::string gbk_of(const wchar_t *w)
{
    std::string s;
    vxs_wide_to_mb(VX_CP_GBK, (const char16_t *)w, wcslen(w), &s);
    return s;
}
#else
// The Linux file system speaks UTF-8; backslashes are the program's separators.
static std::string npath(const char *gbk)
{
    std::u16string w;
    std::string s;
    // If either conversion fails, the bytes are used as they came.
    if (!vxs_mb_to_wide(VX_CP_GBK, gbk, strlen(gbk), &w) ||
        !vxs_wide_to_mb(VX_CP_UTF8, w.data(), w.size(), &s))
        s = gbk;
    // Separators are changed only after the conversion: the second byte of a GBK character can be
    // 0x5C, the code of the backslash, while in UTF-8 that byte is always a real backslash.
    for (char &c : s)
        if (c == '\\') c = '/';
    return s;
}
static std::string gbk_of_utf8(const char *u)
{
    std::u16string w;
    std::string s;
    if (!vxs_mb_to_wide(VX_CP_UTF8, u, strlen(u), &w) ||
        !vxs_wide_to_mb(VX_CP_GBK, w.data(), w.size(), &s))
        return u;
    return s;
}
#endif

static int copy_out(const std::string &s, char *buf, int size)
{
    if (!buf || size <= 0) return 0;
    // The terminating zero needs a byte too, so a size of 10 takes at most 9 bytes. A longer text
    // is refused, not cut, and buf stays untouched.
    if ((int)s.size() >= size) return 0;
    memcpy(buf, s.c_str(), s.size() + 1);
    return 1;
}

FILE *vxs_fopen(const char *path, const char *mode)
{
    if (!path || !*path) return nullptr;
#ifdef _WIN32
    std::wstring p = wpath(path);
    if (p.empty()) return nullptr;
    std::wstring m(mode, mode + strlen(mode));
    return _wfopen(p.c_str(), m.c_str());
#else
    return fopen(npath(path).c_str(), mode);
#endif
}

int vxs_remove(const char *path)
{
#ifdef _WIN32
    return DeleteFileW(wpath(path).c_str()) ? 1 : 0;
#else
    return remove(npath(path).c_str()) == 0;
#endif
}

int vxs_replace_file(const char *src, const char *dst)
{
#ifdef _WIN32
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails, as rename does across file
    // systems, so source and target belong in one folder. Write-through returns only once the move
    // has reached the disk.
    return MoveFileExW(wpath(src).c_str(), wpath(dst).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 1 : 0;
#else
    return rename(npath(src).c_str(), npath(dst).c_str()) == 0;
#endif
}

int vxs_copy_file(const char *src, const char *dst)
{
#ifdef _WIN32
    return CopyFileW(wpath(src).c_str(), wpath(dst).c_str(), FALSE) ? 1 : 0;
#else
    FILE *in = fopen(npath(src).c_str(), "rb");
    if (!in) return 0;
    FILE *out = fopen(npath(dst).c_str(), "wb");
    if (!out) { fclose(in); return 0; }
    char buf[65536];
    size_t n;
    int ok = 1;
    while ((n = fread(buf, 1, sizeof buf, in)) > 0)
        if (fwrite(buf, 1, n, out) != n) { ok = 0; break; }
    fclose(in);
    // Buffered bytes may be written only on closing, so a full disk can first show here.
    if (fclose(out) != 0) ok = 0;
    return ok;
#endif
}

int vxs_file_attributes(const char *path)
{
#ifdef _WIN32
    DWORD a = GetFileAttributesW(wpath(path).c_str());
    return a == INVALID_FILE_ATTRIBUTES ? VX_ATTR_MISSING : (int)a;
#else
    struct stat st;
    if (stat(npath(path).c_str(), &st) != 0) return VX_ATTR_MISSING;
    int a = S_ISDIR(st.st_mode) ? VX_ATTR_DIR : 0x80;
    // Asks whether this process may write, so the bit reflects the user's rights, not a stored
    // flag.
    if (access(npath(path).c_str(), W_OK) != 0) a |= VX_ATTR_READONLY;
    return a;
#endif
}

// Returns the number of names, so 0 means either no match or a folder that could not be opened. On
// Windows dir and pattern are joined as they are, so dir must end in a separator.
int vxs_list_dir(const char *dir, const char *pattern, std::vector<std::string> *names)
{
    names->clear();
#ifdef _WIN32
    std::string spec = std::string(dir) + pattern;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(wpath(spec.c_str()).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names->push_back(gbk_of(fd.cFileName));
    } while (FindNextFileW(h, &fd));
    FindClose(h);
#else
    DIR *d = opendir(npath(dir).c_str());
    if (!d) return 0;
    std::string pat = npath(pattern);
    while (struct dirent *e = readdir(d)) {
        if (e->d_name[0] == '.' && (!e->d_name[1] || (e->d_name[1] == '.' && !e->d_name[2]))) continue;
        // Case is ignored as on Windows: "*.vx" also takes "A.VX".
        if (fnmatch(pat.c_str(), e->d_name, FNM_CASEFOLD) != 0) continue;
        std::string full = npath(dir) + "/" + e->d_name;
        struct stat st;
        if (stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        names->push_back(gbk_of_utf8(e->d_name));
    }
    closedir(d);
#endif
    return (int)names->size();
}

int vxs_getenv(const char *name, char *buf, int size)
{
#ifdef _WIN32
    wchar_t tmp[4096];
    DWORD n = GetEnvironmentVariableW(wpath(name).c_str(), tmp, 4096);
    // When the buffer is too small the call returns the size it needs and no usable text.
    if (n == 0 || n >= 4096) return 0;
    return copy_out(gbk_of(tmp), buf, size);
#else
    const char *v = getenv(name);
    if (!v) return 0;
    return copy_out(gbk_of_utf8(v), buf, size);
#endif
}

int vxs_temp_dir(char *buf, int size)
{
#ifdef _WIN32
    wchar_t tmp[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, tmp);
    if (n == 0 || n > MAX_PATH) return 0;
    return copy_out(gbk_of(tmp), buf, size);
#else
    const char *t = getenv("TMPDIR");
    std::string s = gbk_of_utf8(t && *t ? t : "/tmp");
    // GetTempPathW ends its result in a backslash; adding the slash lets callers append a file
    // name on either system.
    if (s.empty() || s.back() != '/') s += '/';
    return copy_out(s, buf, size);
#endif
}

int vxs_program_path(char *buf, int size)
{
#ifdef _WIN32
    wchar_t tmp[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, tmp, MAX_PATH);
    // A path that does not fit is cut and MAX_PATH returned, so that value counts as failure.
    if (n == 0 || n >= MAX_PATH) return 0;
    return copy_out(gbk_of(tmp), buf, size);
#else
    char tmp[4096];
    // readlink writes no terminating zero; one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", tmp, sizeof tmp - 1);
    if (n <= 0) return 0;
    tmp[n] = 0;
    return copy_out(gbk_of_utf8(tmp), buf, size);
#endif
}

unsigned long vxs_process_id()
{
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return (unsigned long)getpid();
#endif
}

// Milliseconds in 32 bits, which wrap to 0 after about 49.7 days. Intervals come out right across
// the wrap when taken as an unsigned difference.
uint32_t vxs_tick_count()
{
#ifdef _WIN32
    return GetTickCount();
#else
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint32_t)(ts.tv_sec * 1000u + ts.tv_nsec / 1000000u);
#endif
}
