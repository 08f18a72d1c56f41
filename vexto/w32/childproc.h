// The subclass every cell control gets (keyboard, wheel and paste handling).
// Win32 only: implemented in childproc_w32.cpp.
#pragma once
#ifdef _WIN32
#include <windows.h>

BOOL CALLBACK EnumSubclassChild(HWND ctl, LPARAM);
LRESULT CALLBACK ChildWndProc(HWND ctl, UINT msg, WPARAM wp, LPARAM lp);
// the paste replacement of the cell controls; 1 when it did the paste
int paste_clean_text(HWND edit);
// Replaces the selection with text, as one undoable step when the edit takes
// it. A one-unit edit refuses a second line: then the whole text is set.
void edit_insert_text(HWND edit, const wchar_t *text);
#endif
