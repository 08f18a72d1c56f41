// Entry functions of features the main window calls from its menus and
// commands but that are built elsewhere. Those not built yet have do-nothing
// definitions in features_pending.cpp; each moves out of there when its
// feature lands.
#pragma once
#include "../seam.h"

// exports (40003, 40005); flag receives 1 on success
int output2excel(vx_hwnd main, const char *path, int *flag, int mode);
int output_aaaTOcsv1(vx_hwnd main, const char *path);
// a malloc'd file name made of the form's values (the caller frees it)
char *file_name_output(vx_hwnd main, int add_date, int skip_dated);
// sharing: 0 copy, 1 mail, 2 Bluetooth, 3 open the folder
int ShareDo(vx_hwnd main, int mode);
// rows and groups
int row_add_last(vx_hwnd main);
int row_del_last(vx_hwnd main);
void row_insert_group_ui(vx_hwnd main);
void row_change_kind_ui(vx_hwnd main);
void row_del_group_ui(vx_hwnd main);
// sentences, statistics, templates
void voice_find_ui(vx_hwnd main);
void stats_fill_ui(vx_hwnd main);
void voice_record_check_ui(vx_hwnd main);
void voice_group_ui(vx_hwnd main);
void auto_fill_after_open(vx_hwnd main);
// help
void helper_cmd_ui(vx_hwnd main);
void helper_doc_ui(vx_hwnd main);
void about_vexto_ui(vx_hwnd main);
// start screen: 1 when the user chose a form, its path in g_homeFile
int home_ui();
extern char g_homeFile[260];
void home_note_dir(const char *path);
// group-rename trace flag and its start-up hook
extern int g_vgLog;
void vg_debug_run(vx_hwnd main);
