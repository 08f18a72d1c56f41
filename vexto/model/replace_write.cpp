/*
 * Saves by writing a complete temporary file beside the target and then putting it in the target's
 * place, so a failed write leaves the old file as it was. write_leftover looks for a temporary
 * file that an interrupted save left behind.
 */
#include "replace_write.h"
#include "../seam.h"

std::string write_temp_name(const char *path) { return std::string(path ? path : "") + ".tmp"; }

int write_replacing(const char *path, const std::function<bool(FILE *)> &write)
{
    if (!path || !*path) return VX_WRITE_NO_TEMP;
    std::string tmp = write_temp_name(path);
    // "wb" also empties a leftover of an earlier killed save
    FILE *f = vxs_fopen(tmp.c_str(), "wb");
    if (!f) return VX_WRITE_NO_TEMP;
    bool ok = write(f);
    ok = ok && !ferror(f) && vxs_flush_file(f);
    // Closing comes before the remove or replace and is checked too, since buffered data can still
    // fail here.
    if (fclose(f) != 0) ok = false;
    if (!ok) {
        vxs_remove(tmp.c_str());
        return VX_WRITE_FAILED;
    }
    if (!vxs_replace_file(tmp.c_str(), path)) {
        vxs_remove(tmp.c_str());
        return VX_WRITE_NO_REPLACE;
    }
    return VX_WRITE_OK;
}

static long file_size(const char *path)
{
    FILE *f = vxs_fopen(path, "rb");
    if (!f) return -1;
    long n = fseek(f, 0, SEEK_END) == 0 ? ftell(f) : -1;
    fclose(f);
    return n;
}

int write_leftover(const char *path)
{
    if (!path || !*path) return 0;
    std::string tmp = write_temp_name(path);
    int a = vxs_file_attributes(tmp.c_str());
    if (a == VX_ATTR_MISSING || (a & VX_ATTR_DIR)) return 0;
    long own = file_size(path);
    // 1 means the target is missing, unreadable or empty while the leftover has content; any other
    // leftover gives 2.
    if (own <= 0 && file_size(tmp.c_str()) > 0) return 1;
    return 2;
}
