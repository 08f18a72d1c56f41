/*
 * Binds each command id to its entry function through one table, and searches that table to run a
 * command or to build its menu text. run_command asks command_find for the row and calls its run
 * pointer with the main window. The save and export wrappers fit the rows before they call the
 * writer, and a successful save ends in saved_ok, which clears the shared g_modified flag.
 */
#include "commands.h"
#include "mainwnd.h"
#include "notify.h"
#include "saveas.h"
#include "../doc/formsave.h"
#include "../doc/undo.h"
#include "../edit/helper.h"
#include "../edit/rowfit.h"
#include "../edit/structure.h"
#include "../home/home.h"
#include "../model/model.h"
#include "../share/share.h"
#include "../stats/stats.h"
#include "../voice/group_rename.h"
#include "../voice/voice_fill.h"

enum { WM_CLOSE_MSG = 0x0010 };

// Runs only when the save call returned nonzero; after a failure g_modified is not cleared here,
// so a pending change still counts in close_check.
static void saved_ok(vx_hwnd main)
{
    vxs_msgbox(main, "保存成功.", "", VX_MB_OK | VX_MB_ICONWARNING);
    g_modified = 0;
}

static void cmd_save(vx_hwnd main)
{
    row_fit_ui(main);
    if (SaveCurrentFile(main, filename)) saved_ok(main);
}
static void cmd_save_as(vx_hwnd main)
{
    row_fit_ui(main);
    if (DoFileOpenSave(main, 1)) saved_ok(main);
}
// the exports read the fitted rows, as the save does
static void cmd_export_excel(vx_hwnd main)
{
    row_fit_ui(main);
    output2excel(main, filename, &mouse_move, 0);
}
static void cmd_export_format(vx_hwnd main)
{
    row_fit_ui(main);
    output_aaaTOcsv1(main, filename);
}
static void cmd_clear(vx_hwnd main) { clear_all(main); }
static void cmd_share_copy(vx_hwnd main) { ShareDo(main, 0); }
static void cmd_share_mail(vx_hwnd main) { ShareDo(main, 1); }
static void cmd_share_bluetooth(vx_hwnd main) { ShareDo(main, 2); }
static void cmd_share_folder(vx_hwnd main) { ShareDo(main, 3); }
static void cmd_undo(vx_hwnd main) { undo_do(main); }
static void cmd_redo(vx_hwnd main) { redo_do(main); }
static void cmd_row_add(vx_hwnd main)
{
    if (!row_add_last(main)) vxs_msgbox(main, "加行失败", "提示", VX_MB_OK);
}
static void cmd_row_del(vx_hwnd main) { row_del_last(main); }
// Goes through WM_CLOSE instead of destroying the window here, so the question in close_check is
// still asked.
static void cmd_exit(vx_hwnd main) { vxs_post(main, WM_CLOSE_MSG, 0, 0); }

// The values index g_menu_titles, so both lists must keep the same order: M_EDIT is 1 and selects
// the second title.
enum { M_FILE, M_EDIT, M_FILL, M_SHARE, M_HELP, M_NONE = -1 };

const char *const g_menu_titles[] = {"文件(&F)", "编辑(&E)", "填表(&T)", "分享(&S)", "帮助(&H)"};
const int g_menu_count = (int)(sizeof g_menu_titles / sizeof g_menu_titles[0]);

