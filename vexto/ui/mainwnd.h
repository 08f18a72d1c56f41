// The portable half of the main window procedure: command dispatch, the
// close question, dropped files, and the scroll, zoom and selection
// arithmetic. mainwnd_w32.cpp turns window messages into these calls.
#pragma once
#include "../seam.h"
#include "../model/model.h"

extern int g_autoFill; // 1 in an instance started with /auto
extern int mouse_move; // result flag of the record export
extern int win_p[4]; // on-screen box of the cell handled last by the click code

// the open file is a form (saved with the close question), not a table
int file_is_form();
// WM_CLOSE: 1 when the window may be destroyed (asks, saves on Yes)
int close_check(vx_hwnd main);
// drop handler for a form file: accepts nothing
int drop_file(vx_hwnd main, const char *path);
// a dropped file's name: hands a ".vx" to drop_file, else shows the error box
int drop_named(vx_hwnd main, const char *name);

// scroll-bar request (SB_* codes) to a new position within [min, max - page]
int scroll_request(int code, int pos, int min, int max, int page, int track);
// the wheel without Ctrl: 60 pixels a notch, clamped and at least 0
int wheel_scroll_pos(int pos, int min, int max, int page, int delta);
// Ctrl+wheel at client point (px, py): 1 when the zoom changed; the scroll
// position then keeps the canvas point under the cursor
int zoom_about(float *scale, int *scroll_x, int *scroll_y, int px, int py, int delta);
// a cell's on-screen box for zoom and scroll offsets; hit test of a point
void cell_screen_box(const win *c, float scale, int ox, int oy, int box[4]);
int box_hit(const int box[4], int x, int y);
// arrow keys (VK_LEFT..VK_DOWN) move point_ij inside the table; 1 when moved
int selection_arrow(int vk);
// The main window's rectangle at open: at least 800 x 600, then shrunk (and
// moved no more than needed) to lie inside the work area {left, top, right,
// bottom}; the scroll bars show the rest of the form.
void main_window_fit(const int work[4], int *x, int *y, int *w, int *h);
