// Cell controls: layout, creation by kind, placement for zoom and scroll and
// the scroll ranges (the cells in view are kept in cellview.cpp).
#include "cellctl.h"
#include "cellctl_parts.h"
#include "../base/limits.h"
#include "../base/gbk.h"
#include "view.h"
#include "cellstate.h"
#include "ctrl_lookup.h"
#include "../model/encoding.h"
#include "../base/limits.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

static void *s_ctlFont = nullptr; // control font, made for s_ctlFontZiti
static int s_ctlFontZiti = -1;
static std::string s_ctlFontFace;
static void *s_scaledFont = nullptr; // font given to every control after a zoom
static int s_scaledFontH = -1;
// Controls made since the last move carry the control font: the next move
// must give them the scaled one even when its height is unchanged (a rebuild
// at zoom 2.0 would otherwise show unzoomed text in zoomed boxes).
static int s_newControls = 0;

// the first table row with a cell that got no control in the last creation
// (g_rows when only the note box is missing), -1 when every control exists
static int s_firstLostRow = -1;

// The labels that have had a control since the last layout: a label the
// user emptied keeps getting one when it scrolls back into view.
static std::vector<char> s_labelShown;

static bool label_shown(int number)
{
    return number >= 0 && (size_t)number < s_labelShown.size() && s_labelShown[(size_t)number];
}

static void label_note_shown(int number)
{
    if (number < 0) return;
    if ((size_t)number >= s_labelShown.size()) s_labelShown.resize((size_t)number + 1, 0);
    s_labelShown[(size_t)number] = 1;
}

// The zoom each cell's controls were last placed for (0: not known). After a
// zoom the controls out of sight keep their old places until the idle work
// reaches them; those are never where the view is.
static std::vector<float> s_placedAt;

float cellctl_placed_at(int number)
{
    return number >= 0 && (size_t)number < s_placedAt.size() ? s_placedAt[(size_t)number] : 0.0f;
}

void cellctl_note_placed(int number, float s)
{
    if (number < 0) return;
    if ((size_t)number >= s_placedAt.size()) s_placedAt.resize((size_t)number + 1, 0.0f);
    s_placedAt[(size_t)number] = s;
}

void *cellctl_control_font() { return s_ctlFont; }

int cellctl_rows_shown() { return s_firstLostRow < 0 ? -1 : (s_firstLostRow > 1 ? s_firstLostRow - 1 : 0); }
void *cellctl_scaled_font() { return s_scaledFont; }

static const char *cellctl_face() { return (initial.font_name && initial.font_name[0]) ? initial.font_name : "宋体"; }

static void cellctl_ensure_font()
{
    const char *face = cellctl_face();
    if (s_ctlFont && s_ctlFontZiti == initial.ziti && s_ctlFontFace == face) return;
    // The old font is kept: controls made with it may still exist.
    void *f = vxs_font_create(face, initial.ziti);
    if (!f) return;
    s_ctlFont = f;
    s_ctlFontZiti = initial.ziti;
    s_ctlFontFace = face;
}

static int slot_ok(int n) { return n >= 0 && n < g_slots && n < 2 * initial.id_q + 2; }

vx_hwnd cellctl_slot(int n) { return (panniu && slot_ok(n)) ? panniu[n] : nullptr; }

void cellctl_set_slot(int n, vx_hwnd w)
{
    if (panniu && slot_ok(n)) panniu[n] = w;
}

int cell_text_is_digits(const char *s)
{
    if (!s || !*s) return 0;
    for (; *s; s++)
        if (*s < '0' || *s > '9') return 0;
    return 1;
}

int cell_left_pad(win **cells, int count, int skip_digits)
{
    if (!cells) return 0;
    int best = -1;
    for (int k = 0; k < count; k++) {
        const win *c = cells[k];
        if (!c || !c->text || !c->text[0] || c->x <= 0) continue;
        if (skip_digits && cell_text_is_digits(c->text)) continue;
        if (best < 0 || c->x < best) best = c->x;
    }
    return best > 0 ? best - 1 : 0;
}

