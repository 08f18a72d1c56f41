// Portable part of the canvas: boxes for zoom and scroll, the placeholder's
// shape, picture names and the selection mark.
#include "canvas.h"
#include "../base/limits.h"
#include "cellctl.h"
#include "view.h"
#include "../base/gbk.h"
#include <cstdio>
#include <cstring>

// Works out sizes and positions for painting the canvas and keeps the picture and selection state
// of the cells. The box functions turn zoom 1.0 coordinates into pixels with cell_scale_px. A
// picture's name is stored as the cell's text, from which canvas_picture_path builds the file
// path, and the cell's hidden flag, set by update_selection and cleared by canvas_set_picture,
// decides whether that path is given out.
int mouse_over = 0;

void canvas_screen_box(const int32_t r[4], float s, int sx, int sy, int out[4])
{
    // Edges are scaled, not widths, so neighbours still meet after truncation. At zoom 1.5 a box
    // from 3 to 6 becomes 4 to 9, and the next one, 6 to 9, starts at 9.
    int l = cell_scale_px(r[0], s), t = cell_scale_px(r[1], s), rr = cell_scale_px(r[2], s), b = cell_scale_px(r[3], s);
    // Each scaled edge can reach 2^30 either way, so the difference may not fit an int.
    long long w = (long long)rr - l, h = (long long)b - t;
    out[0] = l - sx;
    out[1] = t - sy;
    const long long lim = 1 << 30;
    out[2] = (int)(w < 1 ? 1 : w > lim ? lim : w);
    out[3] = (int)(h < 1 ? 1 : h > lim ? lim : h);
}

void canvas_bitmap_size(int client_w, int client_h, int out[2])
{
    float s = view_scale();
    long long w = cell_scale_px(g_canvasLogicW, s), h = cell_scale_px(g_canvasLogicH, s);
    if (w < client_w) w = client_w;
    if (h < client_h) h = client_h;
    if (pwd) {
        for (int k = 0; k < initial.id_q && k < g_slots; k++) {
            const win *c = pwd[k];
            if (!c) continue;
            // Measured from the scrolled view: a right edge at 1000 with a scroll of 200 needs 804
            // pixels.
            long long rr = (long long)cell_scale_px(c->rect[2], s) + 4 - g_scrollX;
            long long bb = (long long)cell_scale_px(c->rect[3], s) + 4 - g_scrollY;
            if (rr > w) w = rr;
            if (bb > h) h = bb;
        }
    }
    // a bitmap beyond what any screen shows cannot be made; the painter
    // copies only the client-sized corner anyway
    const long long cap = 32767;
    out[0] = (int)(w < 1 ? 1 : w > cap ? cap : w);
    out[1] = (int)(h < 1 ? 1 : h > cap ? cap : h);
}

void picnode_geometry(int x, int y, int w, int h, int bar[4], int dot[4])
{
    int cx = x + w / 2, cy = y + h / 2;
    int d = 14;
    // The dot is 14 across, or the height less 2 in rows up to 15, but at least 6: height 12 gives
    // 10, height 7 gives 6.
    if (h - 1 <= 14) d = h - 2;
    if (d <= 5) d = 6;
    bar[0] = x - 4;
    bar[1] = cy - 2;
    bar[2] = x + w + 4;
    bar[3] = cy + 3;
    // Only a width of -8 or less gets here; the bar then keeps one pixel.
    if (bar[2] <= bar[0]) bar[2] = x - 3;
    dot[0] = cx - d / 2;
    dot[1] = cy - d / 2;
    dot[2] = cx + d / 2;
    dot[3] = cy + d / 2;
}

int canvas_picture_path(const win *c, char *path, int size)
{
    // A text of one byte or none is not taken as a picture name.
    if (!c || !c->text || strlen(c->text) <= 1 || c->hidden == 1) return 0;
    int n = snprintf(path, size, "%s%s.bmp", g_picture_dir, c->text);
    // A path cut short by the buffer counts as no path.
    return n > 0 && n < size;
}

void pic_name_from_path(const char *path, char *name, int size)
{
    if (size <= 0) return;
    name[0] = 0;
    if (!path) return;
    // The second byte of a GBK character can equal a backslash, so a plain byte search could split
    // the path inside a character.
    const char *p = gbk_rfind_byte(path, '\\');
    p = p ? p + 1 : path;
    // Drops the last four bytes as the extension: "cat.bmp" gives "cat". Names of up to three
    // bytes stay whole.
    size_t len = strlen(p), n = len > 3 ? len - 4 : len;
    if (n > (size_t)size - 1) n = (size_t)size - 1;
    n = gbk_cut_len(p, len, n);
    memcpy(name, p, n);
    name[n] = 0;
}

void canvas_set_picture(win *c, const char *path)
{
    if (!c) return;
    char name[VX_PATH_MAX];
    pic_name_from_path(path, name, sizeof name);
    win_set_text(c, name);
    c->text_len = (int)strlen(name);
    // Undoes the hiding done by a selection with mode 1, otherwise canvas_picture_path would
    // refuse the new picture.
    c->hidden = 0;
}

int update_selection(vx_hwnd main, const int *rect, int mode)
{
    (void)rect; // the whole canvas is repainted; it paints in one pass anyway
    vx_hwnd canvas = hwndCanvas ? hwndCanvas : main;
    if (!pwd) return 1;
    int id_q = initial.id_q;
    // Old marks go first, in every slot, so at most the one cell found below ends up selected.
    // When no cell lies at point_ij, nothing stays selected.
    for (int k = 0; k < id_q && k < g_slots; k++) {
        win *c = pwd[k];
        if (c && c->selected == 1) {
            c->selected = 0;
            mouse_over = 1;
            vxs_invalidate(canvas, 0);
        }
    }
    for (int k = 0; k < id_q && k < g_slots; k++) {
        win *c = pwd[k];
        if (c && c->i == point_ij.i && c->j == point_ij.j) {
            c->selected = 1;
            c->hidden = mode;
            point_ij.shown = 1;
            mouse_over = 1;
            vxs_invalidate(canvas, 0);
            break;
        }
    }
    return 1;
}
