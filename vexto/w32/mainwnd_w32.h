// The main window: its class, its creation and its window procedure.
#pragma once
#include <windows.h>

// registers the class (own DC, redraw on resize, arrow cursor, the form's
// background colour, the program icon); returns the atom, 0 on failure
ATOM init_mainwin(HINSTANCE inst, const wchar_t *class_name);
// the window at the form's position and size (at least 800 x 600)
HWND create_mainwin(HINSTANCE inst);
LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// scrolls the form to position pos of the bar (SB_HORZ, SB_VERT), clamped to
// its range: the way keys and code scroll (a thumb message carries only 16
// bits and the thumb's own position, so it cannot be sent)
void main_scroll_to(HWND hwnd, int bar, int pos);
