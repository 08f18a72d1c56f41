// The one behaviour of the code-page conversions on every platform, shared
// by both implementations of vxs_mb_to_wide / vxs_wide_to_mb: the whole text
// is tried strictly first; when that fails, character by character, so a
// byte or pair the code page lacks becomes one U+FFFD and a character it
// lacks one '?' (U+FFFD in UTF-8), and everything else still converts.
#pragma once
#include "../seam.h"
#include "gbk.h"
#include <string>

// bytes of the character at s[0] in code page cp (1 for a damaged one)
static inline size_t vx_cp_char_len(int cp, const char *s, size_t left)
{
    if (cp != VX_CP_UTF8) return gbk_char_len(s, left);
    unsigned char c = (unsigned char)s[0];
    size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 1;
    if (c >= 0xF5 || n > left) return 1;
    for (size_t k = 1; k < n; k++)
        if (((unsigned char)s[k] & 0xC0) != 0x80) return 1;
    return n;
}

// strict(cp, bytes, len, out) converts the whole text or returns 0
template <class Strict>
static int vx_mb_to_wide_lenient(int cp, const char *bytes, size_t len, std::u16string *out, Strict strict)
{
    out->clear();
    if (len == 0 || !bytes) return 1;
    if (strict(cp, bytes, len, out)) return 1;
    out->clear();
    std::u16string piece;
    for (size_t k = 0; k < len;) {
        size_t n = vx_cp_char_len(cp, bytes + k, len - k);
        if ((unsigned char)bytes[k] < 0x80)
            *out += (char16_t)(unsigned char)bytes[k];
        else if (strict(cp, bytes + k, n, &piece) && !piece.empty())
            *out += piece;
        else
            *out += u'\xFFFD';
        k += n;
    }
    return 0;
}

template <class Strict>
static int vx_wide_to_mb_lenient(int cp, const char16_t *text, size_t len, std::string *out, Strict strict)
{
    out->clear();
    if (len == 0 || !text) return 1;
    if (strict(cp, text, len, out)) return 1;
    out->clear();
    std::string piece;
    for (size_t k = 0; k < len;) {
        // a surrogate pair is one character
        size_t n =
            text[k] >= 0xD800 && text[k] <= 0xDBFF && k + 1 < len && text[k + 1] >= 0xDC00 && text[k + 1] <= 0xDFFF ? 2
                                                                                                                    : 1;
        if (text[k] < 0x80)
            *out += (char)text[k];
        else if (strict(cp, text + k, n, &piece) && !piece.empty())
            *out += piece;
        else
            *out += cp == VX_CP_UTF8 ? "\xEF\xBF\xBD" : "?";
        k += n;
    }
    return 0;
}
