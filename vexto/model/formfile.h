// The binary form file (.vx): writer, reader, the state check run before every
// save, and the choice between form file and table on save.
#pragma once
#include <cstdio>
#include <string>
#include "model.h"

#define VX_MAGIC "vextovx:40861725384"
enum { VX_MARK_SCROLL = 20261118, VX_MARK_ZOOM = 20261119 };

int getwin(const char *path);
// the same for the bytes of a form file already read
int getwin_bytes(const std::string &data);
void CheckInitialWindowPos(win_c *settings);

// 1 when the file's first string (int32 count + bytes) is the magic; 0 when it
// is not; -1 when the file cannot be opened
int form_file_is_vx(const char *path);

// primitive writers (32-bit little-endian; a string is a count and its bytes)
int vx_write_i32(FILE *f, int32_t v);
int vx_write_str(FILE *f, const char *s);
// primitive readers over a file read whole; every read is bounded by `left`
struct VxReader {
    const unsigned char *p;
    long left;
};
int vx_read_i32(VxReader *r, int32_t *v);
int vx_read_byte(VxReader *r, unsigned char *v);
char *vx_read_str(VxReader *r); // malloc'd, NUL-terminated; null on failure
// the header of a form file up to its cell records, into initial, g_rows and g_cols
int form_read_header(VxReader *r);
