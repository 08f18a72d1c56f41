/*
 * Stamps a message with local time and process id and appends it to a file whose path is worked
 * out on first use. Logging is best effort: without a path or an opened file the line is dropped
 * silently.
 */
#include "steplog.h"
#include "../seam.h"
#include "ownfile.h"
#include <cstdio>
#include <cstring>

const char *step_log_path()
{
    static char path[300];
    static int done = 0;
    if (done) return path;
    done = 1;
    if (!own_file_path("_vexto_step.txt", path, sizeof path)) path[0] = 0;
    return path;
}

void step_log_format(char *buf, int size, int hour, int minute, int second, int ms, unsigned long pid,
                     const char *message)
{
    // 9:05:03 and 7 ms give "09:05:03.007"; a null message still gives a stamped line.
    snprintf(buf, (size_t)size, "%02d:%02d:%02d.%03d [pid %lu] %s\r\n", hour, minute, second, ms, pid,
             message ? message : "");
}

// Opened and closed per line so that two running instances can share the file.
void step_log(const char *message)
{
    VxTime t;
    int ms = vxs_local_time_ms(&t);
    char line[1024];
    step_log_format(line, sizeof line, t.hour, t.minute, t.second, ms, vxs_process_id(), message);
    const char *path = step_log_path();
    if (!*path) return;
    FILE *f = vxs_fopen(path, "ab");
    if (!f) return;
    fputs(line, f);
    fclose(f);
}
