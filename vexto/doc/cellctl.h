// Cell controls: the layout of every cell in canvas pixels, the one or two
// standard controls each kind gets, their placement and font for the current
// zoom and scroll position, the scroll bar ranges, and the controls kept for
// the cells in view (cellview.cpp).
#pragma once
#include "../model/family.h" // reset_radio_group_cache
#include "../model/model.h"
#include "../seam.h"

// Lays out every table cell (rect/rect0) and the note box, ranges the scroll
// bars of main (when given), then creates the controls of every cell in
// reading order and the note box, each once at its place for g_fScale and
// the scroll position with the zoomed font (canvas drawing off meanwhile),
// and subclasses every child of the canvas. Called when the main window is
// created and after every rebuild of the controls. note_font is the note
// box's font only when no zoomed font can be made. Returns the number of
// controls created.
int layout_create_controls(vx_hwnd main, vx_hwnd canvas, void *note_font);

// After layout_create_controls: -1 when every cell got its controls, else the
// number of table rows (from row 1) shown whole before the first cell left
// without one (the process's window budget ran out).
int cellctl_rows_shown();

// smallest x above 0 of the cells with a non-digit text, minus 1 (0 when none)
int cell_left_pad(win **cells, int count, int skip_digits);
int cell_text_is_digits(const char *s);
// zoom-1.0 box of one table cell from its units (pad already known)
void cell_layout_rect(win *c, int pad);

// creates the controls of one cell at its unzoomed unit box with the control
// font (the next MoveAllControlsByScale places and re-fonts them); always 0
int creatID(vx_hwnd canvas, win *c, void *create_data);

// Gives the controls of the cells in view (the canvas' visible area at the
// zoom and scroll, and a screen more around it) and takes them from the cells
// that left it, their text kept in the model; never the focused control.
// Run after every scroll, zoom and resize (placing the controls runs it).
// Returns the number of cells whose controls were made or taken. Deferred,
// it makes only what is in sight and leaves the margin to cellctl_view_step.
int cellctl_view_update(vx_hwnd canvas);

// Deferred (the window front end, which has idle time): the layout and the
// view pass make the controls in sight only; the rest of the margin is made,
// and what left it taken, by cellctl_view_step while the program is idle.
void cellctl_set_deferred(int on);
// 1 when the margin has work left for cellctl_view_step
int cellctl_view_pending();
// Makes what is in sight, then the margin's controls nearest to the view
// first, then takes those far out of it, for about ms milliseconds.
// Returns 1 when work is left.
int cellctl_view_step(vx_hwnd canvas, unsigned ms);

// After a zoom: places and re-fonts the controls in sight for g_fScale now
// and, deferred, leaves the others to cellctl_view_step (they stay where the
// view is not); otherwise as MoveAllControlsByScale. The controls must not
// move when the view scrolls (the window front end's sheet): only the zoom
// changed since they were placed.
int cellctl_zoom_controls(vx_hwnd canvas);

// places and re-fonts every control for g_fScale, g_scrollX and g_scrollY
void MoveAllControlsByScale(vx_hwnd canvas);
// sets both scroll bars of the main window from the canvas size and zoom
void UpdateScrollRange(vx_hwnd main);
// v x s truncated toward zero, kept within +-2^30 (sizes from a damaged file
// must not overflow)
int cell_scale_px(long long v, float s);
// scaled font height for a zoom: ziti x scale truncated, at least 14, and
// never more than one row unit (unit pixels) zoomed leaves for text (3
// pixels less), so that no zoom cuts the text
int cell_scaled_font_height(int ziti, float scale, int unit);

// the fonts made by the controls (freed with the process)
void *cellctl_control_font();
void *cellctl_scaled_font();
