// Structure edits reached from the menus and commands: adding and deleting
// rows, inserting, re-typing and deleting option groups.
#pragma once
#include "../seam.h"

int row_add_last(vx_hwnd main);
int row_del_last(vx_hwnd main);
void row_insert_group_ui(vx_hwnd main);
void row_change_kind_ui(vx_hwnd main);
void row_del_group_ui(vx_hwnd main);
