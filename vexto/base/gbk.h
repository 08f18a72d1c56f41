// GBK (code page 936) text: the one place that knows where a character
// starts and ends. A double-byte character is a lead byte 0x81..0xFE and a
// trail byte 0x40..0xFE other than 0x7F; an ASCII byte inside a character
// (a trail of 0x5C '\\' or 0x7C '|') is never a separator.
#pragma once
#include <cstddef>
#include <string>

int gbk_lead(unsigned char c);
int gbk_trail(unsigned char c);
// bytes of the character at s[0] with `left` bytes remaining (1 or 2; 0 at
// the end). A lead byte without a valid trail counts as one byte.
size_t gbk_char_len(const char *s, size_t left);
// the first / last occurrence of an ASCII byte outside double-byte
// characters, or null
const char *gbk_find_byte(const char *s, char ch);
const char *gbk_rfind_byte(const char *s, char ch);
// the longest prefix of s (`len` bytes) of at most max_bytes that ends on a
// character boundary
size_t gbk_cut_len(const char *s, size_t len, size_t max_bytes);
// copies src into dst (size bytes with the NUL), cut at a character
// boundary; returns the bytes copied
size_t gbk_copy(char *dst, size_t size, const char *src);
// the folder of a path with its trailing backslash ("" without one), and
// the name after the last backslash or slash
std::string gbk_folder(const char *path);
const char *gbk_base_name(const char *path);
// a path from a drive (C:\...) or a share (\\server\...), not one relative to
// the current folder
int gbk_path_is_absolute(const char *path);
// GBK <-> UTF-16. A byte or pair that is not GBK costs only itself (U+FFFD),
// a character GBK lacks becomes "?"; the rest always converts.
std::u16string gbk_to_wide(const char *s, size_t len);
std::u16string gbk_to_wide(const std::string &s);
std::string wide_to_gbk(const char16_t *w, size_t len);
std::string wide_to_gbk(const std::u16string &w);
// UTF-8 of a GBK text (for JSON and exports), by the same rules
std::string gbk_to_utf8(const char *s);
