// The program's own modal dialogs as plain records: what the caller gives a
// dialog and what it answers. vxs_dialog (seam.h) runs one; the Win32
// windows are in w32/dlg_*_w32.cpp, tests and vexto-cli script the answers.
#pragma once
#include "seam.h"

enum {
    VX_DLG_ROW_ADD = 1, // 加一行: the row kind to add
    VX_DLG_GROUP_INSERT, // 插入一组
    VX_DLG_GROUP_KIND, // 更改控件类型
    VX_DLG_GROUP_DEL, // 减少一组
    VX_DLG_HELPER, // 命令助手
    VX_DLG_DOC, // 功能说明 (not modal: one window at a time)
    VX_DLG_ABOUT, // 关于 vexto
    VX_DLG_HOME, // the start screen
};

// ---- structure edits ----
// 加一行: the counts shown beside the radio, check-box and entry choices;
// the answer 0 copy the last row, 1 radio, 2 check boxes, 3 entries, -1 cancel
struct VxRowAddDlg {
    int max_kind[3];
    int mode;
};
// 插入一组: `room` (the most controls the row can take) is shown; on "确定"
// the label is trimmed and non-empty and the count already clamped to 1..room
struct VxGroupInsertDlg {
    int room;
    int ok;
    char label[128];
    int count;
    int check; // 1 = check boxes, 0 = radio buttons
};
// 更改控件类型 and 减少一组: the group's row label, trimmed and non-empty on "确定"
struct VxGroupKindDlg {
    int ok;
    char label[128];
    int check; // 1 = to check boxes
};
struct VxGroupDelDlg {
    int ok;
    char label[128];
};

// ---- help ----
// 命令助手: the sentence typed or said when "执行" was pressed (ok = 1)
struct VxHelperDlg {
    int ok;
    char sentence[512];
};
// 功能说明: shown without blocking the main window; a second call raises it
struct VxDocDlg {
    const char *text;
};
// 关于 vexto: the lines of the box and the filing lookup page a click opens
struct VxAboutDlg {
    const char *product; // "vexto VX   办公表单工具"
    const char *version; // "版本 2.157    日期 2026-12-6"
    const char *filing; // "备案号：" and the number
    const char *url;
};
// ---- start screen ----
// The screen asks for one sentence; its buttons call back into the portable
// logic with the screen window, which owns their messages. find and
// pick_file return 1 when the screen is to end; pick_dir returns 1 when it
// changed the folder (the screen then shows the new one).
struct VxHomeDlg {
    char folder[260]; // shown under the sentence box
    int (*find)(VxHomeDlg *d, vx_hwnd screen, const char *sentence); // 找表并填好
    int (*pick_dir)(VxHomeDlg *d, vx_hwnd screen); // 换文件夹…
    int (*pick_file)(VxHomeDlg *d, vx_hwnd screen); // 打开已有表…
};
