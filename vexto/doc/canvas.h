// The canvas: the child window that carries the cell controls and paints the
// background, the picture cells and the selection frame itself.
#pragma once
#include "../model/model.h"
#include "../seam.h"

extern int mouse_over; // 1 when some cell is marked selected

// on-screen box (x, y, width, height) of a zoom-1.0 box for zoom s and the
// scroll position; every product truncated, width and height at least 1
void canvas_screen_box(const int32_t r[4], float s, int sx, int sy, int out[4]);
// size of the off-screen bitmap: the zoomed logical canvas, at least the
// client area and every zoomed cell edge + 4, at least 1 x 1
void canvas_bitmap_size(int client_w, int client_h, int out[2]);
// the placeholder of a picture cell: its bar (l, t, r, b) and dot (l, t, r, b)
void picnode_geometry(int x, int y, int w, int h, int bar[4], int dot[4]);
// whether a picture cell's file is looked up, and its path
int canvas_picture_path(const win *c, char *path, int size);
// name of a chosen picture: after the last backslash, without its extension
void pic_name_from_path(const char *path, char *name, int size);
// moves the selection mark to the cell at point_ij; mode 1 hides its
// picture. rect is the box to repaint (may be null). Returns 1.
int update_selection(vx_hwnd main, const int *rect, int mode);
// sets a picture cell's name from a chosen path and shows the picture
void canvas_set_picture(win *c, const char *path);
