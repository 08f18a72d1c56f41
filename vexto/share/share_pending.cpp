// Do-nothing stand-ins until export and sharing are built.
#include "share.h"

int output2excel(vx_hwnd, const char *, int *flag, int)
{
    if (flag) *flag = 0;
    return 0;
}
int output_aaaTOcsv1(vx_hwnd, const char *) { return 0; }
char *file_name_output(vx_hwnd, int, int) { return nullptr; }
int ShareDo(vx_hwnd, int) { return 0; }
void export_folder_ui(vx_hwnd) {}