// The column and row records of a cell, or 0 when it lies outside them.
int cell_records(const win *c, const col_rec **col, const row_rec **row)
{
    if (!mm || !mm_y) return 0;
    if (c->j < 0 || c->i < 0 || c->j >= initial.mm_s || c->i >= initial.mm_y_s) return 0;
    if (c->j >= g_mm_cap || c->i >= g_mm_y_cap) return 0;
    *col = &mm[c->j];
    *row = &mm_y[c->i];
    return 1;
}

// canvas pixels of a damaged file are kept where int arithmetic stays exact
static int px_clamp(double v)
{
    const double lim = 1 << 24;
    return (int)(v < -lim ? -lim : v > lim ? lim : v);
}

static void rect_set(int32_t r[4], int l, int t, int rr, int b)
{
    r[0] = l;
    r[1] = t;
    r[2] = rr;
    r[3] = b;
}

void cell_layout_rect(win *c, int pad)
{
    if (!c) return;
    if (c->j == 0 && c->x == 0) {
        rect_set(c->rect, 0, 0, 0, 0);
        rect_set(c->rect0, 0, 0, 0, 0);
        return;
    }
    const col_rec *col;
    const row_rec *row;
    if (!cell_records(c, &col, &row)) return; // keeps its old box
    // in double: exact for every real form, and no overflow for a damaged one
    double left = ((double)c->x - pad) * initial.x_s;
    if (left < 0) left = 0;
    double top = (double)c->y * initial.y_s;
    double right = left + (double)c->w * col->width * initial.x_s;
    double bottom = top + (double)c->h * row->height * initial.y_s;
    rect_set(c->rect, px_clamp(left), px_clamp(top), px_clamp(right), px_clamp(bottom));
    memcpy(c->rect0, c->rect, sizeof c->rect);
}

static int cellctl_kind(const char *type)
{
    int k = kind_index(type);
    return k < 0 ? K_S : k;
}

// The checks and the new-group decision of a cell's creation; 0 when the
// cell gets no control.
int cell_make_prep(win *c, CellMake *m)
{
    if (!c) return 0;
    cellctl_ensure_font();
    int kind = cellctl_kind(c->type);

    unsigned mark = 0;
    if (kind == K_R && c->fam != s_lastRFamily && g_force_join_group == 0) {
        mark = VX_WS_GROUP;
        s_lastRFamily = c->fam;
    }

    if (!mm || !mm_y || g_mm_cap <= 0 || g_mm_y_cap <= 0) return 0;
    int cj = c->j, ci = c->i;
    if (initial.mm_s > 0) {
        if (cj > initial.mm_s - 1) cj = initial.mm_s - 1;
        if (cj < 0) cj = 0;
    }
    if (initial.mm_y_s > 0) {
        if (ci > initial.mm_y_s - 1) ci = initial.mm_y_s - 1;
        if (ci < 0) ci = 0;
    }
    if (cj < 0 || ci < 0 || cj >= g_mm_cap || ci >= g_mm_y_cap) return 0;
    int cw = mm[cj].width > 0 ? mm[cj].width : VX_COL_WIDTH_DEFAULT;
    int rh = mm_y[ci].height > 0 ? mm_y[ci].height : 1;

    int W = px_clamp((c->w > 0 ? (double)c->w * cw : cw) * (double)initial.x_s);
    int H = px_clamp((c->h > 0 ? (double)c->h * rh : rh) * (double)initial.y_s);
    if (W < 8) W = 8;
    if (H < 8) H = 8;
    int x = px_clamp((double)c->x * initial.x_s), y = px_clamp((double)c->y * initial.y_s);

    if (c->number < 0) return 0;
    int id = c->number;
    if (initial.id_q > 0 && initial.id_q < c->number) id = initial.id_q;

    const char *text = c->text ? c->text : "";
    if (!c->type[0] || (kind == K_S && !text[0] && !label_shown(c->number)) || c->i <= 0 || c->j <= 0) return 0;
    *m = CellMake{kind, id, mark, text, x, y, W, H};
    return 1;
}

