// The Help menu: the command helper, the function documentation and About.
#pragma once
#include "../seam.h"

void helper_cmd_ui(vx_hwnd main);
void helper_doc_ui(vx_hwnd main);
void about_vexto_ui(vx_hwnd main);
