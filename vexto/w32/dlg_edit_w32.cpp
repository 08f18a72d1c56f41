// Dialogs of the structure edits (stand-ins until they are built).
#include "dialogs_w32.h"

int dlg_row_add_w32(HWND, void *) { return 0; }
int dlg_group_insert_w32(HWND, void *) { return 0; }
int dlg_group_kind_w32(HWND, void *) { return 0; }
int dlg_group_del_w32(HWND, void *) { return 0; }
