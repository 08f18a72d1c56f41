// Real operating-system services for the native builds (tests, vexto-cli):
// code pages, files, folders, environment and process facts. glibc iconv
// "CP936" gives the same bytes as Windows code page 936 for every standard
// character.
#include "../seam.h"
#include "../seam_order.h"
#include "../base/cp_convert.h"
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <iconv.h>
#include <dirent.h>
#include <fnmatch.h>
#include <ctime>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#include <fcntl.h>

// Implements the operating-system services on POSIX calls, with GBK text on the program's side and
// UTF-8 on the system's. Paths coming in pass through npath before a system call, and names and
// folders going out pass through gbk_of_utf8 and mostly copy_out, which refuses a buffer that is
// too small. Both directions rest on the code page functions, which hand a strict iconv conversion
// to the shared lenient routines. Apart from the iconv descriptors kept per thread, the code holds
// no state of its own.
static int iconv_all(const char *to, const char *from, const char *in, size_t len, std::string *out)
{
    out->clear();
    if (len == 0) return 1;
    // one descriptor per direction for the whole process: opening one costs
    // more than converting a path
    struct Cached {
        const char *to, *from;
        iconv_t cd;
    };
    // closed when the thread ends, so leak checkers see every descriptor go
    struct Cache {
        std::vector<Cached> list;
        ~Cache()
        {
            for (const Cached &c : list) iconv_close(c.cd);
        }
    };
    // Each thread has its own list, so no lock is needed and no two threads share a descriptor's
    // conversion state. The entries keep the name pointers, not copies, so callers must pass
    // strings that outlive the thread, such as literals.
    thread_local Cache cache;
    iconv_t cd = (iconv_t)-1;
    for (const Cached &c : cache.list)
        if (!strcmp(c.to, to) && !strcmp(c.from, from)) cd = c.cd;
    if (cd == (iconv_t)-1) {
        cd = iconv_open(to, from);
        if (cd == (iconv_t)-1) return 0;
        cache.list.push_back(Cached{to, from, cd});
    }
    // A conversion that failed earlier may have left the descriptor in the middle of a sequence.
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    // Ample for each pair of encodings used here: one input byte becomes at most two bytes of
    // UTF-16, and two bytes of UTF-16 at most three of UTF-8. The unused rest is cut off at the
    // end.
    out->resize(len * 4 + 16);
    char *src = const_cast<char *>(in);
    size_t left = len;
    char *dst = &(*out)[0];
    size_t room = out->size();
    size_t r = iconv(cd, &src, &left, &dst, &room);
    // All or nothing: an invalid or incomplete sequence clears the output, so no half-converted
    // text gets out.
    if (r == (size_t)-1 || left != 0) {
        out->clear();
        return 0;
    }
    out->resize(out->size() - room);
    return 1;
}

static const char *cp_name(int cp) { return cp == VX_CP_UTF8 ? "UTF-8" : "CP936"; }

static int strict_mb_to_wide(int cp, const char *bytes, size_t len, std::u16string *out)
{
    out->clear();
    std::string tmp;
    // Naming the byte order keeps iconv from putting a byte-order mark in front of the text.
    if (!iconv_all("UTF-16LE", cp_name(cp), bytes, len, &tmp)) return 0;
    out->resize(tmp.size() / 2);
    // Joined by hand, so the result does not depend on the machine's byte order: 2D 4E becomes
    // 0x4E2D. The unsigned casts stop bytes from 0x80 up from being sign-extended into the other
    // half.
    for (size_t k = 0; k < out->size(); k++)
        (*out)[k] = (char16_t)((unsigned char)tmp[2 * k] | ((unsigned char)tmp[2 * k + 1] << 8));
    return 1;
}

static int strict_wide_to_mb(int cp, const char16_t *text, size_t len, std::string *out)
{
    std::string tmp(len * 2, '\0');
    for (size_t k = 0; k < len; k++) {
        tmp[2 * k] = (char)(text[k] & 0xFF);
        tmp[2 * k + 1] = (char)(text[k] >> 8);
    }
    return iconv_all(cp_name(cp), "UTF-16LE", tmp.data(), tmp.size(), out);
}

int vxs_mb_to_wide(int cp, const char *bytes, size_t len, std::u16string *out)
{
    return vx_mb_to_wide_lenient(cp, bytes, len, out, strict_mb_to_wide);
}

int vxs_wide_to_mb(int cp, const char16_t *text, size_t len, std::string *out)
{
    return vx_wide_to_mb_lenient(cp, text, len, out, strict_wide_to_mb);
}

