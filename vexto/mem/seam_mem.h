// The in-memory seam: controls are plain records, message boxes and dialogs
// answer from a script, and what was shown is kept for inspection. Used by
// the unit tests and by vexto-cli.
#pragma once
#include "../seam.h"
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct VxmCtrl {
    int id = 0;
    std::string cls;
    std::string text; // GBK
    unsigned style = 0, exstyle = 0;
    int x = 0, y = 0, w = 0, h = 0;
    int check = 0;
    VxmCtrl *parent = nullptr;
    void *font = nullptr;
    bool alive = true;
    int redraw = 1;
    int scroll_min[2] = {0, 0}, scroll_max[2] = {0, 0}, scroll_page[2] = {0, 0}, scroll_pos[2] = {0, 0};
    int has_scroll[2] = {0, 0};
    int minimized = 0;
};

struct VxmBox {
    std::string text, caption;
    unsigned flags;
    int answer;
};
struct VxmPost {
    vx_hwnd to;
    unsigned msg;
    uintptr_t wparam;
    intptr_t lparam;
};

// a top-level window (main window, canvas parent...) of the given client size
vx_hwnd vxm_new_window(const char *title, int cx, int cy);
VxmCtrl *vxm_ctrl(vx_hwnd w);
std::vector<VxmCtrl *> vxm_children(vx_hwnd parent); // live ones, creation order
void vxm_reset(); // forget every window, box, script
// the control vxs_focus reports (none after vxm_reset or when it is destroyed)
void vxm_set_focus(vx_hwnd w);
// at most this many windows at once, as the real program's budget (0 = no
// limit; vxm_reset clears it): vxs_create_control then makes none
void vxm_set_window_budget(int windows);

// scripted answers, consumed in order; an empty queue answers IDOK / IDYES
void vxm_answer_box(int answer);
void vxm_answer_dialog(const char *path); // null = cancel
void vxm_answer_sentence(const char *gbk);
// the path the last file dialog was opened with (its proposal)
const std::string &vxm_dialog_proposed();
// the program's dialogs (vxs_dialog): the handler fills the record and
// returns what vxs_dialog returns; without one every dialog "did not run"
void vxm_set_dialog_handler(std::function<int(int which, void *data)> handler);
// the VX_DLG_* of every dialog asked for, in order
const std::vector<int> &vxm_dialogs();
const std::vector<VxmBox> &vxm_boxes();
const std::vector<VxmPost> &vxm_posts();
void vxm_clear_log();
// fixed local time (year 0 = the real clock)
void vxm_set_time(const VxTime &t);
// record of started processes and shell opens ("open:" + target)
const std::vector<std::string> &vxm_started();
// process starts and shell opens whose command line or "open:" + target
// begins with prefix fail from now on (until vxm_reset)
void vxm_fail_start(const char *prefix);
// the clipboard held by another program: every set fails while busy
void vxm_set_clipboard_busy(int busy);
// the last file-drop block put on the clipboard (empty when none since the
// last text was set)
const std::string &vxm_clipboard_block();
// the system folder vxs_system_dir answers (default "C:\Windows\system32")
void vxm_set_system_dir(const char *dir);
// Simple MAPI: what the next sends return (default -1: no mapi32.dll) and
// the messages handed to it
struct VxmMail {
    std::string subject, body, path, name;
};
void vxm_set_mapi_result(int result);
const std::vector<VxmMail> &vxm_mails();
void vxm_set_work_area(int l, int t, int r, int b);
// sentence box: returns 1 and the scripted sentence, 0 when none scripted
int vxm_take_sentence(std::string *gbk);
// pixel height and face of a font made by vxs_font_create (0 / "" for none)
int vxm_font_height(void *font);
std::string vxm_font_face(void *font);
