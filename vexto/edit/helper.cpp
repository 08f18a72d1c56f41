// The command helper (a sentence becomes a menu command), the function
// documentation and the About box.
#include "helper.h"
#include <cstring>
#include "about_settings.h"
#include "../base/gbk.h"
#include "../dialogs.h"

enum { HLP_WM_COMMAND = 0x0111 }; // the main window runs commands from WM_COMMAND

int g_hlpCmd = -1;
int g_hlpWantDoc = 0;

const HlpCmd g_cmdTab[HLP_CMD_COUNT] = {
    {"修改成组名称", 40115, 0}, {"改组的名字", 40115, 0}, {"插入一组", 40118, 0},  {"加一组", 40118, 0},
    {"删除一组", 40122, 0},     {"减少一组", 40122, 0},   {"删掉一组", 40122, 0},  {"更改控件类型", 40119, 0},
    {"改成复选", 40119, 0},     {"改成单选", 40119, 0},   {"统计填", 40113, 0},    {"输入填表", 40102, 0},
    {"语音填表", 40102, 0},     {"新建", 40112, 0},       {"打开表单", 40112, 0},  {"另存为", 40002, 0},
    {"保存", 40001, 0},         {"清空", 40006, 0},       {"撤销", 40100, 0},      {"撤回", 40100, 0},
    {"重做", 40101, 0},         {"恢复", 40101, 0},       {"输出excel", 40003, 0}, {"导出excel", 40003, 0},
    {"输出格式", 40005, 0},     {"复制文件", 40010, 0},   {"邮件", 40011, 0},      {"蓝牙", 40012, 0},
    {"打开文件夹", 40013, 0},   {"功能说明", 40121, 0},   {"帮助", 40121, 0},      {"关于", 40007, 0},
    {"退出", 40116, 0},
};

// the phrase occurs in s starting on one of s's character boundaries (a
// phrase never matches the trail byte of one character and the lead of the next)
static int occurs(const char *s, const char *phrase)
{
    size_t n = strlen(phrase), left = strlen(s);
    for (const char *p = s; left >= n;) {
        if (memcmp(p, phrase, n) == 0) return 1;
        size_t step = gbk_char_len(p, left);
        if (!step) break;
        p += step;
        left -= step;
    }
    return 0;
}

int helper_match(const char *sentence, int *length)
{
    int best = -1, bestLen = 0;
    if (sentence)
        for (int r = 0; r < HLP_CMD_COUNT; r++) {
            int n = (int)strlen(g_cmdTab[r].phrase);
            if (n > bestLen && occurs(sentence, g_cmdTab[r].phrase)) {
                best = r;
                bestLen = n;
            }
        }
    if (length) *length = bestLen;
    return best;
}

void helper_cmd_ui(vx_hwnd main)
{
    g_hlpCmd = -1;
    g_hlpWantDoc = 0;
    VxHelperDlg d = {};
    if (!vxs_dialog(main, VX_DLG_HELPER, &d)) return;
    if (d.ok) {
        d.sentence[sizeof d.sentence - 1] = 0;
        int row = helper_match(d.sentence, nullptr);
        if (row < 0)
            g_hlpWantDoc = 1;
        else
            g_hlpCmd = g_cmdTab[row].id;
    }
    if (g_hlpWantDoc)
        helper_doc_ui(main);
    else if (g_hlpCmd >= 0)
        // runs after the helper has closed, as if picked from the menu
        vxs_post(main, HLP_WM_COMMAND, (uintptr_t)g_hlpCmd, 0);
}

void helper_doc_ui(vx_hwnd main)
{
    VxDocDlg d = {g_funcDoc};
    vxs_dialog(main, VX_DLG_DOC, &d);
}

void about_vexto_ui(vx_hwnd main)
{
    VxAboutDlg d = {"vexto VX   办公表单工具", "版本 2.157    日期 2026-12-6", "备案号：" VEXTO_ICP_NUMBER,
                    VEXTO_ICP_URL};
    vxs_dialog(main, VX_DLG_ABOUT, &d);
}
