// Renaming a group's options from one sentence (修改成组名称).
#pragma once
#include "../seam.h"

void voice_group_ui(vx_hwnd main);
// group-rename trace flag and its start-up hook
extern int g_vgLog;
void vg_debug_run(vx_hwnd main);
