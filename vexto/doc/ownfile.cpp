/*
 * Picks the folder for the program's own files and builds paths in it. own_dir() searches on its
 * first call, testing the program's folder by creating a file there, and keeps the answer in
 * static storage, which own_dir_use() can replace.
 */
#include "ownfile.h"
#include "../base/limits.h"
#include "../base/gbk.h"
#include "../seam.h"
#include <cstdio>
#include <cstring>
#include <string>

int dir_writable(const char *dir)
{
    if (!dir || !*dir) return 0;
    char probe[300];
    int n = snprintf(probe, sizeof probe, "%s_vexto_probe_%lu.tmp", dir, vxs_process_id());
    // A cut-off name would test another path, so an overlong folder counts as not writable.
    if (n <= 0 || n >= (int)sizeof probe) return 0;
    FILE *f = vxs_fcreate_new(probe);
    if (!f) {
        // a probe left behind by a crash of a process with the same id
        if (vxs_file_attributes(probe) == VX_ATTR_MISSING) return 0;
        vxs_remove(probe);
        f = vxs_fcreate_new(probe);
        if (!f) return 0;
    }
    fclose(f);
    vxs_remove(probe);
    return 1;
}

int own_dir_choose(const char *prog_dir, char *buf, int size)
{
    if (size <= 0) return 0;
    buf[0] = 0;
    if (prog_dir && *prog_dir && dir_writable(prog_dir)) {
        if ((int)strlen(prog_dir) >= size) return 0;
        strcpy(buf, prog_dir);
        return 1;
    }
    return vxs_app_data_dir(buf, size);
}

static char s_ownDir[300] = "";
static int s_ownDone = 0;

void own_dir_use(const char *dir)
{
    gbk_copy(s_ownDir, sizeof s_ownDir, dir ? dir : "");
    s_ownDone = 1;
}

const char *own_dir()
{
    char *dir = s_ownDir;
    if (s_ownDone) return dir;
    // Set before the search, so a failure is remembered too, as an empty string.
    s_ownDone = 1;
    char prog[VX_PATH_MAX] = "";
    vxs_program_path(prog, sizeof prog);
    std::string folder = gbk_folder(prog);
    if (!own_dir_choose(folder.c_str(), dir, sizeof s_ownDir)) dir[0] = 0;
    return dir;
}

int own_file_path(const char *name, char *buf, int size)
{
    const char *d = own_dir();
    if (!*d) return 0;
    int n = snprintf(buf, (size_t)size, "%s%s", d, name);
    // With size 300, a length of 299 fits; 300 leaves no room for the terminator.
    return n > 0 && n < size;
}
