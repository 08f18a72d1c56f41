// The main window: its class, its creation and its window procedure.
#pragma once
#include <windows.h>

// registers the class (own DC, redraw on resize, arrow cursor, the form's
// background colour, the program icon); returns the atom, 0 on failure
ATOM init_mainwin(HINSTANCE inst, const wchar_t *class_name);
// the window at the form's position and size (at least 800 x 600)
HWND create_mainwin(HINSTANCE inst);
LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
