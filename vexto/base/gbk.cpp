/*
 * Steps through GBK text from its start, because a trail byte can equal an ASCII letter or a
 * backslash and cannot be told apart on its own. gbk_char_len sets the step for searching, cutting
 * and copying, and the path splitting relies on those searches. Conversions go through the seam,
 * with UTF-16 between GBK and UTF-8.
 */
#include "gbk.h"
#include "../seam.h"
#include <cstring>

int gbk_lead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
int gbk_trail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

size_t gbk_char_len(const char *s, size_t left)
{
    if (!s || left == 0) return 0;
    const unsigned char *p = (const unsigned char *)s;
    // A lead byte without a valid trail counts as one byte, so loops over damaged text still
    // advance.
    return left >= 2 && gbk_lead(p[0]) && gbk_trail(p[1]) ? 2 : 1;
}

const char *gbk_find_byte(const char *s, char ch)
{
    if (!s) return nullptr;
    size_t left = strlen(s);
    for (size_t k = 0; k < left;) {
        // Tested only where a character starts: in 81 5C 5C a search for the backslash (5C)
        // returns index 2, not 1.
        if (s[k] == ch) return s + k;
        k += gbk_char_len(s + k, left - k);
    }
    return nullptr;
}

const char *gbk_rfind_byte(const char *s, char ch)
{
    if (!s) return nullptr;
    const char *hit = nullptr;
    size_t left = strlen(s);
    for (size_t k = 0; k < left;) {
        if (s[k] == ch) hit = s + k;
        k += gbk_char_len(s + k, left - k);
    }
    return hit;
}

size_t gbk_cut_len(const char *s, size_t len, size_t max_bytes)
{
    if (!s) return 0;
    size_t k = 0;
    while (k < len) {
        size_t n = gbk_char_len(s + k, len - k);
        // Never splits a pair: two double-byte characters with max_bytes 3 give 2.
        if (k + n > max_bytes) break;
        k += n;
    }
    return k;
}

size_t gbk_copy(char *dst, size_t size, const char *src)
{
    if (!dst || size == 0) return 0;
    // One byte is kept for the terminator, so the result can be shorter than src.
    size_t n = src ? gbk_cut_len(src, strlen(src), size - 1) : 0;
    if (n) memcpy(dst, src, n);
    dst[n] = 0;
    return n;
}

std::string gbk_folder(const char *path)
{
    if (!path) return std::string();
    const char *a = gbk_rfind_byte(path, '\\'), *b = gbk_rfind_byte(path, '/');
    // The later separator wins when both kinds occur: C:\a/b gives C:\a/.
    const char *cut = a > b ? a : b;
    return cut ? std::string(path, (size_t)(cut - path) + 1) : std::string();
}

const char *gbk_base_name(const char *path)
{
    if (!path) return "";
    const char *a = gbk_rfind_byte(path, '\\'), *b = gbk_rfind_byte(path, '/');
    const char *cut = a > b ? a : b;
    return cut ? cut + 1 : path;
}

// the seam's conversions already give one stand-in per bad piece
std::u16string gbk_to_wide(const char *s, size_t len)
{
    std::u16string out;
    if (s && len) vxs_mb_to_wide(VX_CP_GBK, s, len, &out);
    return out;
}

std::u16string gbk_to_wide(const std::string &s) { return gbk_to_wide(s.data(), s.size()); }

std::string wide_to_gbk(const char16_t *w, size_t len)
{
    std::string out;
    if (w && len) vxs_wide_to_mb(VX_CP_GBK, w, len, &out);
    return out;
}

std::string wide_to_gbk(const std::u16string &w) { return wide_to_gbk(w.data(), w.size()); }

std::string gbk_to_utf8(const char *s)
{
    std::string out;
    if (!s) return out;
    std::u16string w = gbk_to_wide(s, strlen(s));
    vxs_wide_to_mb(VX_CP_UTF8, w.data(), w.size(), &out);
    return out;
}

int gbk_path_is_absolute(const char *p)
{
    if (!p) return 0;
    bool letter = (p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z');
    // A drive without a separator, as in C:x, is still relative to that drive's current folder.
    if (letter && p[1] == ':' && (p[2] == '\\' || p[2] == '/')) return 1;
    return (p[0] == '\\' && p[1] == '\\') || (p[0] == '/' && p[1] == '/');
}
