// The main window's commands: their identifiers and one table that gives
// each its menu place, caption and entry function. The menu bar, the
// dispatch of WM_COMMAND, the command helper and the test driver all read
// this table (wparam = id, lparam = 0).
#pragma once
#include "../seam.h"

enum {
    CMD_SAVE = 40001, // 保存
    CMD_SAVE_AS = 40002, // 另存为
    CMD_EXPORT_EXCEL = 40003, // 输出 excel
    CMD_EXPORT_FORMAT = 40005, // 输出格式
    CMD_CLEAR = 40006, // 清空
    CMD_ABOUT = 40007, // 关于 vexto
    CMD_SHARE_COPY = 40010, // 复制文件
    CMD_SHARE_MAIL = 40011, // 用邮件发送
    CMD_SHARE_BLUETOOTH = 40012, // 蓝牙发送
    CMD_SHARE_FOLDER = 40013, // 打开文件所在文件夹
    CMD_UNDO = 40100, // 撤销
    CMD_REDO = 40101, // 重做
    CMD_VOICE_FILL = 40102, // 输入填表
    CMD_ROW_ADD = 40110, // no menu item
    CMD_ROW_DEL = 40111, // no menu item
    CMD_NEW = 40112, // 新建
    CMD_STATS_FILL = 40113, // 统计填
    CMD_VOICE_RECORD = 40114, // no menu item
    CMD_GROUP_RENAME = 40115, // 修改成组名称
    CMD_EXIT = 40116, // 退出
    CMD_ROW_ADD_2 = 40117, // no menu item, same as CMD_ROW_ADD
    CMD_GROUP_INSERT = 40118, // 插入一组
    CMD_GROUP_KIND = 40119, // 更改控件类型
    CMD_HELPER = 40120, // 命令助手（说一句就执行）
    CMD_DOC = 40121, // 功能说明（所有菜单和控件）
    CMD_GROUP_DEL = 40122, // 减少一组
    CMD_EXPORT_FOLDER = 40123, // 汇总到一张表
};

enum {
    WM_APP_AUTOFILL = 0x8001, // run the fill of an /auto instance
    WM_APP_EDITDONE = 0x8002, // a cell control's text edit ended
};

enum { ID_CANVAS = 100001 };

// One row of the command table. `menu` is the pop-up's index in
// g_menu_titles, or -1 for a command without a menu item; a row with id 0 is
// a separator in its pop-up. Rows of one pop-up appear in menu order.
struct CmdDef {
    int id;
    int menu;
    const char *caption; // GBK, the command's name
    void (*run)(vx_hwnd main);
    char access = 0; // the underlined letter of the menu item
    const char *keys = nullptr; // the shortcut the menu item shows ("Ctrl+S")
};

extern const CmdDef g_commands[];
extern const int g_command_count;
extern const char *const g_menu_titles[];
extern const int g_menu_count;

// the menu item's text: caption, access letter and shortcut
// ("保存(&S)\tCtrl+S")
#include <string>
std::string command_menu_text(const CmdDef &c);
// the table row of a command id, or null when id is no command
const CmdDef *command_find(int id);
// 1 when id is one of the main window's commands (those win over cell numbers)
int is_command_id(int id);
// WM_COMMAND: runs the command with that id and returns 1, or returns 0
// when id is no command (then it is a cell notification)
int run_command(vx_hwnd main, int id);
