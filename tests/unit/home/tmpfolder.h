// A fresh folder under the temporary folder for one test, removed afterwards.
#pragma once
#include <filesystem>
#include <string>
#include "seam.h"
#include "fileio.h"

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

inline void put_file(const std::string &path, const std::string &data) { write_bytes(path, data); }
inline std::string get_file(const std::string &path) { return read_bytes(path); }
