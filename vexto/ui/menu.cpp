/*
 * Lays out the menu bar as static arrays of caption and command id, which g_menus joins to their
 * titles and lengths. Array order is menu order, and the ids come from cmdids.h.
 */
#include "menu.h"
#include "cmdids.h"

// An entry with a null caption and id 0 separates groups of items.
static const MenuItem s_file[] = {
    {"新建", CMD_NEW}, {nullptr, 0},
    {"保存", CMD_SAVE}, {"另存为", CMD_SAVE_AS}, {nullptr, 0},
    {"输出 excel", CMD_EXPORT_EXCEL}, {"输出格式", CMD_EXPORT_FORMAT}, {nullptr, 0},
    {"退出", CMD_EXIT},
};
static const MenuItem s_edit[] = {
    {"撤销", CMD_UNDO}, {"重做", CMD_REDO}, {nullptr, 0},
    {"修改成组名称", CMD_GROUP_RENAME}, {nullptr, 0},
    {"插入一组", CMD_GROUP_INSERT}, {"更改控件类型", CMD_GROUP_KIND}, {"减少一组", CMD_GROUP_DEL}, {nullptr, 0},
    {"清空", CMD_CLEAR},
};
static const MenuItem s_fill[] = {
    {"输入填表", CMD_VOICE_FILL}, {"统计填", CMD_STATS_FILL},
};
static const MenuItem s_share[] = {
    {"复制文件", CMD_SHARE_COPY}, {"用邮件发送", CMD_SHARE_MAIL}, {"蓝牙发送", CMD_SHARE_BLUETOOTH}, {nullptr, 0},
    {"打开文件所在文件夹", CMD_SHARE_FOLDER},
};
static const MenuItem s_help[] = {
    {"命令助手（说一句就执行）", CMD_HELPER}, {"功能说明（所有菜单和控件）", CMD_DOC}, {nullptr, 0},
    {"关于 vexto", CMD_ABOUT},
};

// Works only on a real array in scope; given a pointer, it would divide the pointer's size and
// yield a wrong count.
#define N(a) (int)(sizeof(a) / sizeof(a[0]))
const MenuDef g_menus[] = {
    {"文件(&F)", s_file, N(s_file)},
    {"编辑(&E)", s_edit, N(s_edit)},
    {"填表(&T)", s_fill, N(s_fill)},
    {"分享(&S)", s_share, N(s_share)},
    {"帮助(&H)", s_help, N(s_help)},
};
const int g_menu_count = N(g_menus);
