// Whole files for the tests: written, read back, looked for.
#pragma once
#include <cstdio>
#include <string>
#include "seam.h"

// Files are opened in binary mode, so bytes pass unchanged. One that cannot be opened is no error
// here: the write is silently dropped.
inline void write_bytes(const std::string &path, const std::string &data)
{
    FILE *f = vxs_fopen(path.c_str(), "wb");
    if (!f) return;
    fwrite(data.data(), 1, data.size(), f);
    fclose(f);
}

// An empty result stands for a missing file as well as for an empty one.
inline std::string read_bytes(const std::string &path)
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
