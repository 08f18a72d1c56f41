// The rebuild core shared by every structural edit (rows, groups, row
// heights): copy control texts into the model, change the model, then
// destroy and re-create every control from it. Nothing is patched in place.
//
// An edit runs, all inside one command:
//   if (!rowops_edit_begin(main)) return 0;   // invariants, capture, status_check
//   ... change cells, arrays, records, counters ...
//   rowops_edit_end(main);                    // families, rebuild, modified, undo
#pragma once
#include "../model/model.h"
#include "../seam.h"

char *rowops_dup(const char *s); // null or empty source: empty text
char *rowops_set_str(char **field, const char *src);
int rowops_capture_text(); // returns id_q
// pwd/panniu of 2 n + 2 slots: slots 0 .. id_q keep their cells and handles
// (the note cell stays at slot id_q for the caller to move), the others get
// fresh default cells, which a caller frees when it puts its own cell there
int rowops_alloc_arrays(int n);
int rowops_rebuild_gtable(int rows, int cols);
int rowops_resize_mm_y(int count, int keep);
int rowops_kill_child(vx_hwnd w); // 1: go on enumerating
void rowops_rebuild_controls(vx_hwnd main);

// Recomputes every row start from the heights and every column start from
// the widths, puts each visible cell at the start of its row and column, and
// writes the sizes into the texts of row 0 and column 0, which carry them.
// Every change of rows, columns, heights or widths ends here before the
// controls are laid out again. Returns 1 when any start or cell moved.
int rowops_sync_geometry();

// the model invariants every structural edit checks first
int rowops_model_ok();
// steps before the model is changed: 0 (nothing done) when the invariants fail
int rowops_edit_begin(vx_hwnd main);
// steps after the model was changed
void rowops_edit_end(vx_hwnd main);
