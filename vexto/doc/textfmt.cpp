/*
 * Adds today's date to a text and replaces characters Windows forbids in file names, both in the
 * caller's own buffer.
 */
#include "textfmt.h"
#include "../base/gbk.h"
#include "../seam.h"
#include <cstdio>
#include <cstring>

char *FormatDateTime(char *buf, int size)
{
    if (!buf || size <= 0) return buf;
    VxTime t;
    vxs_local_time(&t);
    // Searches at most size - 1 bytes for the end; an unterminated buf is cut there.
    size_t used = strnlen(buf, (size_t)size - 1);
    buf[used] = 0;
    snprintf(buf + used, (size_t)size - used, "%d-%d-%d", t.year, t.month, t.day);
    return buf;
}

char *removespacial(char *text)
{
    if (!text) return text;
    // a trail byte that looks like '\\' or '|' is part of its character
    size_t len = strlen(text);
    for (size_t k = 0; k < len;) {
        size_t n = gbk_char_len(text + k, len - k);
        if (n == 1 && strchr("\\/:*?><\"| ", text[k])) text[k] = '-';
        k += n;
    }
    return text;
}
