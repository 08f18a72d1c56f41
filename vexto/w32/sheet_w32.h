// The sheet: the one child of the canvas that carries the cell controls.
// Scrolling moves the sheet alone, not every control on it (under Wine each
// moved window costs a round trip to the server, and a screen of a form has
// hundreds). The sheet paints what the canvas would (pictures, the frame)
// and passes the controls' notifications on to the canvas; clicks on its
// empty parts fall through to the canvas.
//
// Sheet coordinates are the canvas' zoomed form coordinates less a base
// point: a control's place on the sheet does not change while scrolling. The
// sheet is large but bounded; when the view nears its edge the base point
// moves and every control with it (once in many screens of scrolling).
#pragma once
#include <windows.h>

// makes the sheet of a canvas (once) and places it for the scroll position
HWND sheet_create(HWND canvas);
// the sheet of a canvas, or null
HWND sheet_of(HWND canvas);
// the canvas when w is a sheet, else null
HWND sheet_canvas(HWND w);
// converts a canvas point to its sheet (unchanged without one); for a
// control (ctl not null) a place beyond the reach of window positions
// becomes a parking place out of view, its true place remembered
void sheet_from_canvas(HWND canvas, HWND ctl, int *x, int *y);
// the point to make a control at whose true place on the sheet is (x, y)
void sheet_park_point(int *x, int *y);
// a control just made at its true place (x, y on the sheet): remembered
// when it had to be made parked
void sheet_made(HWND ctl, int x, int y);
// a control about to be destroyed
void sheet_forget(HWND ctl);
// places the sheet for g_scrollX and g_scrollY, moving the base point first
// when the view would leave the sheet
void sheet_follow_scroll(HWND canvas);
// invalidates what the canvas shows: its sheet when it has one (r in canvas
// coordinates; null for all)
void sheet_invalidate(HWND canvas, const RECT *r, BOOL erase);
// a cell control: a child of the sheet (or of the canvas without one)
bool sheet_holds(HWND canvas, HWND ctl);
