// Do-nothing stand-ins until the group rename is built.
#include "group_rename.h"

void voice_group_ui(vx_hwnd) {}
int g_vgLog = 0;
void vg_debug_run(vx_hwnd) {}
