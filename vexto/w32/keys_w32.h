// The keyboard of the main window, looked at before any control sees a key.
#pragma once
#include <windows.h>

// 1 when the key message was handled (it must then not be translated or
// dispatched): Tab and Shift+Tab through the form, Enter that moves on,
// Ctrl+Enter that breaks a label's line, Ctrl+S, Ctrl+N, Ctrl+F and F2,
// Ctrl+Z and Ctrl+Y wherever the focus is in the form; Page Up and Page
// Down scroll a page, Home and End (outside an edit) to the top and the end
int main_key_filter(HWND main, MSG *m);
// 1 when the edit is being typed in: its own undo takes Ctrl+Z then
int edit_is_typing(HWND edit);
