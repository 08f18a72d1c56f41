// Do-nothing stand-ins until the Help menu is built.
#include "helper.h"

void helper_cmd_ui(vx_hwnd) {}
void helper_doc_ui(vx_hwnd) {}
void about_vexto_ui(vx_hwnd) {}
