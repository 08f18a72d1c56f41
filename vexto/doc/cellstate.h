// A cell's state and text as the user sees them: its control while the cell
// has one (the cell is in view), the model when it has none. Everything that
// reads or writes a tick or an entry goes through here, so that a form whose
// cells are partly off screen saves, undoes, fills and exports the same as
// one whose every cell has its controls.
#pragma once
#include <string>
#include "../model/model.h"
#include "../seam.h"

// the cell's main control (button, entry, label) while it exists
vx_hwnd cell_main_ctl(const win *c);
// the control that carries the cell's text: the name box of an option, the
// date box of a dated tick, the main control of the others; null when none
vx_hwnd cell_text_ctl(const win *c);

// plain ticks (R, C, K): the check mark of the button when there is one;
// else, and for every other kind, status 1
int cell_is_on(const win *c);
// the model's status and the button's check mark
void cell_set_on(win *c, int on);
// the text of cell_text_ctl when it exists, else the model's text. T cells
// never have one and give nothing (their picture name is not a value).
std::string cell_value_text(const win *c);
// the model's text and the text control's (when the cell has one)
void cell_set_value_text(win *c, const char *text);

// Before a cell's controls go: what the user typed and ticked into the model.
void cell_keep_state(win *c);
