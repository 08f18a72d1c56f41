#include "textfmt.h"
#include "../seam.h"
#include <cstdio>
#include <cstring>

char *FormatDateTime(char *buf, int size)
{
    if (!buf || size <= 0) return buf;
    VxTime t;
    vxs_local_time(&t);
    size_t used = strnlen(buf, (size_t)size - 1);
    buf[used] = 0;
    snprintf(buf + used, (size_t)size - used, "%d-%d-%d", t.year, t.month, t.day);
    return buf;
}

char *removespacial(char *text)
{
    if (!text) return text;
    for (unsigned char *p = (unsigned char *)text; *p; p++) {
        if (*p >= 0x81 && *p <= 0xFE && p[1]) {
            p++;
            continue;
        }
        if (strchr("\\/:*?><\"| ", *p)) *p = '-';
    }
    return text;
}
