// A fresh, empty folder per test for the side files and sibling forms, and
// small file helpers. Names are ASCII; the folder path ends in the
// platform's separator, as a folder prefix does.
#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include "seam.h"
#include "fileio.h"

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

inline void tf_write(const std::string &path, const std::string &data) { write_bytes(path, data); }
inline std::string tf_read(const std::string &path) { return read_bytes(path); }
inline bool tf_exists(const std::string &path) { return file_exists(path); }
