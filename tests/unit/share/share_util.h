// Fixtures of the export and sharing tests: a scratch folder, forms built
// with their export columns, and UTF-8 files read back as GBK.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "testutil.h"
#include "model/form_bytes.h"
#include "doc/cellctl.h"
#ifdef _WIN32
#include <direct.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

// a fresh empty folder (ASCII path) ending in its separator, removed with su_rmdir
inline std::string su_mkdir(const char *name)
{
    char dir[260];
    vxs_temp_dir(dir, sizeof dir);
    std::string d = std::string(dir) + "vexto_share_" + std::to_string(vxs_process_id()) + "_" + name;
#ifdef _WIN32
    _mkdir(d.c_str());
    return d + "\\";
#else
    mkdir(d.c_str(), 0700);
    return d + "/";
#endif
}

inline void su_rmdir(const std::string &dir)
{
    std::vector<std::string> names;
    vxs_list_dir(dir.c_str(), "*", &names);
    for (auto &n : names) vxs_remove((dir + n).c_str());
    std::string d = dir.substr(0, dir.size() - 1);
#ifdef _WIN32
    _rmdir(d.c_str());
#else
    rmdir(d.c_str());
#endif
}

inline void su_subdir(const std::string &path)
{
#ifdef _WIN32
    _mkdir(path.c_str());
#else
    mkdir(path.c_str(), 0700);
#endif
}
inline void su_rmsub(const std::string &path)
{
#ifdef _WIN32
    _rmdir(path.c_str());
#else
    rmdir(path.c_str());
#endif
}

// Builds the form and gives every option and entry its own group (or the
// group of `same`: pairs of (row, col) -> group), then numbers the export
// columns as a load does.
inline void su_build(const TuForm &f, const std::vector<std::vector<int>> &same = {})
{
    tu_build(f);
    for (int k = 0; k < initial.id_q; k++) {
        win *c = pwd[k];
        if ((is_option(c) || is_entry(c)) && c->used && c->group <= 0) c->group = 1000 + k;
    }
    for (auto &s : same) tu_cell(s[0], s[1])->group = s[2];
    fileNoutput_initial(pwd);
}

// a UTF-8 file with its byte-order mark, as GBK; "" when either is missing
inline std::string su_read_utf8(const std::string &path)
{
    std::string b = read_bytes(path);
    if (b.size() < 3 || b.compare(0, 3, "\xEF\xBB\xBF") != 0) return "";
    std::u16string w;
    std::string g;
    if (!vxs_mb_to_wide(VX_CP_UTF8, b.data() + 3, b.size() - 3, &w)) return "";
    if (!vxs_wide_to_mb(VX_CP_GBK, w.data(), w.size(), &g)) return "";
    return g;
}
