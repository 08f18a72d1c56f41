// 新建: a new form from one sentence, chosen among the forms beside the open
// one. The running instance keeps its form; a second one fills the copy.
#include "finder.h"
#include "../base/limits.h"
#include "home.h"
#include "../doc/steplog.h"
#include "../model/model.h"
#include "../seam.h"
#include "../voice/voice_fill.h"
#include <cstdio>
#include <cstring>

// Asks for a sentence, scans the folder of the open form, copies the best match and starts a
// second instance on the copy. The sentence travels in the hand-over file, so that file is written
// after the copy and before the start. Each failure shows a message and ends the run, except a
// cancelled question, which ends it silently; step_log marks how far it came.
static const char *const kCaption = "语音找表";

static void info(vx_hwnd main, const char *text) { vxs_msgbox(main, text, kCaption, VX_MB_OK | VX_MB_ICONINFORMATION); }
static void error(vx_hwnd main, const char *text) { vxs_msgbox(main, text, kCaption, VX_MB_OK | VX_MB_ICONERROR); }

void voice_find_ui(vx_hwnd main)
{
    if (!voice_ask(main)) return;
    step_log("find:voice_ok");
    if (!g_voiceText[0]) {
        info(main, "没有听到内容。可以这样说：客户名称北汽，报价编号BL0001，年用量70K");
        return;
    }
    std::string sentence = g_voiceText;
    char folder[VX_PATH_MAX];
    // Without a folder part in filename the current directory is searched. ".\" already ends in a
    // separator, so find_prefix leaves it alone.
    if (!folder_of_file(filename, folder, sizeof folder) || !folder[0]) strcpy(folder, ".\\");
    std::string prefix = find_prefix(folder);

    std::vector<FindCand> cands;
    find_scan(prefix.c_str(), sentence.c_str(), &cands);
    char line[64];
    snprintf(line, sizeof line, "find:scanned %d", (int)cands.size());
    step_log(line);
    if (cands.empty()) {
        info(main, "这个文件夹里没有 .vx。\n把表单放在当前这张表旁边再来一次。");
        return;
    }
    int best = find_choose_menu(cands);
    step_log("find:best");
    // The empty list has returned above, so best is a valid index here. The reference holds as
    // long as cands is not changed.
    const std::string &tmpl = cands[(size_t)best].path;

    char target[VX_PATH_MAX];
    int made = find_make_copy(tmpl.c_str(), prefix.c_str(), target, sizeof target);
    if (made == COPY_NO_NAME) {
        error(main, kFindNoNameMsg);
        return;
    }
    if (made != COPY_OK) {
        error(main, "复制模板失败（可能同名文件被占用）。");
        return;
    }
    step_log("find:copied");
    write_handover(prefix.c_str(), sentence.c_str());
    step_log("find:voicefile");
    // The copied form stays when the start fails; only the hand-over file is removed.
    if (!start_auto_instance(target, prefix.c_str())) {
        vxs_remove(handover_path(prefix.c_str()).c_str()); // nobody will take it
        error(main, "新窗口启动失败，可以直接打开刚复制出来的那张表。");
        return;
    }
    step_log("find:spawned");
    char msg[1024];
    snprintf(msg, sizeof msg, "模板：%s\n新表：%s\n\n新窗口会清空这张新表，并按这句话填好。", tmpl.c_str(), target);
    info(main, msg);
}
