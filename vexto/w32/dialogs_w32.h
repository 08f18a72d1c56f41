// The Win32 windows of the program's dialogs, one function each; vxs_dialog
// dispatches to them. Each returns what vxs_dialog returns.
#pragma once
#include <windows.h>

int dlg_row_add_w32(HWND owner, void *data);
int dlg_group_insert_w32(HWND owner, void *data);
int dlg_group_kind_w32(HWND owner, void *data);
int dlg_group_del_w32(HWND owner, void *data);
int dlg_helper_w32(HWND owner, void *data);
int dlg_doc_w32(HWND owner, void *data);
int dlg_about_w32(HWND owner, void *data);
int dlg_home_w32(HWND owner, void *data);
