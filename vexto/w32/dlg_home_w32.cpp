// The start screen (stand-in until it is built).
#include "dialogs_w32.h"

int dlg_home_w32(HWND, void *) { return 0; }