// Creates the controls of a prepared cell: the main control at main_r and,
// for an option, its text box at box_r (x, y, width, height), all with font.
void cell_make(vx_hwnd canvas, win *c, const CellMake &m, const int main_r[4], const int box_r[4], void *font)
{
    const unsigned CV = VX_WS_CHILD | VX_WS_VISIBLE;
    const unsigned MULTI = VX_WS_TABSTOP | VX_ES_WANTRETURN | VX_ES_AUTOHSCROLL | VX_ES_MULTILINE;
    const char *cls = "EDIT";
    const char *ctext = m.text;
    unsigned style = CV;
    switch (m.kind) {
    case K_S: style = CV | MULTI; break;
    case K_B:
        cls = "BUTTON";
        style = CV | VX_BS_PUSHBUTTON;
        break;
    case K_M:
        cls = "COMBOBOX";
        style = CV | VX_WS_GROUP | VX_WS_TABSTOP | VX_CBS_DROPDOWNLIST;
        break;
    case K_R:
        // Options draw no text: the name box beside them shows it (the
        // Win32 layer gives the button the name for screen readers).
        cls = "Button";
        ctext = "";
        style = m.mark | CV | VX_WS_TABSTOP | VX_BS_AUTORADIOBUTTON | VX_BS_BITMAP;
        break;
    case K_E:
        cls = "Edit";
        style = CV | VX_WS_BORDER | VX_WS_VSCROLL | MULTI;
        break;
    case K_C:
    case K_D:
        cls = "BUTTON";
        ctext = "";
        style = CV | VX_WS_TABSTOP | VX_BS_AUTOCHECKBOX | VX_BS_BITMAP;
        break;
    case K_G:
        cls = "BUTTON";
        style = CV | VX_WS_GROUP | VX_BS_GROUPBOX;
        break;
    case K_K:
        cls = "Button";
        ctext = "";
        style = CV | VX_WS_TABSTOP | VX_BS_AUTORADIOBUTTON | VX_BS_BITMAP;
        break;
    case K_T:
        ctext = "";
        style = VX_WS_CHILD;
        break;
    }
    vx_hwnd main_ctl =
        vxs_create_control(canvas, cls, ctext, style, 0, main_r[0], main_r[1], main_r[2], main_r[3], m.id);
    cellctl_set_slot(c->number, main_ctl);
    if (main_ctl) vxs_set_font(main_ctl, font);
    if (main_ctl && m.kind == K_S) label_note_shown(c->number);

    int box_id = c->number + initial.id_q;
    unsigned box_style = 0;
    if (m.kind == K_D && box_id < 2 * initial.id_q + 2)
        box_style = CV | VX_ES_AUTOHSCROLL;
    else if (m.kind == K_R || m.kind == K_C || m.kind == K_K)
        box_style = CV | MULTI;
    if (!box_style) return;
    vx_hwnd box =
        vxs_create_control(canvas, "Edit", m.text, box_style, 0, box_r[0], box_r[1], box_r[2], box_r[3], box_id);
    if (box) vxs_set_font(box, font);
    cellctl_set_slot(box_id, box);
}

int creatID(vx_hwnd canvas, win *c, void *create_data)
{
    (void)create_data;
    CellMake m;
    if (!cell_make_prep(c, &m)) return 0;
    int x = m.x, y = m.y, W = m.W, H = m.H;
    int main_r[4] = {x, y, W, H}, box_r[4] = {x + H, y, W - H > 0 ? W - H : W, H};
    switch (m.kind) {
    case K_R:
    case K_C:
    case K_K: main_r[2] = H - 3; break;
    case K_D: {
        int B = H > 0 ? H : 18;
        main_r[2] = B;
        int bw = W - B;
        box_r[0] = x + B;
        box_r[2] = bw < 9 ? W : bw;
        break;
    }
    case K_T:
        main_r[0] = main_r[1] = 0;
        main_r[2] = main_r[3] = 1;
        break;
    }
    cell_make(canvas, c, m, main_r, box_r, s_ctlFont);
    cellctl_note_placed(c->number, 0.0f);
    s_newControls = 1;
    return 0;
}

static int sc(int v, float s) { return cell_scale_px(v, s); }

