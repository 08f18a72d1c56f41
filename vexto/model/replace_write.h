// Writing a file in one step: the content goes to NAME.tmp beside it, is
// flushed to the disk, and only then replaces NAME. A kill or a power cut at
// any moment leaves the old file or the new one, never a part, and the
// final name is never created before its complete content is there.
#pragma once
#include <cstdio>
#include <functional>
#include <string>

enum {
    VX_WRITE_OK = 1,
    VX_WRITE_NO_TEMP = -1, // the temporary file could not be created
    VX_WRITE_FAILED = -2, // writing, flushing or closing failed (disk full...)
    VX_WRITE_NO_REPLACE = -3, // the target could not be replaced (locked...)
};

// the temporary name of a save to path: path + ".tmp"
std::string write_temp_name(const char *path);

// Runs write on the open temporary file (it returns false on any failure of
// its own), then flushes, closes and replaces path. On any failure the
// temporary file is removed and path is as it was. Returns a VX_WRITE_*.
int write_replacing(const char *path, const std::function<bool(FILE *)> &write);

// A temporary file left by a killed save of path: 0 when there is none;
// 1 when path itself is missing or empty while the temporary file has
// content (it may be the only copy); 2 when path is there (the leftover is
// stale).
int write_leftover(const char *path);
