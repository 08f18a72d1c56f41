// The controls of the cells in view: the view's area, the passes that make
// and take controls as the view moves, the idle work on the margin, and the
// placing after a zoom.
#include "cellctl.h"
#include "cellctl_parts.h"
#include "cellstate.h"
#include "ctrl_lookup.h"
#include "view.h"
#include "../model/family.h"
#include <algorithm>
#include <utility>
#include <vector>

// The window front end makes the controls of the margin around the view
// while it is idle (s_defer): a scroll, a zoom or an open then only makes
// what comes into sight. s_pending says that margin work is left.
static int s_defer = 0;
// cells waiting to lose their controls that are taken at once, not when idle
enum { VIEW_TAKE_NOW = 1500 };
static int s_pending = 0;
void cellctl_set_deferred(int on) { s_defer = on ? 1 : 0; }
int cellctl_view_pending() { return s_pending; }
int cellview_deferred() { return s_defer; }
void cellview_set_pending(int on) { s_pending = on ? 1 : 0; }

// The part of the form, in unzoomed canvas pixels, that the canvas shows at
// the zoom s and the scroll position, with `screens` screens more in each
// direction (one for the cells that have their controls, so that a wheel
// notch or a page step finds its controls made). 0 when the canvas has no
// size (every cell then has its controls).
int cellview_area(vx_hwnd canvas, float s, double v[4], int screens)
{
    int cw = 0, ch = 0;
    if (g_viewAll || !canvas || !vxs_client_size(canvas, &cw, &ch) || cw <= 1 || ch <= 1 || !(s > 0)) return 0;
    double l = g_scrollX / (double)s, t = g_scrollY / (double)s;
    double w = cw / (double)s, h = ch / (double)s;
    v[0] = l - screens * w;
    v[1] = t - screens * h;
    v[2] = l + (1 + screens) * w;
    v[3] = t + (1 + screens) * h;
    return 1;
}

bool cellview_in_area(const win *c, const double *v)
{
    if (!v) return true;
    const int32_t *r = c->rect0;
    return r[2] >= v[0] && r[0] <= v[2] && r[3] >= v[1] && r[1] <= v[3];
}

// how far a cell lies outside an area (0 inside), for making the nearest first
static double area_distance(const win *c, const double *v)
{
    const int32_t *r = c->rect0;
    double dx = r[2] < v[0] ? v[0] - r[2] : r[0] > v[2] ? r[0] - v[2] : 0;
    double dy = r[3] < v[1] ? v[1] - r[3] : r[1] > v[3] ? r[1] - v[3] : 0;
    return dx + dy;
}

// the focused control belongs to this cell (typing in it goes on)
static bool cell_has_focus(const win *c, vx_hwnd focus)
{
    if (!focus) return false;
    return cellctl_slot(c->number) == focus || (is_option(c) && cellctl_slot(c->number + initial.id_q) == focus);
}

static bool cell_has_controls(const win *c)
{
    return cellctl_slot(c->number) || (is_option(c) && cellctl_slot(c->number + initial.id_q));
}

static void cell_drop_controls(win *c)
{
    cell_keep_state(c);
    int ids[2] = {c->number, c->number + initial.id_q};
    for (int k = 0; k < 2; k++) {
        if (vx_hwnd w = cellctl_slot(ids[k])) {
            vxs_destroy(w);
            cellctl_set_slot(ids[k], nullptr);
        }
        ctrl_set_off_view(ids[k], 1);
    }
}

// the last control of the nearest cell before pwd[k] that has one: new
// controls go right after it, so the children keep the reading order that
// radio groups and the layout's making follow
static vx_hwnd control_before(int k)
{
    int id_q = initial.id_q;
    for (int j = k - 1; j >= 0; j--) {
        const win *o = pwd[j];
        if (!o || o->number < 0) continue;
        if (vx_hwnd box = is_option(o) ? cellctl_slot(o->number + id_q) : nullptr) return box;
        if (vx_hwnd w = cellctl_slot(o->number)) return w;
    }
    return nullptr;
}

// One view pass over the cells and its state.
struct ViewPass {
    vx_hwnd canvas;
    float s;
    void *font;
    int made, taken, radios;
};

// the font of the pass' zoom (made once per pass)
static void *view_font(ViewPass *p)
{
    if (!p->font) p->font = cellctl_zoom_font(p->s);
    return p->font;
}

