// Emptying the values of the open form: the clear-all command and the clear
// before a fill go through here.
#pragma once
#include "../seam.h"

// By each cell's kind: radios, check boxes and their kin unticked; entries
// emptied; dated ticks unticked with their date emptied; labels, pictures and
// the rest unchanged. The controls follow the cells. The note stays.
void form_clear_values(vx_hwnd main);
// the note cell's text and its box emptied
void form_clear_note(vx_hwnd main);
