// Finding a cell's controls again and reading the text a cell currently shows.
// Used by the save, the exports, the rebuild and everything that reads what
// the user typed.
#pragma once
#include "../model/model.h"
#include "../seam.h"

// The control with identifier id: panniu[id] when 0 <= id < 2 x id_q + 2 and
// live; else the child with that id under the canvas (under hwnd when there is
// no canvas); else the child under hwnd; else none. Negative ids give none.
vx_hwnd find_ctrl(vx_hwnd hwnd, int id);

// The slots whose cell is out of view and so has no control (set by the
// layout of the cells in view; cleared at every new layout).
void ctrl_set_off_view(int id, int off);
void ctrl_clear_off_view();
int ctrl_off_view(int id);

// Copies at most size - 1 bytes of the window's text (empty when the window is
// missing or dead) and repairs UTF-8 read as GBK. Returns the length.
int read_ctrl_text(vx_hwnd w, char *buf, int size);

// Identifier of the control that carries the cell's text: id_q for the note
// cell, number for S E B M T, number + id_q for R C D K, -1 otherwise.
int ctrl_id_of(const win *c);

// The cell's current text: its text control when it exists (an emptied entry,
// label, option name or note is empty); otherwise, and for the controls the
// user cannot type into when empty, the other slot, then slot number, then
// the cell's own text. Returns the length.
int cell_text_of(vx_hwnd hwnd, const win *c, char *buf, int size);

// Tabs, carriage returns and line feeds become blanks, in place.
void san_ctl_text(char *text);