// An option's button keeps the size of one row unit in any row height, at
// the top beside the first line of its name; at least the size of the
// system's check glyph when the row leaves room for it.
enum { VX_GLYPH_PX = 13 };

static int option_unit(const win *c)
{
    int h = c->rect0[3] - c->rect0[1];
    return initial.y_s > 0 && initial.y_s < h ? initial.y_s : h;
}

// where a cell's controls go at zoom s and the current scroll (x, y, w, h)
void cell_place(const win *c, float s, int main_r[4], int box_r[4])
{
    int l = c->rect0[0], t = c->rect0[1], r = c->rect0[2], b = c->rect0[3];
    int x = sc(l, s) - g_scrollX, y = sc(t, s) - g_scrollY;
    if (!is_option(c)) {
        int m[4] = {x, y, sc(r - l, s), sc(b - t, s)};
        memcpy(main_r, m, sizeof m);
        return;
    }
    int u = option_unit(c);
    int side = sc(u - 3, s);
    if (side < VX_GLYPH_PX) {
        int room = sc(u, s);
        side = room < VX_GLYPH_PX ? (side > room ? side : room) : VX_GLYPH_PX;
    }
    int m[4] = {x, y, side, side};
    int bx[4] = {sc(l + u, s) - g_scrollX, y, sc(r - l - u, s), sc(b - t, s)};
    memcpy(main_r, m, sizeof m);
    memcpy(box_r, bx, sizeof bx);
}

void note_place(float s, int r[4])
{
    const int32_t *r0 = pwd[initial.id_q]->rect0;
    r[0] = sc(r0[0], s) - g_scrollX;
    r[1] = sc(r0[1], s) - g_scrollY;
    r[2] = sc(r0[2] - r0[0], s);
    r[3] = sc(r0[3] - r0[1], s);
}

// the zoom kept within its limits (also a zoom that is not a number)
float cellctl_zoom()
{
    if (!(g_fScale >= VX_ZOOM_MIN)) g_fScale = VX_ZOOM_MIN;
    if (g_fScale > VX_ZOOM_MAX) g_fScale = VX_ZOOM_MAX;
    return view_scale();
}

// Makes the scaled font for the zoom s its current one when its height
// changed. The fonts of every height used are kept for the session (a few
// dozen at most): controls placed for an earlier zoom may still use theirs
// until they are placed again, so none is freed. Returns 1 when the height
// changed.
static int cellctl_scaled_for(float s)
{
    static std::vector<std::pair<std::pair<std::string, int>, void *>> fonts;
    int fh = cell_scaled_font_height(initial.ziti, s, initial.y_s);
    if (fh == s_scaledFontH && s_scaledFont) return 0;
    std::pair<std::string, int> key(cellctl_face(), fh);
    void *f = nullptr;
    for (auto &e : fonts)
        if (e.first == key) f = e.second;
    if (!f) {
        f = vxs_font_create(key.first.c_str(), fh);
        if (!f) return 0;
        fonts.push_back({key, f});
    }
    s_scaledFont = f;
    s_scaledFontH = fh;
    return 1;
}

void *cellctl_zoom_font(float s)
{
    // controls made earlier keep the old height until the next move
    if (cellctl_scaled_for(s)) s_newControls = 1;
    return s_scaledFont ? s_scaledFont : s_ctlFont;
}

