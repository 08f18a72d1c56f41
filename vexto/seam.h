// The platform seam: every service the portable code needs from the operating
// system, as plain free functions. vexto.exe links the Win32 implementation
// (w32/seam_w32.cpp); the unit tests and vexto-cli link the in-memory one
// (mem/seam_mem.cpp), whose controls are records and whose boxes and dialogs
// answer from a script (seam_mem.h).
//
// All narrow texts are GBK (code page 936) bytes, paths included. Wide text
// is UTF-16 in char16_t on every platform.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

typedef void *vx_hwnd; // a window or control; null = none

// ---- numeric vocabulary (values equal to the Win32 ones, so the Win32
// implementation passes them straight through) -------------------------------
enum : unsigned {
    VX_WS_CHILD = 0x40000000u,
    VX_WS_VISIBLE = 0x10000000u,
    VX_WS_BORDER = 0x00800000u,
    VX_WS_VSCROLL = 0x00200000u,
    VX_WS_HSCROLL = 0x00100000u,
    VX_WS_GROUP = 0x00020000u,
    VX_WS_TABSTOP = 0x00010000u,
    VX_ES_MULTILINE = 0x0004u,
    VX_ES_AUTOHSCROLL = 0x0080u,
    VX_ES_WANTRETURN = 0x1000u,
    VX_BS_PUSHBUTTON = 0x0u,
    VX_BS_AUTOCHECKBOX = 0x3u,
    VX_BS_GROUPBOX = 0x7u,
    VX_BS_AUTORADIOBUTTON = 0x9u,
    VX_BS_BITMAP = 0x80u, // a button that draws no text (its text still names it)
    VX_CBS_DROPDOWNLIST = 0x3u,
};
enum : unsigned {
    VX_MB_OK = 0x0u,
    VX_MB_OKCANCEL = 0x1u,
    VX_MB_YESNOCANCEL = 0x3u,
    VX_MB_YESNO = 0x4u,
    VX_MB_ICONERROR = 0x10u,
    VX_MB_ICONQUESTION = 0x20u,
    VX_MB_ICONWARNING = 0x30u,
    VX_MB_ICONINFORMATION = 0x40u,
};
enum { VX_IDOK = 1, VX_IDCANCEL = 2, VX_IDYES = 6, VX_IDNO = 7 };
enum { VX_SB_HORZ = 0, VX_SB_VERT = 1 };
enum { VX_CP_GBK = 936, VX_CP_UTF8 = 65001 };

// ---- code pages --------------------------------------------------------------
// Conversions never fail as a whole and make no best-fit substitutes: a byte
// or pair the code page lacks becomes one U+FFFD, a character it lacks one
// '?' (U+FFFD in UTF-8); the rest converts. Return 1 when the text converted
// exactly, 0 when something was replaced (out holds the text either way).
int vxs_mb_to_wide(int cp, const char *bytes, size_t len, std::u16string *out);
int vxs_wide_to_mb(int cp, const char16_t *text, size_t len, std::string *out);

// ---- windows and controls --------------------------------------------------
int vxs_is_window(vx_hwnd w);
vx_hwnd vxs_child_by_id(vx_hwnd parent, int id);
vx_hwnd vxs_parent(vx_hwnd w);
int vxs_ctrl_id(vx_hwnd w);
// class name as GBK ("Edit", "BUTTON", ...)
int vxs_class_name(vx_hwnd w, char *buf, int size);
vx_hwnd vxs_create_control(vx_hwnd parent, const char *cls, const char *text, unsigned style, unsigned exstyle, int x,
                           int y, int w, int h, int id);
void vxs_destroy(vx_hwnd w);
// the window that has the keyboard focus (none when another program has it)
vx_hwnd vxs_focus();
int vxs_get_text(vx_hwnd w, char *buf, int size); // returns length in bytes
int vxs_set_text(vx_hwnd w, const char *text);
int vxs_get_check(vx_hwnd w);
void vxs_set_check(vx_hwnd w, int checked);
unsigned vxs_get_style(vx_hwnd w);
void vxs_set_style(vx_hwnd w, unsigned style);
void vxs_move(vx_hwnd w, int x, int y, int cx, int cy);
// puts w right after `after` in its parent's order of children (the order
// in which Windows groups radio buttons); first when after is null
void vxs_place_after(vx_hwnd w, vx_hwnd after);
// font handle for controls: created by face and pixel height
void *vxs_font_create(const char *face, int height);
void vxs_font_free(void *font);
void vxs_set_font(vx_hwnd w, void *font);
void vxs_set_redraw(vx_hwnd w, int on);
void vxs_redraw_all(vx_hwnd w);
void vxs_set_title(vx_hwnd w, const char *text);
int vxs_window_rect(vx_hwnd w, int rect[4]); // 0 when missing
int vxs_is_minimized(vx_hwnd w);
int vxs_client_size(vx_hwnd w, int *cx, int *cy);
// scroll bars: returns 0 when the bar reports no state
int vxs_scroll_pos(vx_hwnd w, int bar, int *pos);
void vxs_set_scroll(vx_hwnd w, int bar, int min, int max, int page, int pos);
void vxs_post(vx_hwnd w, unsigned msg, uintptr_t wparam, intptr_t lparam);
void vxs_work_area(int rect[4]); // left, top, right, bottom
// installs the cell-control subclass on every child of the canvas
void vxs_subclass_children(vx_hwnd canvas);
// repaints a window (erase = 1 also erases the background)
void vxs_invalidate(vx_hwnd w, int erase);
// the live direct children of a window, in creation order; returns their count
int vxs_children(vx_hwnd parent, std::vector<vx_hwnd> *out);

