// Do-nothing stand-ins until the template finder and start screen are built.
#include "home.h"

void voice_find_ui(vx_hwnd) {}
int home_ui() { return 0; }
char g_homeFile[260];
void home_note_dir(const char *) {}