// Places the note box below the lowest cell and returns its rectangle in the
// note cell (creating no control).
static void cellctl_place_note()
{
    int id_q = initial.id_q;
    int bottom = 0, minl = 0, maxr = 0, have_text = 0;
    for (int k = 0; k < id_q && k < g_slots; k++) {
        const win *c = pwd[k];
        if (!c || c->rect[0] >= c->rect[2]) continue;
        if (c->rect[1] < c->rect[3] && c->rect[3] > bottom) bottom = c->rect[3];
        if (c->text && c->text[0]) {
            if (!have_text || c->rect[0] < minl) minl = c->rect[0];
            if (!have_text || c->rect[2] > maxr) maxr = c->rect[2];
            have_text = 1;
        }
    }
    if (have_text) {
        initial.note_x = minl;
        initial.note_w = maxr - minl;
    }
    if (bottom > 0 && bottom + 7 >= initial.note_y) {
        initial.note_y = bottom + 8;
        if ((double)bottom + initial.note_h + 31 >= g_canvasLogicH)
            g_canvasLogicH = px_clamp((double)bottom + initial.note_h + 32);
    }
    // a box of no size could never be seen or typed into again
    if (initial.note_w <= 7) initial.note_w = 8;
    if (initial.note_h <= 7) initial.note_h = 8;
    if (id_q < g_slots && pwd[id_q]) {
        win *n = pwd[id_q];
        rect_set(n->rect, px_clamp(initial.note_x), px_clamp(initial.note_y),
                 px_clamp((double)initial.note_x + initial.note_w), px_clamp((double)initial.note_y + initial.note_h));
        memcpy(n->rect0, n->rect, sizeof n->rect);
    }
}

int layout_create_controls(vx_hwnd main, vx_hwnd canvas, void *note_font)
{
    if (!pwd || !panniu || !canvas) return 0;
    int id_q = initial.id_q;
    if (id_q < 0 || id_q >= g_slots) return 0;
    reset_radio_group_cache();
    s_firstLostRow = -1;
    int pad = cell_left_pad(pwd, id_q, 1);
    // Every box first: the note box goes below them and the canvas may grow,
    // which the scroll position must respect before anything is placed.
    for (int k = 0; k < id_q; k++)
        if (pwd[k]) cell_layout_rect(pwd[k], pad);
    cellctl_place_note();
    if (main) UpdateScrollRange(main);

    // Each control is made once, at its place for the zoom and scroll and
    // with the zoomed font, while the canvas does not draw.
    float s = cellctl_zoom();
    void *had = s_scaledFont;
    int refont_others = cellctl_scaled_for(s) && had;
    cellctl_ensure_font();
    void *font = s_scaledFont ? s_scaledFont : s_ctlFont;
    vxs_set_redraw(canvas, 0);

    int made = 0;
    // Controls come in reading order, so a form over the window budget loses
    // its last rows, never the labels between the options of a long group.
    // The first radio of each group may carry the new-group mark; the rest of
    // its group is made as K, which never does.
    std::unordered_set<int> started;
    ctrl_clear_off_view();
    s_labelShown.clear();
    double area[4];
    const double *v = cellview_area(canvas, s, area, cellview_deferred() ? 0 : 1) ? area : nullptr;
    cellview_set_pending(v && cellview_deferred());
    for (int k = 0; k < id_q; k++) {
        win *c = pwd[k];
        if (!c) continue;
        if (c->j == 0 && c->x == 0) continue;
        if (!cellview_in_area(c, v)) {
            ctrl_set_off_view(c->number, 1);
            ctrl_set_off_view(c->number + id_q, 1);
            continue;
        }
        const col_rec *col;
        const row_rec *row;
        if (!cell_records(c, &col, &row)) continue;
        if (cellctl_slot(c->number)) continue;
        int kind = kind_index(c->type);
        if (kind == K_T) continue;
        bool follower = kind == K_R && !started.insert(c->group).second;
        if (follower) strcpy(c->type, "K");
        CellMake m;
        if (cell_make_prep(c, &m)) {
            int main_r[4], box_r[4];
            cell_place(c, s, main_r, box_r);
            cell_make(canvas, c, m, main_r, box_r, font);
            cellctl_note_placed(c->number, s);
        }
        if (follower) strcpy(c->type, "R");
        if (cellctl_slot(c->number)) made++;
        bool wanted = c->type[0] && c->i > 0 && c->j > 0 && (kind != K_S || (c->text && c->text[0]));
        bool lost = !cellctl_slot(c->number) || (is_option(c) && !cellctl_slot(c->number + id_q));
        if (wanted && lost && (s_firstLostRow < 0 || c->i < s_firstLostRow)) s_firstLostRow = c->i;
    }

    const win *note = pwd[id_q];
    const char *ntext = (note && note->text) ? note->text : "";
    int nr[4];
    note_place(s, nr);
    vx_hwnd nb = vxs_create_control(canvas, "Edit", ntext,
                                    VX_WS_CHILD | VX_WS_VISIBLE | VX_WS_BORDER | VX_WS_VSCROLL | VX_WS_TABSTOP |
                                        VX_ES_WANTRETURN | VX_ES_AUTOHSCROLL | VX_ES_MULTILINE,
                                    0, nr[0], nr[1], nr[2], nr[3], id_q);
    if (nb) {
        vxs_set_font(nb, s_scaledFont ? s_scaledFont : note_font ? note_font : s_ctlFont);
        made++;
    }
    cellctl_set_slot(id_q, nb);
    if (!nb && s_firstLostRow < 0) s_firstLostRow = g_rows;
    // a new zoomed height: controls made earlier still have the old font,
    // which the next placement replaces
    s_newControls = refont_others;
    vxs_subclass_children(canvas);
    vxs_set_redraw(canvas, 1);
    vxs_redraw_all(canvas);
    return made;
}

