// Every command identifier of the main window, the private messages and the
// canvas' control id. Menu items, the command helper and the test driver all
// post these as WM_COMMAND identifiers (wparam = id, lparam = 0).
#pragma once

enum {
    CMD_SAVE = 40001,          // 保存
    CMD_SAVE_AS = 40002,       // 另存为
    CMD_EXPORT_EXCEL = 40003,  // 输出 excel
    CMD_EXPORT_FORMAT = 40005, // 输出格式
    CMD_CLEAR = 40006,         // 清空
    CMD_ABOUT = 40007,         // 关于 vexto
    CMD_SHARE_COPY = 40010,    // 复制文件
    CMD_SHARE_MAIL = 40011,    // 用邮件发送
    CMD_SHARE_BLUETOOTH = 40012, // 蓝牙发送
    CMD_SHARE_FOLDER = 40013,  // 打开文件所在文件夹
    CMD_UNDO = 40100,          // 撤销
    CMD_REDO = 40101,          // 重做
    CMD_VOICE_FILL = 40102,    // 输入填表
    CMD_ROW_ADD = 40110,       // no menu item
    CMD_ROW_DEL = 40111,       // no menu item
    CMD_NEW = 40112,           // 新建
    CMD_STATS_FILL = 40113,    // 统计填
    CMD_VOICE_RECORD = 40114,  // no menu item
    CMD_GROUP_RENAME = 40115,  // 修改成组名称
    CMD_EXIT = 40116,          // 退出
    CMD_ROW_ADD_2 = 40117,     // no menu item, same as CMD_ROW_ADD
    CMD_GROUP_INSERT = 40118,  // 插入一组
    CMD_GROUP_KIND = 40119,    // 更改控件类型
    CMD_HELPER = 40120,        // 命令助手（说一句就执行）
    CMD_DOC = 40121,           // 功能说明（所有菜单和控件）
    CMD_GROUP_DEL = 40122,     // 减少一组
};

enum {
    WM_APP_AUTOFILL = 0x8001, // run the fill of an /auto instance
    WM_APP_EDITDONE = 0x8002, // a cell control's text edit ended
};

enum { ID_CANVAS = 100001 };
