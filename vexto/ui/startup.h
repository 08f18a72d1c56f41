// The portable steps of program start: the cell dump and the radio and
// check-mark clean-up after the main window exists.
#pragma once
#include <cstdio>

// one line per table cell (slots 0 .. id_q - 1) in the dump format
void cells_dump(FILE *f);
// of several checked radios of one family the last stays checked
void radio_cleanup();
// check marks of every R, C and D button from the cells' status
void set_check_marks();
