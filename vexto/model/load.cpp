#include "load.h"
#include "../base/gbk.h"
#include "cellparse.h"
#include "family.h"
#include "formfile.h"
#include "model.h"
#include <cstdio>
#include <cstring>

static int s_error = FL_OK;

int form_load_error() { return s_error; }

void dir_of_path(const char *path, char *buf, int size)
{
    if (size <= 0) return;
    buf[0] = 0;
    if (!path) return;
    const char *last = gbk_rfind_byte(path, '\\');
    size_t len = strlen(path), n = last ? (size_t)(last - path) + 1 : len;
    n = gbk_cut_len(path, len, n < (size_t)size - 1 ? n : (size_t)size - 1);
    memcpy(buf, path, n);
    buf[n] = 0;
}

int form_load(const char *path)
{
    s_error = FL_OPEN;
    if (!path || !*path) return 0;
    snprintf(filename, sizeof filename, "%s", path);
    dir_of_path(path, directory, sizeof directory);
    FILE *f = vxs_fopen(path, "rb");
    if (!f) return 0;
    int c = fgetc(f);
    fclose(f);
    if (c == EOF) {
        s_error = FL_EMPTY;
        return 0;
    }
    int is = form_file_is_vx(path);
    if (is < 0) {
        s_error = FL_READ;
        return 0;
    }
    file_type = is;
    windows_initial();
    if (!getwin(path)) {
        s_error = FL_LOAD;
        return 0;
    }
    assign_families();
    group_increased();
    fileNoutput_initial(pwd);
    s_error = FL_OK;
    return 1;
}
