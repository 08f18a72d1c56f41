// The save-as dialog: a name proposed from the form's values, the system save
// dialog, then the form file.
#pragma once
#include "../seam.h"

// The proposal from a name made of the form's values (may be null): at most
// 252 bytes, made usable as a file name, one trailing '-' dropped, ".vx"
// appended; "vexto.vx" when nothing is left.
void save_as_proposal(const char *values_name, char *out, int size);
// 1 when the form was saved under the chosen path (filename follows it)
int DoFileOpenSave(vx_hwnd hwnd, int save);
