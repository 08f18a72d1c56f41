/*
 * Makes the main window's decisions in plain functions that take numbers or read shared model
 * state. Scrolling, zooming and hit testing work on their arguments alone, while selection_arrow
 * moves the shared point_ij. close_check reads g_modified and saves through the form or the table
 * path, as file_is_form decides.
 */
#include "mainwnd.h"
#include "../base/limits.h"
#include "../doc/undo.h"
#include "../doc/view.h"
#include "../model/formfile.h"
#include "../doc/formsave.h"
#include <cstring>
#include <strings.h>

int g_autoFill = 0;
int mouse_move = 0;
int win_p[4] = {0, 0, 0, 0};

// Case is ignored here, unlike in drop_named, and a bare ".vx" is too short to count; file_type 1
// decides without looking at the name.
int file_is_form()
{
    if (file_type == 1) return 1;
    size_t n = strlen(filename);
    return n >= 4 && strcasecmp(filename + n - 3, ".vx") == 0;
}

int drop_file(vx_hwnd, const char *) { return 0; }

int drop_named(vx_hwnd main, const char *name)
{
    const char *dot = name ? strrchr(name, '.') : nullptr;
    // the extension is compared exactly: "X.VX" is refused
    if (dot && strcmp(dot + 1, "vx") == 0 && drop_file(main, name)) return 1;
    vxs_msgbox(main, "拉入文件错误!", "错误信息", VX_MB_OK | VX_MB_ICONWARNING);
    return 0;
}

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

int scroll_request(int code, int pos, int min, int max, int page, int track)
{
    int p = pos;
    switch (code) {
    case 0: p -= 20; break; // line up / left
    case 1: p += 20; break; // line down / right
    case 2: p -= page; break; // page up
    case 3: p += page; break; // page down
    case 4:
    case 5: p = track; break; // thumb position, thumb track
    case 6: p = min; break; // top
    case 7: p = max - page; break; // bottom
    default: break;
    }
    int hi = max - page;
    // When the page is larger than the range, hi would fall below min; raising it pins the
    // position at min. With range 0 to 1000 and page 300, a line down from 690 gives 710, cut to
    // 700.
    if (hi < min) hi = min;
    return clamp(p, min, hi);
}

int wheel_scroll_pos(int pos, int min, int max, int page, int delta)
{
    int p = delta <= 0 ? pos + 60 : pos - 60;
    int hi = max - page;
    if (hi < min) hi = min;
    p = clamp(p, min, hi);
    return p < 0 ? 0 : p;
}

int zoom_about(float *scale, int *scroll_x, int *scroll_y, int px, int py, int delta)
{
    float old = *scale, s = old;
    if (delta > 0)
        s += 0.1f;
    else
        s -= 0.1f;
    if (s < VX_ZOOM_MIN) s = VX_ZOOM_MIN;
    if (s > VX_ZOOM_MAX) s = VX_ZOOM_MAX;
    if (s == old) return 0;
    // The canvas point under the cursor is found at the old zoom, then scrolled back under it at
    // the new one: from scale 1.0, scroll 0 and px 100, zooming to 1.1 gives scroll 10.
    double lx = (*scroll_x + px) / (double)old, ly = (*scroll_y + py) / (double)old;
    int nx = (int)(s * lx - px), ny = (int)(s * ly - py);
    *scale = s;
    *scroll_x = nx < 0 ? 0 : nx;
    *scroll_y = ny < 0 ? 0 : ny;
    return 1;
}

// The offsets are subtracted after scaling, so they are in screen pixels, not canvas units.
void cell_screen_box(const win *c, float scale, int ox, int oy, int box[4])
{
    box[0] = (int)(scale * c->rect[0]) - ox;
    box[1] = (int)(scale * c->rect[1]) - oy;
    box[2] = (int)(scale * c->rect[2]) - ox;
    box[3] = (int)(scale * c->rect[3]) - oy;
}

// Left and top edges are outside, right and bottom inside, so neighbours sharing an edge do not
// both match: x = 10 hits 0 to 10, not 10 to 20.
int box_hit(const int box[4], int x, int y) { return box[0] < x && x <= box[2] && box[1] < y && y <= box[3]; }

int selection_arrow(int vk)
{
    switch (vk) {
    case 0x25:
        if (point_ij.j > 0) {
            point_ij.j--;
            return 1;
        }
        break;
    case 0x27:
        if (point_ij.j < initial.cols - 1) {
            point_ij.j++;
            return 1;
        }
        break;
    case 0x26:
        if (point_ij.i > 0) {
            point_ij.i--;
            return 1;
        }
        break;
    case 0x28:
        if (point_ij.i < initial.rows - 1) {
            point_ij.i++;
            return 1;
        }
        break;
    }
    return 0;
}

int close_check(vx_hwnd main)
{
    // A table closes without the question, unless its last save failed: the
    // changes are then nowhere but in this window.
    bool form = file_is_form();
    if (g_modified != 1 || (!form && !save_last_failed())) return 1;
    int a = vxs_msgbox(main, "是否保存当前修改？", "关闭前确认", VX_MB_YESNO | VX_MB_ICONQUESTION);
    // Any answer but Yes lets the window close with the changes unsaved. A failed save returns 0
    // below and leaves g_modified set, so the next close asks again.
    if (a != VX_IDYES) return 1;
    if (!(form ? SaveFile(main, filename) : SaveCurrentFile(main, filename))) {
        vxs_msgbox(main, "保存失败，窗口未关闭。", "提示", VX_MB_OK | VX_MB_ICONERROR);
        return 0;
    }
    g_modified = 0;
    return 1;
}

void main_window_fit(const int work[4], int *x, int *y, int *w, int *h)
{
    if (*w < VX_WINDOW_MIN_W) *w = VX_WINDOW_MIN_W;
    if (*h < VX_WINDOW_MIN_H) *h = VX_WINDOW_MIN_H;
    int ww = work[2] - work[0], wh = work[3] - work[1];
    if (ww <= 0 || wh <= 0) return; // no work area known: as asked
    // Shrinking comes after the minimum, so a small work area wins over it. The size must be final
    // before the moves below: in a work area 0 to 1280 wide, a window 1000 wide at x 400 moves to
    // 280.
    if (*w > ww) *w = ww;
    if (*h > wh) *h = wh;
    if (*x + *w > work[2]) *x = work[2] - *w;
    if (*y + *h > work[3]) *y = work[3] - *h;
    if (*x < work[0]) *x = work[0];
    if (*y < work[1]) *y = work[1];
}
