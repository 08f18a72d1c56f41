// The Win32 windows of the program's dialogs, one function each; vxs_dialog
// dispatches to them. Each returns what vxs_dialog returns.
#pragma once
#include <windows.h>

int dlg_row_add_w32(HWND owner, void *data);
int dlg_group_insert_w32(HWND owner, void *data);
int dlg_group_kind_w32(HWND owner, void *data);
int dlg_group_del_w32(HWND owner, void *data);
int dlg_helper_w32(HWND owner, void *data);
int dlg_doc_w32(HWND owner, void *data);
int dlg_about_w32(HWND owner, void *data);
int dlg_home_w32(HWND owner, void *data);

// ---- shared by the dialog windows (dialogs_w32.cpp) ----
#include <string>
std::wstring dlg_wide(const char *gbk);
// a control's text as GBK, at most max_chars characters
std::string dlg_text(HWND dlg, int id, int max_chars);
HFONT dlg_font();
// statics and buttons painted on the dialogs' window colour; 0 for other messages
LRESULT dlg_ctlcolor(UINT msg, WPARAM wp);
// registers a dialog class (arrow cursor, window colour); again is harmless
void dlg_register_class(const wchar_t *cls, WNDPROC proc);
// the record a dialog was created with (kept in GWLP_USERDATA)
template <class T> T *dlg_record(HWND hw) { return (T *)GetWindowLongPtrW(hw, GWLP_USERDATA); }
// a visible child with the dialogs' font
HWND dlg_control(HWND parent, const wchar_t *cls, const char *text, DWORD style, int x, int y, int w, int h, int id);
// shows dlg, disables the owner and dispatches until dlg is gone
void dlg_modal_loop(HWND owner, HWND dlg);
// The generic modal runner: registers the class, creates a captioned pop-up
// owned by `owner` at its left + 150, top + 70 (data reaches WM_CREATE as
// lpCreateParams), runs it to its end. 1 when it ran, 0 when not created.
int gops_run_dialog(HWND owner, WNDPROC proc, const wchar_t *cls, const char *title, int w, int h, void *data);
extern HWND g_grpDlg;