// Access letters need to differ only within one pop-up: 'S' serves both the save and the
// statistics fill. The shortcut text is only appended to the menu text here; adding it to a row
// does not bind the key.
const CmdDef g_commands[] = {
    {CMD_NEW, M_FILE, "新建", voice_find_ui, 'N', "Ctrl+N"},
    {0, M_FILE, nullptr, nullptr},
    {CMD_SAVE, M_FILE, "保存", cmd_save, 'S', "Ctrl+S"},
    {CMD_SAVE_AS, M_FILE, "另存为", cmd_save_as, 'A', nullptr},
    {0, M_FILE, nullptr, nullptr},
    {CMD_EXPORT_EXCEL, M_FILE, "输出 excel", cmd_export_excel, 'E', nullptr},
    {CMD_EXPORT_FORMAT, M_FILE, "输出格式", cmd_export_format, 'F', nullptr},
    {CMD_EXPORT_FOLDER, M_FILE, "汇总到一张表", export_folder_ui, 'H', nullptr},
    {0, M_FILE, nullptr, nullptr},
    {CMD_EXIT, M_FILE, "退出", cmd_exit, 'X', nullptr},

    {CMD_UNDO, M_EDIT, "撤销", cmd_undo, 'U', "Ctrl+Z"},
    {CMD_REDO, M_EDIT, "重做", cmd_redo, 'R', "Ctrl+Y"},
    {0, M_EDIT, nullptr, nullptr},
    {CMD_GROUP_RENAME, M_EDIT, "修改成组名称", voice_group_ui, 'M', nullptr},
    {0, M_EDIT, nullptr, nullptr},
    {CMD_GROUP_INSERT, M_EDIT, "插入一组", row_insert_group_ui, 'I', nullptr},
    {CMD_GROUP_KIND, M_EDIT, "更改控件类型", row_change_kind_ui, 'T', nullptr},
    {CMD_GROUP_DEL, M_EDIT, "减少一组", row_del_group_ui, 'D', nullptr},
    {0, M_EDIT, nullptr, nullptr},
    {CMD_CLEAR, M_EDIT, "清空", cmd_clear, 'C', nullptr},

    {CMD_VOICE_FILL, M_FILL, "输入填表", voice_fill_ui, 'V', "Ctrl+F"},
    {CMD_STATS_FILL, M_FILL, "统计填", stats_fill_ui, 'S', nullptr},

    {CMD_SHARE_COPY, M_SHARE, "复制文件", cmd_share_copy, 'C', nullptr},
    {CMD_SHARE_MAIL, M_SHARE, "用邮件发送", cmd_share_mail, 'M', nullptr},
    {CMD_SHARE_BLUETOOTH, M_SHARE, "蓝牙发送", cmd_share_bluetooth, 'B', nullptr},
    {0, M_SHARE, nullptr, nullptr},
    {CMD_SHARE_FOLDER, M_SHARE, "打开文件所在文件夹", cmd_share_folder, 'O', nullptr},

    {CMD_HELPER, M_HELP, "命令助手（说一句就执行）", helper_cmd_ui, 'C', nullptr},
    {CMD_DOC, M_HELP, "功能说明（所有菜单和控件）", helper_doc_ui, 'D', nullptr},
    {0, M_HELP, nullptr, nullptr},
    {CMD_ABOUT, M_HELP, "关于 vexto", about_vexto_ui, 'A', nullptr},

    {CMD_ROW_ADD, M_NONE, nullptr, cmd_row_add},
    {CMD_ROW_ADD_2, M_NONE, nullptr, cmd_row_add},
    {CMD_ROW_DEL, M_NONE, nullptr, cmd_row_del},
    {CMD_VOICE_RECORD, M_NONE, nullptr, voice_record_check_ui},
};
const int g_command_count = (int)(sizeof g_commands / sizeof g_commands[0]);

// Absent parts add nothing: 清空 with 'C' and no shortcut gives "清空(&C)" without a tab, and a
// separator gives an empty string.
std::string command_menu_text(const CmdDef &c)
{
    std::string t = c.caption ? c.caption : "";
    if (c.access) t += std::string("(&") + c.access + ")";
    if (c.keys) t += std::string("\t") + c.keys;
    return t;
}

const CmdDef *command_find(int id)
{
    // Separator rows carry id 0 and a null run; without this test id 0 would find the first of
    // them and run_command would call a null pointer.
    if (id == 0) return nullptr;
    for (int k = 0; k < g_command_count; k++)
        if (g_commands[k].id == id) return &g_commands[k];
    return nullptr;
}

int is_command_id(int id) { return command_find(id) != nullptr; }

// The result tells that the id was known, not that the command succeeded: 40001 returns 1 even
// when the save fails.
int run_command(vx_hwnd main, int id)
{
    const CmdDef *c = command_find(id);
    if (!c) return 0;
    c->run(main);
    return 1;
}