int cell_scaled_font_height(int ziti, float scale, int unit)
{
    int h = (int)(ziti * scale);
    if (h < 14) h = 14;
    // the text of one row unit, border included, is never cut
    int fit = cell_scale_px(unit, scale) - 3;
    if (unit > 0 && h > fit) h = fit > 1 ? fit : 1;
    return h;
}

int cell_scale_px(long long v, float s)
{
    double d = (double)v * (double)s;
    const double lim = (double)(1 << 30);
    if (!(d > -lim)) return -(1 << 30); // also not a number
    if (d > lim) return 1 << 30;
    return (int)d;
}

void MoveAllControlsByScale(vx_hwnd canvas)
{
    // the cells that leave the view lose their controls, those that come
    // into it get them, made in place
    cellctl_view_update(canvas);
    float s = cellctl_zoom();
    int refont = cellctl_scaled_for(s) | s_newControls;
    if (!pwd || !panniu) return;
    s_newControls = 0;
    vxs_set_redraw(canvas, 0);
    int id_q = initial.id_q;
    int main_r[4], box_r[4];
    for (int k = 0; k < id_q && k < g_slots; k++) {
        const win *c = pwd[k];
        if (!c) continue;
        vx_hwnd ctl = cellctl_slot(c->number);
        if (!ctl) continue;
        cell_place(c, s, main_r, box_r);
        vxs_move(ctl, main_r[0], main_r[1], main_r[2], main_r[3]);
        if (refont) vxs_set_font(ctl, s_scaledFont);
        cellctl_note_placed(c->number, s);
        if (!is_option(c)) continue;
        if (vx_hwnd box = cellctl_slot(c->number + id_q)) {
            vxs_move(box, box_r[0], box_r[1], box_r[2], box_r[3]);
            if (refont) vxs_set_font(box, s_scaledFont);
        }
    }
    vx_hwnd nb = cellctl_slot(id_q);
    if (nb && id_q < g_slots && pwd[id_q]) {
        note_place(s, main_r);
        vxs_move(nb, main_r[0], main_r[1], main_r[2], main_r[3]);
        if (refont) vxs_set_font(nb, s_scaledFont);
    }
    vxs_set_redraw(canvas, 1);
    vxs_redraw_all(canvas);
}

void UpdateScrollRange(vx_hwnd main)
{
    int cw = 0, ch = 0;
    if (!vxs_client_size(main, &cw, &ch)) cw = ch = 1;
    if (cw < 1) cw = 1;
    if (ch < 1) ch = 1;
    int W = cell_scale_px(g_canvasLogicW, view_scale());
    int H = cell_scale_px(g_canvasLogicH, view_scale());
    if (W < 1) W = 1;
    if (H < 1) H = 1;
    if (g_scrollX > W - cw) g_scrollX = W - cw;
    if (g_scrollX < 0) g_scrollX = 0;
    if (g_scrollY > H - ch) g_scrollY = H - ch;
    if (g_scrollY < 0) g_scrollY = 0;
    vxs_set_scroll(main, VX_SB_HORZ, 0, W, cw, g_scrollX);
    vxs_set_scroll(main, VX_SB_VERT, 0, H, ch, g_scrollY);
}
