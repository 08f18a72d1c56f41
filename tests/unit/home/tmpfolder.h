// A fresh folder under the temporary folder for one test, removed afterwards.
#pragma once
#include <filesystem>
#include <string>
#include "seam.h"

struct TmpFolder {
    std::string path; // as the program names it, with its trailing separator
    explicit TmpFolder(const char *name)
    {
        char dir[260];
        vxs_temp_dir(dir, sizeof dir);
        std::string base = std::string(dir) + "vexto_home_test_" + std::to_string(vxs_process_id()) + "_" + name;
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base);
        path = base + dir[strlen(dir) - 1];
    }
    ~TmpFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string &name) const { return path + name; }
};

inline void put_file(const std::string &path, const std::string &data)
{
    FILE *f = vxs_fopen(path.c_str(), "wb");
    if (!f) return;
    fwrite(data.data(), 1, data.size(), f);
    fclose(f);
}

inline std::string get_file(const std::string &path)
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

inline bool file_exists(const std::string &path) { return vxs_file_attributes(path.c_str()) != VX_ATTR_MISSING; }
