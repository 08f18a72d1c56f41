// The portable steps of program start: the cell dump and the radio and
// check-mark clean-up after the main window exists.
#pragma once
#include <cstdio>
#include "../seam.h"

// one line per table cell (slots 0 .. id_q - 1) in the dump format
void cells_dump(FILE *f);
// of several checked radios of one family the last stays checked
void radio_cleanup();
// check marks of every R, C and D button from the cells' status
void set_check_marks();
// before a form is read: the temporary file of a killed save is removed when
// the form is there, and offered back when the form is missing or empty;
// 1 when it was put back
int leftover_at_open(vx_hwnd owner, const char *path);
