// Export and sharing: the comma-separated exports, the folder table and the
// four ways of handing the form file on.
#pragma once
#include "../seam.h"

// exports (40003, 40005); flag receives 1 on success
int output2excel(vx_hwnd main, const char *path, int *flag, int mode);
int output_aaaTOcsv1(vx_hwnd main, const char *path);
// a malloc'd file name made of the form's values (the caller frees it)
char *file_name_output(vx_hwnd main, int add_date, int skip_dated);
// sharing: 0 copy, 1 mail, 2 Bluetooth, 3 open the folder
int ShareDo(vx_hwnd main, int mode);
// 汇总到一张表: every form of the open form's folder as one table
void export_folder_ui(vx_hwnd main);
