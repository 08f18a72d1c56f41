// Do-nothing stand-ins until the structure edits are built.
#include "structure.h"

int row_add_last(vx_hwnd) { return 0; }
int row_del_last(vx_hwnd) { return 0; }
void row_insert_group_ui(vx_hwnd) {}
void row_change_kind_ui(vx_hwnd) {}
void row_del_group_ui(vx_hwnd) {}
