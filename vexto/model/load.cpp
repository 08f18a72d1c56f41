/*
 * Opens a form or table file by path and remembers why it failed. form_load tests that the file
 * opens and has a first byte, then form_read picks the format and runs the set-up steps in order.
 * s_error describes the last form_load only; calling form_read directly leaves it alone.
 */
#include "load.h"
#include "../base/gbk.h"
#include "cellparse.h"
#include "family.h"
#include "formfile.h"
#include "model.h"
#include "table.h"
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
    // "a\b.vx" gives "a\". The limit of size - 1 leaves room for the final zero.
    n = gbk_cut_len(path, len, n < (size_t)size - 1 ? n : (size_t)size - 1);
    memcpy(buf, path, n);
    buf[n] = 0;
}

int form_load(const char *path)
{
    // Set in advance, so the early returns below report it unless they find a more exact reason.
    s_error = FL_OPEN;
    if (!path || !*path) return 0;
    snprintf(filename, sizeof filename, "%s", path);
    dir_of_path(path, directory, sizeof directory);
    FILE *f = vxs_fopen(path, "rb");
    if (!f) {
        if (vxs_file_attributes(path) == VX_ATTR_MISSING) s_error = FL_MISSING;
        return 0;
    }
    int c = fgetc(f);
    fclose(f);
    if (c == EOF) {
        s_error = FL_EMPTY;
        return 0;
    }
    s_error = form_read(path, nullptr);
    return s_error == FL_OK;
}

int form_read(const char *path, void (*step)(const char *what))
{
    int is = form_file_is_vx(path);
    if (is < 0) return FL_READ;
    file_type = is == 1 ? 1 : 0;
    // Defaults must come before getwin, because the header then overwrites them.
    windows_initial();
    if (step) step("boot:init");
    int got = getwin(path);
    if (step) step(got ? "boot:getwin 1" : "boot:getwin 0");
    if (!got) return !file_type && table_refused() ? FL_NOT_TABLE : FL_LOAD;
    assign_families();
    // Group numbers must be final before fileNoutput_initial ranks them into export columns.
    group_increased();
    fileNoutput_initial(pwd);
    return FL_OK;
}

int form_load_message(int error, const char *path, char *text, int size, const char **caption)
{
    const char *fmt = nullptr;
    switch (error) {
    case FL_MISSING:
        fmt = "找不到文件：%s";
        *caption = "找不到文件";
        break;
    case FL_LOAD:
        fmt = "文件已损坏，无法打开：%s";
        *caption = "文件已损坏";
        break;
    case FL_NOT_TABLE:
        fmt = "不是 vexto 表单或 CSV 表格：%s，请在表格程序里另存为 CSV";
        *caption = "无法打开";
        break;
    // Other errors leave text and *caption untouched.
    default: return 0;
    }
    snprintf(text, (size_t)size, fmt, path ? path : "");
    return 1;
}