// Makes the controls of the cell pwd[k] for the zoom and scroll, in place,
// with its state from the model; 1 when made.
static int view_make(ViewPass *p, int k)
{
    win *c = pwd[k];
    ctrl_set_off_view(c->number, 0);
    ctrl_set_off_view(c->number + initial.id_q, 0);
    const col_rec *col;
    const row_rec *row;
    if (!cell_records(c, &col, &row)) return 0;
    int kind = kind_index(c->type);
    if (kind == K_T) return 0;
    CellMake m;
    if (!cell_make_prep(c, &m)) return 0;
    // the family marks are given once the pass is done
    if (kind == K_R) m.mark = VX_WS_GROUP;
    view_font(p);
    vx_hwnd after = control_before(k);
    int main_r[4], box_r[4];
    cell_place(c, p->s, main_r, box_r);
    cell_make(p->canvas, c, m, main_r, box_r, p->font);
    cellctl_note_placed(c->number, p->s);
    vx_hwnd b = cellctl_slot(c->number), box = is_option(c) ? cellctl_slot(c->number + initial.id_q) : nullptr;
    if (b) {
        vxs_place_after(b, after);
        if (is_on_off(c) || is_dated(c)) vxs_set_check(b, c->status == 1);
    }
    if (box) vxs_place_after(box, b ? b : after);
    if (is_radio(c)) p->radios++;
    p->made++;
    return 1;
}

static void view_take(ViewPass *p, win *c)
{
    if (is_radio(c)) p->radios++;
    cell_drop_controls(c);
    p->taken++;
}

// After a pass that made or took radios: the first radio of each family
// among those that have a button starts a system group again.
static void view_finish(ViewPass *p)
{
    if (p->radios) apply_family_groups();
    // the new controls draw themselves: nothing else needs a redraw
    if (p->made) vxs_subclass_children(p->canvas);
}

// Places the controls of a cell that has them for the pass' zoom, with its font.
static void view_refit(ViewPass *p, win *c)
{
    int main_r[4], box_r[4];
    cell_place(c, p->s, main_r, box_r);
    void *font = view_font(p);
    if (vx_hwnd w = cellctl_slot(c->number)) {
        vxs_move(w, main_r[0], main_r[1], main_r[2], main_r[3]);
        vxs_set_font(w, font);
    }
    if (vx_hwnd box = is_option(c) ? cellctl_slot(c->number + initial.id_q) : nullptr) {
        vxs_move(box, box_r[0], box_r[1], box_r[2], box_r[3]);
        vxs_set_font(box, font);
    }
    cellctl_note_placed(c->number, p->s);
}

// Whether the controls of a cell, placed for the zoom `at`, lie in the area
// v (unzoomed pixels of the zoom s): then they show where the view is. Not
// knowing the zoom counts as lying there.
static bool placed_in_area(const win *c, float at, float s, const double *v)
{
    if (!(at > 0) || !(s > 0)) return true;
    double k = (double)at / s;
    const int32_t *r = c->rect0;
    return r[2] * k >= v[0] && r[0] * k <= v[2] && r[3] * k >= v[1] && r[1] * k <= v[3];
}

// Work left in the margin: cells to make or to place again (nearest to the
// view first) and cells to take. Collected by one walk over the cells.
struct ViewWork {
    std::vector<std::pair<double, int>> make;
    std::vector<int> take;
};

// Makes and places the controls of every cell in sight (vis), takes the
// controls out of the margin that would show there at their old places, and
// notes the rest of the margin's work: cells in `keep` without controls or
// placed for another zoom, cells outside it with controls.
static void view_sync(ViewPass *p, const double *vis, const double *keep, vx_hwnd focus, ViewWork *work)
{
    int id_q = initial.id_q;
    for (int k = 0; k < id_q; k++) {
        win *c = pwd[k];
        if (!c || (c->j == 0 && c->x == 0) || c->number < 0) continue;
        bool have = cell_has_controls(c);
        bool stale = have && cellctl_placed_at(c->number) != p->s;
        bool shows_old = stale && placed_in_area(c, cellctl_placed_at(c->number), p->s, vis);
        if (!cellview_in_area(c, keep)) {
            if (!have || cell_has_focus(c, focus)) {
                if (shows_old) view_refit(p, c);
            } else if (shows_old) {
                view_take(p, c);
            } else {
                work->take.push_back(k);
            }
            continue;
        }
        bool in_sight = cellview_in_area(c, vis);
        if (have && !stale) continue;
        // made before, or given none by rule (an empty label, a picture):
        // nothing more to do, or the idle work would never end
        if (!have && !ctrl_off_view(c->number)) continue;
        if (in_sight || shows_old) {
            if (have)
                view_refit(p, c);
            else
                view_make(p, k);
        } else {
            work->make.push_back({area_distance(c, vis), k});
        }
    }
}

