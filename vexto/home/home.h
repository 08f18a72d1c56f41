// Templates and the start screen: 新建 from a sentence, and the screen shown
// when the program starts without a file.
#pragma once
#include "../seam.h"

void voice_find_ui(vx_hwnd main);
// start screen: 1 when the user chose a form, its path in g_homeFile
int home_ui();
extern char g_homeFile[260];
// remembers the folder of an opened form for the next start screen
void home_note_dir(const char *path);
