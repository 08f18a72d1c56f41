// Reading the folder's side files safely: bounded reads, line splitting and
// the test that keeps damaged bytes out of what a question or a row shows.
#pragma once
#include <cstddef>
#include <string>
#include <vector>
#include "../base/limits.h"

enum {
    VX_SIDE_PATH_MAX = VX_PATH_MAX, // a side file's path with its NUL
    VX_SIDE_TEXT_MAX = 255, // longest category or value read back
};
// a side file read beyond this is damaged: only its whole lines before it count
constexpr size_t VX_SIDE_FILE_MAX = 8u << 20;

// the file in binary, at most cap bytes (then cut after its last LF); 0 when
// it cannot be opened
int side_read(const char *path, size_t cap, std::string *out);
// non-empty, at most VX_SIDE_TEXT_MAX bytes, no control bytes, whole GBK characters
bool side_text_ok(const std::string &s);
// split at LF (the LF dropped, a CR before it kept)
void side_lines(const std::string &data, std::vector<std::string> *lines);