// ---- user interaction ------------------------------------------------------
int vxs_msgbox(vx_hwnd owner, const char *text, const char *caption, unsigned flags);
// file dialogs: filter in the Win32 double-NUL layout; returns 1 when chosen
int vxs_file_dialog(vx_hwnd owner, int save, const char *filter, const char *defext, char *path, int size);
int vxs_folder_dialog(vx_hwnd owner, const char *title, char *path, int size);
// the sentence input box (class "vextoVoiceIn"): 1 and the entered GBK text
// when accepted (also with an empty text), 0 when cancelled or not shown
int vxs_ask_sentence(vx_hwnd owner, const char *caption, std::string *gbk_out);

// the program's own modal dialogs: `which` is a VX_DLG_* of dialogs.h and
// `data` its record of inputs and answers. The Win32 side runs the window
// (w32/dlg_*_w32.cpp), the in-memory side answers from a script. Returns 1
// when the dialog ran (its answers are in the record), 0 when it did not.
int vxs_dialog(vx_hwnd owner, int which, void *data);

// ---- clock, environment, files, processes ----------------------------------
struct VxTime {
    int year, month, day, hour, minute, second, weekday;
};
void vxs_local_time(VxTime *t);
// the same clock with its milliseconds (0..999) as the result
int vxs_local_time_ms(VxTime *t);
uint32_t vxs_tick_count();
void vxs_sleep_ms(int ms);
unsigned long vxs_process_id();
int vxs_getenv(const char *name, char *buf, int size); // 0 when unset
int vxs_temp_dir(char *buf, int size); // ends in a backslash
int vxs_program_path(char *buf, int size); // full path of the running exe
// the files (not folders) of dir (with its trailing backslash) matching
// pattern ("*.vx"), in the order of seam_order.h; returns their count
int vxs_list_dir(const char *dir, const char *pattern, std::vector<std::string> *names);
enum { VX_ATTR_MISSING = -1, VX_ATTR_DIR = 0x10, VX_ATTR_READONLY = 0x01 };
int vxs_file_attributes(const char *path);
FILE *vxs_fopen(const char *path, const char *mode);
int vxs_remove(const char *path);
// replaces dst by src in one step (src is gone afterwards); 1 on success
int vxs_replace_file(const char *src, const char *dst);
// writes what the stream holds through to the disk (a power cut afterwards
// keeps it); 1 on success
int vxs_flush_file(FILE *f);
int vxs_copy_file(const char *src, const char *dst);
// size and last-write time (100 ns steps since 1601, as Windows counts) of a
// file; 0 when they cannot be read
int vxs_file_stat(const char *path, uint64_t *size, uint64_t *write_time);
// appends the bytes to the file (made when missing) with one write on a file
// opened for appending, so lines of two processes never interleave; 1 when
// all were written
int vxs_append_file(const char *path, const void *data, size_t len);
// opened for reading while others may read, write and delete it
FILE *vxs_fopen_shared_read(const char *path);
// created for writing only when no file of that name exists, not shared
FILE *vxs_fcreate_new(const char *path);
int vxs_full_path(const char *path, char *buf, int size); // absolute form
int vxs_current_dir(char *buf, int size);
// makes dir the process's current folder; 1 on success
int vxs_set_current_dir(const char *dir);
// the user's own application-data folder for this program (created when
// missing), ending in the path separator; 0 when there is none
int vxs_app_data_dir(char *buf, int size);
// starts a program with exactly this command line, in folder dir (null =
// the current one), its window shown normally; does not wait
int vxs_start_process(const char *cmdline, const char *dir = nullptr);
int vxs_shell_open(const char *target);
// local time of the file's last write; 0 when it cannot be read
int vxs_file_mtime(const char *path, VxTime *t);
// the system folder (where fsquirt.exe lives), without a trailing backslash
int vxs_system_dir(char *buf, int size);
// Simple MAPI: one message with subject, body and exactly one attachment
// (path, display name), compose dialog owned by parent. The MAPI result
// (0 = sent or handed to the client), or -1 when "mapi32.dll" or its
// "MAPISendMail" is missing.
int vxs_mapi_send_mail(vx_hwnd parent, const char *subject, const char *body, const char *path, const char *name);

// ---- clipboard and registry ------------------------------------------------
int vxs_clipboard_set_text(const std::u16string &text);
int vxs_clipboard_get_text(std::u16string *text);
// the files as a wide file-drop list (CF_HDROP, the block of base/droplist.h)
int vxs_clipboard_set_files(const std::vector<std::string> &paths);
enum { VX_HKCR = 0, VX_HKCU = 1, VX_HKLM = 2 };
int vxs_reg_read(int root, const char *key, const char *value, char *buf, int size);
int vxs_reg_write(int root, const char *key, const char *value, const char *data, int is_dword);