// ---- paths ------------------------------------------------------------------
// The Linux file system speaks UTF-8; backslashes are the program's separators.
static std::string npath(const char *gbk)
{
    std::u16string w;
    std::string s;
    // A path that does not convert exactly is used with its bytes unchanged, as a replacement
    // character would name a different file.
    if (!vxs_mb_to_wide(VX_CP_GBK, gbk, strlen(gbk), &w) || !vxs_wide_to_mb(VX_CP_UTF8, w.data(), w.size(), &s))
        s = gbk;
    // Done after the conversion because the second byte of a GBK character can be 0x5C, the
    // backslash. In UTF-8 that value is always a real backslash.
    for (char &c : s)
        if (c == '\\') c = '/';
    return s;
}
// Falls back to the unchanged bytes when either step had to replace something, so a name outside
// GBK comes back as its UTF-8 bytes.
static std::string gbk_of_utf8(const char *u)
{
    std::u16string w;
    std::string s;
    if (!vxs_mb_to_wide(VX_CP_UTF8, u, strlen(u), &w) || !vxs_wide_to_mb(VX_CP_GBK, w.data(), w.size(), &s)) return u;
    return s;
}

// Copies the whole text with its closing zero or nothing: "abc" needs size 4, and with size 3 the
// result is 0 and buf stays untouched.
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
    return fopen(npath(path).c_str(), mode);
}

int vxs_remove(const char *path) { return remove(npath(path).c_str()) == 0; }

// rename swaps the name in one step, but only within one file system, so src has to be on the same
// one as dst.
int vxs_replace_file(const char *src, const char *dst) { return rename(npath(src).c_str(), npath(dst).c_str()) == 0; }

// The order matters: fflush hands the stream's buffer to the kernel, and only then can fsync force
// those bytes to the disk.
int vxs_flush_file(FILE *f) { return f && fflush(f) == 0 && fsync(fileno(f)) == 0; }

int vxs_copy_file(const char *src, const char *dst)
{
    FILE *in = fopen(npath(src).c_str(), "rb");
    if (!in) return 0;
    FILE *out = fopen(npath(dst).c_str(), "wb");
    if (!out) {
        fclose(in);
        return 0;
    }
    char buf[65536];
    size_t n;
    int ok = 1;
    while ((n = fread(buf, 1, sizeof buf, in)) > 0)
        if (fwrite(buf, 1, n, out) != n) {
            ok = 0;
            break;
        }
    fclose(in);
    // The last buffered bytes are written on closing, so a full disk may show only here.
    if (fclose(out) != 0) ok = 0;
    return ok;
}

// Unix time 0 becomes 116444736000000000, and nanoseconds are cut to whole steps: 250 ns count as
// 2. On failure neither output is written.
int vxs_file_stat(const char *path, uint64_t *size, uint64_t *write_time)
{
    struct stat st;
    if (!path || !*path || stat(npath(path).c_str(), &st) != 0) return 0;
    *size = (uint64_t)st.st_size;
    // FILETIME units: 100 ns since 1601-01-01
    *write_time = ((uint64_t)st.st_mtim.tv_sec + 11644473600ull) * 10000000ull + (uint64_t)st.st_mtim.tv_nsec / 100u;
    return 1;
}

int vxs_append_file(const char *path, const void *data, size_t len)
{
    if (!path || !*path) return 0;
    int fd = open(npath(path).c_str(), O_WRONLY | O_APPEND | O_CREAT, 0666);
    if (fd < 0) return 0;
    // O_APPEND moves to the end of the file as part of the write itself. A short write is reported
    // as failure and not continued, since a second write could land behind another process's line.
    // With len 0 the file is just created if missing.
    ssize_t n = len ? write(fd, data, len) : 0;
    int ok = n == (ssize_t)len;
    if (close(fd) != 0) ok = 0;
    return ok;
}

int vxs_file_attributes(const char *path)
{
    struct stat st;
    if (stat(npath(path).c_str(), &st) != 0) return VX_ATTR_MISSING;
    int a = S_ISDIR(st.st_mode) ? VX_ATTR_DIR : 0x80;
    // Asks whether this process may write, so the answer depends on the user running it and not
    // only on the file's mode bits.
    if (access(npath(path).c_str(), W_OK) != 0) a |= VX_ATTR_READONLY;
    return a;
}

