/*
 * Splits the start line into the /auto flag and a path; the outputs are cleared first, so an early
 * return leaves no stale value in them.
 */
#include "cmdline.h"
#include <cstring>

int parse_start_cmdline(const char *cmd, int *auto_fill, char *path, int size)
{
    if (auto_fill) *auto_fill = 0;
    if (!path || size <= 0) return 0;
    path[0] = 0;
    if (!cmd) return 0;
    if (strncmp(cmd, "/auto ", 6) == 0) {
        if (auto_fill) *auto_fill = 1;
        cmd += 6;
        if (*cmd == ' ') cmd++;
    }
    size_t n = strlen(cmd);
    if (*cmd == '"') {
        cmd++;
        const char *q = strrchr(cmd, '"'); // a quote is never a GBK trail byte
        n = q ? (size_t)(q - cmd) : strlen(cmd);
    }
    // One byte is kept for the terminating zero: with size 4, "abcdef" becomes "abc".
    if (n > (size_t)size - 1) n = (size_t)size - 1;
    memcpy(path, cmd, n);
    path[n] = 0;
    return path[0] != 0;
}
