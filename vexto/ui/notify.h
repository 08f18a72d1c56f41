// What the main window does when a cell control reports a click or an edit,
// and the clear-all command. Works on the model and the controls through
// the seam only.
#pragma once
#include "../seam.h"

// a WM_COMMAND from a cell control: radio exclusivity within a family, check
// toggles, dated ticks; marks the form modified and commits one undo step
int cell_notify(vx_hwnd main, int id);
// 清空: unticks every option, empties entries and dates; one undo step
int clear_all(vx_hwnd main);
