#include "steplog.h"
#include "../seam.h"
#include <cstdio>
#include <cstring>

const char *step_log_path()
{
    static char path[300];
    static int done = 0;
    if (done) return path;
    done = 1;
    char prog[260] = "";
    vxs_program_path(prog, sizeof prog);
    const char *slash = strrchr(prog, '\\');
    if (!slash) {
        snprintf(path, sizeof path, "_vexto_step.txt");
    } else {
        int n = (int)(slash - prog) + 1;
        snprintf(path, sizeof path, "%.*s_vexto_step.txt", n, prog);
    }
    return path;
}

void step_log_format(char *buf, int size, int hour, int minute, int second, int ms, unsigned long pid,
                     const char *message)
{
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
    FILE *f = vxs_fopen(step_log_path(), "ab");
    if (!f) return;
    fputs(line, f);
    fclose(f);
}
