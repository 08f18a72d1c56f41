// The program's own modal dialogs as plain records: what the caller gives a
// dialog and what it answers. vxs_dialog (seam.h) runs one; the Win32
// windows are in w32/dlg_*_w32.cpp, tests and vexto-cli script the answers.
#pragma once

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

// ---- structure edits (records defined with the edits) ----
// ---- help ----
// ---- start screen ----
