// The /auto instance: the copy of the template is cleared, filled from the
// sentence left beside it, saved and logged as a voice record. No undo step:
// the new form starts its history filled.
#include "autoopen.h"
#include "../base/limits.h"
#include "records.h"
#include "../base/gbk.h"
#include "../doc/formsave.h"
#include "../doc/steplog.h"
#include "../doc/undo.h"
#include "../doc/view.h"
#include "../home/finder.h"
#include "../voice/fill_pipeline.h"
#include <cstdio>
#include <cstring>
#include <string>

void auto_take_handover(const char *prefix)
{
    g_voiceText[0] = 0;
    std::string path = handover_path(prefix);
    FILE *f = vxs_fopen(path.c_str(), "rb");
    if (!f) return;
    size_t n = fread(g_voiceText, 1, sizeof g_voiceText - 1, f);
    fclose(f);
    g_voiceText[gbk_cut_len(g_voiceText, n, n)] = 0;
    vxs_remove(path.c_str());
}

static int s_taken; // 1 once the early take ran
static std::string s_sentence;

void auto_take_handover_early(const char *form_path)
{
    char folder[VX_PATH_MAX];
    if (!form_path || !folder_of_file(form_path, folder, sizeof folder)) return;
    auto_take_handover(find_prefix(folder).c_str());
    s_sentence = g_voiceText;
    s_taken = 1;
}

void auto_fill_run(vx_hwnd main, FillReport *report)
{
    if (initial.id_q < 1) return;
    step_log("auto:enter");
    char folder[VX_PATH_MAX];
    if (!folder_of_file(filename, folder, sizeof folder)) return;
    std::string prefix = find_prefix(folder);
    if (s_taken)
        gbk_copy(g_voiceText, sizeof g_voiceText, s_sentence.c_str());
    else
        auto_take_handover(prefix.c_str());
    s_taken = 0;
    step_log("auto:folder");

    // clear, options, numbers and dates: the one fill of the window and
    // vexto-cli, without its undo step
    FillOptions opt;
    opt.clearFirst = 1;
    opt.stepLog = 1;
    FillReport own;
    fill_run(main, g_voiceText, opt, report ? report : &own);
    step_log("auto:nostats");
    if (hwndCanvas) vxs_invalidate(hwndCanvas, 1);

    step_log("auto:presave");
    // a failed save has told the user; the form then stays modified, so
    // closing the window asks
    if (SaveFile(main, filename)) {
        step_log("auto:saved");
        g_modified = 0;
    } else {
        step_log("auto:savefail");
    }
    // the history starts here, so undo never brings back the template's values
    undo_init();

    step_log("auto:logpre");
    voice_log_append(prefix.c_str(), g_voiceText);
    step_log("auto:logged");

    step_log("auto:msgpre");
    std::string msg = std::string("已新建 ") + filename + " 并填好，只填了这句话里说到的字段（没说的保持空白）。";
    msg.resize(gbk_cut_len(msg.c_str(), msg.size(), 511));
    vxs_msgbox(main, msg.c_str(), "语音找表", VX_MB_OK | VX_MB_ICONINFORMATION);
}

void auto_fill_after_open(vx_hwnd main) { auto_fill_run(main, nullptr); }