int vxs_list_dir(const char *dir, const char *pattern, std::vector<std::string> *names)
{
    names->clear();
    DIR *d = opendir(npath(dir).c_str());
    if (!d) return 0;
    std::string pat = npath(pattern);
    while (struct dirent *e = readdir(d)) {
        if (e->d_name[0] == '.' && (!e->d_name[1] || (e->d_name[1] == '.' && !e->d_name[2]))) continue;
        // Both sides are UTF-8 here, as the pattern went through npath. Case is ignored, so "*.vx"
        // also finds "A.VX".
        if (fnmatch(pat.c_str(), e->d_name, FNM_CASEFOLD) != 0) continue;
        std::string full = npath(dir) + "/" + e->d_name;
        struct stat st;
        // stat follows links, so a link to a folder is skipped as well. An entry whose stat fails,
        // such as a broken link, stays in the list.
        if (stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        names->push_back(gbk_of_utf8(e->d_name));
    }
    closedir(d);
    vx_sort_listing(names);
    return (int)names->size();
}

int vxs_getenv(const char *name, char *buf, int size)
{
    const char *v = getenv(name);
    if (!v) return 0;
    return copy_out(gbk_of_utf8(v), buf, size);
}

int vxs_temp_dir(char *buf, int size)
{
    const char *t = getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    std::string s = gbk_of_utf8(t && *t ? t : "/tmp");
    if (s.empty() || s.back() != '/') s += '/';
    return copy_out(s, buf, size);
}

int vxs_program_path(char *buf, int size)
{
    char tmp[4096];
    // readlink writes no closing zero; the byte held back leaves room for the one set below.
    ssize_t n = readlink("/proc/self/exe", tmp, sizeof tmp - 1);
    if (n <= 0) return 0;
    tmp[n] = 0;
    return copy_out(gbk_of_utf8(tmp), buf, size);
}

unsigned long vxs_process_id() { return (unsigned long)getpid(); }

// Milliseconds on a clock that setting the system time does not move. The value wraps to 0 after
// about 49.7 days, so compare two ticks by unsigned subtraction.
uint32_t vxs_tick_count()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint32_t)(ts.tv_sec * 1000u + ts.tv_nsec / 1000000u);
}

void vxs_sleep_ms(int ms)
{
    // 1500 ms splits into 1 s and 500,000,000 ns, as nanosleep accepts less than a full second in
    // its second field.
    struct timespec ts = {ms / 1000, (long)(ms % 1000) * 1000000L};
    if (ms > 0) nanosleep(&ts, nullptr);
}

// ---- files the finder and the start screen need --------------------------------
FILE *vxs_fopen_shared_read(const char *path)
{
    if (!path || !*path) return nullptr;
    return fopen(npath(path).c_str(), "rb");
}

FILE *vxs_fcreate_new(const char *path)
{
    if (!path || !*path) return nullptr;
    // O_EXCL makes the test and the creation one step, so of two processes trying the same name
    // only one succeeds.
    int fd = open(npath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return nullptr;
    FILE *f = fdopen(fd, "wb");
    // Once fdopen succeeds the stream owns the descriptor and fclose closes it; until then it must
    // be closed here.
    if (!f) close(fd);
    return f;
}

int vxs_full_path(const char *path, char *buf, int size)
{
    if (!path || !*path) return 0;
    std::string p = npath(path);
    // Only puts the current folder in front: from /srv, "a\b.csv" gives "/srv/a/b.csv". Parts such
    // as ".." and links are left as they are, and the file need not exist.
    if (p[0] != '/') {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd)) return 0;
        p = std::string(cwd) + "/" + p;
    }
    return copy_out(gbk_of_utf8(p.c_str()), buf, size);
}

int vxs_current_dir(char *buf, int size)
{
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return 0;
    return copy_out(gbk_of_utf8(cwd), buf, size);
}

int vxs_set_current_dir(const char *dir) { return dir && *dir && chdir(npath(dir).c_str()) == 0; }

// $XDG_CONFIG_HOME/vexto/, else ~/.config/vexto/
int vxs_app_data_dir(char *buf, int size)
{
    const char *x = getenv("XDG_CONFIG_HOME");
    const char *home = getenv("HOME");
    std::string d;
    if (x && *x)
        d = x;
    else if (home && *home)
        d = std::string(home) + "/.config";
    else
        return 0;
    // The results are ignored because mkdir also fails when the folder is already there; the stat
    // below decides. The environment's bytes are used directly as a system path and converted only
    // for the caller.
    mkdir(d.c_str(), 0755);
    d += "/vexto";
    mkdir(d.c_str(), 0755);
    struct stat st;
    if (stat(d.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
    d += "/";
    return copy_out(gbk_of_utf8(d.c_str()), buf, size);
}

// struct tm counts years from 1900 and months from 0, hence the two additions; the weekday is
// passed on with 0 for Sunday.
int vxs_file_mtime(const char *path, VxTime *t)
{
    struct stat st;
    if (!path || stat(npath(path).c_str(), &st) != 0) return 0;
    struct tm lt;
    if (!localtime_r(&st.st_mtime, &lt)) return 0;
    *t = VxTime{lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec, lt.tm_wday};
    return 1;
}
