// Do-nothing stand-ins for the features that are not built yet (see
// features.h). A stand-in that returns a result reports "nothing done".
#include "features.h"
#include "steplog.h"
#include "../model/model.h"

int output2excel(vx_hwnd, const char *, int *flag, int)
{
    if (flag) *flag = 0;
    return 0;
}
int output_aaaTOcsv1(vx_hwnd, const char *) { return 0; }
int ShareDo(vx_hwnd, int) { return 0; }
int row_add_last(vx_hwnd) { return 0; }
int row_del_last(vx_hwnd) { return 0; }
void row_insert_group_ui(vx_hwnd) {}
void row_change_kind_ui(vx_hwnd) {}
void row_del_group_ui(vx_hwnd) {}
void voice_find_ui(vx_hwnd) {}
void stats_fill_ui(vx_hwnd) {}
void voice_record_check_ui(vx_hwnd) {}
void voice_group_ui(vx_hwnd) {}
// only the entry of the fill for now, so an /auto start can be followed
void auto_fill_after_open(vx_hwnd)
{
    if (initial.id_q < 1) return;
    step_log("auto:enter");
}
char *file_name_output(vx_hwnd, int, int) { return nullptr; }
void helper_cmd_ui(vx_hwnd) {}
void helper_doc_ui(vx_hwnd) {}
void about_vexto_ui(vx_hwnd) {}
int home_ui() { return 0; }
char g_homeFile[260];
void home_note_dir(const char *) {}
int g_vgLog = 0;
void vg_debug_run(vx_hwnd) {}