// makes the cell's controls, or places them again when it has them
static void view_bring(ViewPass *p, int k)
{
    if (cell_has_controls(pwd[k]))
        view_refit(p, pwd[k]);
    else
        view_make(p, k);
}

// Starts a view pass: what is in sight made and placed, the margin's work
// noted. 0 when there is no form or the canvas has no size.
static int view_begin(vx_hwnd canvas, ViewPass *p, ViewWork *work)
{
    if (!pwd || !panniu || !canvas) return 0;
    int id_q = initial.id_q;
    if (id_q < 0 || id_q >= g_slots) return 0;
    *p = ViewPass{canvas, cellctl_zoom(), nullptr, 0, 0, 0};
    double vis[4], keep[4];
    if (!cellview_area(canvas, p->s, vis, 0) || !cellview_area(canvas, p->s, keep, 1)) return 0;
    view_sync(p, vis, keep, vxs_focus(), work);
    return 1;
}

int cellctl_view_update(vx_hwnd canvas)
{
    ViewPass p;
    ViewWork work;
    if (!view_begin(canvas, &p, &work)) return 0;
    int id_q = initial.id_q;
    if (s_defer) {
        // the margin is left to cellctl_view_step; until then its cells
        // without controls are known to have none
        for (auto &m : work.make) {
            const win *c = pwd[m.second];
            if (cell_has_controls(c)) continue;
            ctrl_set_off_view(c->number, 1);
            ctrl_set_off_view(c->number + id_q, 1);
        }
        // when the idle work cannot keep up (a long drag, a burst of
        // notches), what left the margin goes now: the process's windows
        // stay bounded
        if (work.take.size() > VIEW_TAKE_NOW) {
            for (int k : work.take) view_take(&p, pwd[k]);
            work.take.clear();
        }
        s_pending = !work.make.empty() || !work.take.empty();
    } else {
        for (auto &m : work.make) view_bring(&p, m.second);
        for (int k : work.take) view_take(&p, pwd[k]);
    }
    view_finish(&p);
    return p.made + p.taken;
}

int cellctl_view_step(vx_hwnd canvas, unsigned ms)
{
    s_pending = 0;
    ViewPass p;
    ViewWork work;
    if (!view_begin(canvas, &p, &work)) return 0;
    std::sort(work.make.begin(), work.make.end());
    uint32_t start = vxs_tick_count();
    size_t mk = 0, tk = 0;
    // what comes into sight next first, then what is far out of it
    while (mk < work.make.size() || tk < work.take.size()) {
        if (mk < work.make.size())
            view_bring(&p, work.make[mk++].second);
        else
            view_take(&p, pwd[work.take[tk++]]);
        if (vxs_tick_count() - start >= ms) break;
    }
    s_pending = mk < work.make.size() || tk < work.take.size();
    view_finish(&p);
    return s_pending;
}

int cellctl_zoom_controls(vx_hwnd canvas)
{
    if (!s_defer || !pwd || !panniu || !canvas) {
        MoveAllControlsByScale(canvas);
        return 0;
    }
    int id_q = initial.id_q;
    if (id_q < 0 || id_q >= g_slots) return 0;
    vxs_set_redraw(canvas, 0);
    // what is in sight is placed for the new zoom now, the rest when idle
    cellctl_view_update(canvas);
    float s = cellctl_zoom();
    void *font = cellctl_zoom_font(s);
    if (vx_hwnd nb = cellctl_slot(id_q)) {
        int r[4];
        note_place(s, r);
        vxs_move(nb, r[0], r[1], r[2], r[3]);
        vxs_set_font(nb, font);
    }
    vxs_set_redraw(canvas, 1);
    vxs_redraw_all(canvas);
    return 1;
}
