// Do-nothing stand-ins until the group edits are built.
#include "structure.h"

void row_insert_group_ui(vx_hwnd) {}
void row_change_kind_ui(vx_hwnd) {}
void row_del_group_ui(vx_hwnd) {}
