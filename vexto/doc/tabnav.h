// Moving through the form from the keyboard: Tab and Shift+Tab go through
// the entries and options in reading order (row by row, left to right, the
// note box last); Enter in a one-unit-high row moves on like Tab.
#pragma once
#include "../seam.h"
#include <vector>

// identifiers of the controls that take the focus from Tab, in reading
// order: option buttons, entries, lists, and the note box last; those with
// a control and those whose control is only missing because they are out of
// view
int tab_stops(vx_hwnd main, std::vector<int> *ids);
// the control id Tab (backward: Shift+Tab) moves to from control `from`
// (any control of the form, also a label or an option's name; -1 for none:
// then the first or last stop); -1 when the form has no stop
int tab_next(vx_hwnd main, int from, int backward);
// what Enter does in the edit with this id
enum { ENTER_BREAK = 0, ENTER_MOVE_ON, ENTER_INSERT_BREAK };
// plain Enter: a line break in a row taller than one unit (and in the note),
// moving on in a one-unit row. Ctrl+Enter: moves on from a taller row or an
// entry; in a label or an option's name of a one-unit row it inserts the
// line break the row then grows for.
int enter_action(int id, int ctrl);
