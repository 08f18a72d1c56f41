// Hand-made form files and table files for the model tests, written to the
// temporary folder.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "model/formfile.h"
#include "model/load.h"
#include "seam.h"
#include "fileio.h"

struct FbCell {
    int used = 0, status = 0;
    std::string stored, ctl;
};

inline void fb_i32(std::string *o, int32_t v)
{
    uint32_t u = (uint32_t)v;
    for (int k = 0; k < 4; k++) o->push_back((char)(u >> (8 * k)));
}
inline void fb_str(std::string *o, const std::string &s)
{
    fb_i32(o, (int32_t)s.size());
    *o += s;
}
inline void fb_cell(std::string *o, const FbCell &c)
{
    fb_i32(o, c.used);
    if (!c.used) return;
    fb_i32(o, c.status);
    fb_str(o, c.stored);
    fb_str(o, c.ctl);
}

struct FbForm {
    int rows = 2, cols = 2;
    std::vector<FbCell> cells; // rows x cols in row order; missing ones are empty
    bool scroll_block = true, zoom_block = true;
    int scroll_x = 0, scroll_y = 0, zoom = 1000, ziti = 18;
    int win[4] = {100, 100, 900, 700};
    std::string font = "\xCB\xCE\xCC\xE5";
    bool note = true;
    std::string note_text;
};

// The header (magic, colours, sizes, window box, counts, the scroll and zoom
// blocks, font size and name), then the cells and the note.
inline std::string fb_bytes(const FbForm &f, size_t *header_end = nullptr)
{
    std::string o;
    fb_str(&o, VX_MAGIC);
    o += std::string(9, '\xFF');
    fb_i32(&o, f.rows);
    fb_i32(&o, f.cols);
    for (int v : f.win) fb_i32(&o, v);
    for (int v : {10, 200, 300, 80}) fb_i32(&o, v);
    int vals[] = {f.rows * f.cols, f.rows * f.cols, 70, 22, 18, 22, f.cols, f.rows, 640, 480, 0, 0};
    for (int v : vals) fb_i32(&o, v);
    if (f.scroll_block) {
        fb_i32(&o, VX_MARK_SCROLL);
        fb_i32(&o, f.scroll_x);
        fb_i32(&o, f.scroll_y);
    }
    if (f.zoom_block) {
        fb_i32(&o, VX_MARK_ZOOM);
        fb_i32(&o, f.zoom);
    }
    fb_i32(&o, f.ziti);
    fb_str(&o, f.font);
    if (header_end) *header_end = o.size();
    for (int k = 0; k < f.rows * f.cols; k++) fb_cell(&o, k < (int)f.cells.size() ? f.cells[k] : FbCell());
    if (f.note) {
        FbCell n;
        n.used = 1;
        n.status = 1;
        n.ctl = f.note_text;
        fb_cell(&o, n);
    }
    return o;
}

inline FbCell fb_used(const std::string &stored, int status = 1, const std::string &ctl = "")
{
    FbCell c;
    c.used = 1;
    c.status = status;
    c.stored = stored;
    c.ctl = ctl;
    return c;
}

inline std::string tmp_path(const char *name)
{
    char dir[260];
    vxs_temp_dir(dir, sizeof dir);
    return std::string(dir) + "vexto_model_test_" + std::to_string(vxs_process_id()) + "_" + name;
}
