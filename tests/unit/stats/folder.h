// A fresh, empty folder per test for the side files and sibling forms, and
// small file helpers. Names are ASCII; the folder path ends in the
// platform's separator, as a folder prefix does.
#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include "seam.h"

inline std::string tf_folder(const char *name)
{
    char tmp[260];
    vxs_temp_dir(tmp, sizeof tmp);
    std::string dir = std::string(tmp) + "vexto_stats_" + std::to_string(vxs_process_id()) + "_" + name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    char sep = tmp[0] && std::string(tmp).back() == '/' ? '/' : '\\';
    return dir + sep;
}

inline void tf_remove(const std::string &dir)
{
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

inline void tf_write(const std::string &path, const std::string &data)
{
    FILE *f = vxs_fopen(path.c_str(), "wb");
    if (!f) return;
    fwrite(data.data(), 1, data.size(), f);
    fclose(f);
}

inline std::string tf_read(const std::string &path)
{
    std::string out;
    FILE *f = vxs_fopen(path.c_str(), "rb");
    if (!f) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    fclose(f);
    return out;
}

inline bool tf_exists(const std::string &path) { return vxs_file_attributes(path.c_str()) != VX_ATTR_MISSING; }
