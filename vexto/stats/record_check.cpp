// The voice record check (command 40114): when the records changed since
// the last analysis, mine them, cache the result and offer the category
// with the most newly heard values as a new row at the end of the form.
#include <cstdio>
#include <cstring>
#include "records.h"
#include "stats.h"
#include "../doc/formsave.h"
#include "../edit/rows.h"
#include "../model/model.h"

static const char kCaption[] = "语音记录";

enum { CHECK_VALUES_MAX = 8, CHECK_JOINED_MAX = 899, CHECK_TEXT_MAX = 1535 };

int voice_group_check(vx_hwnd owner, const char *prefix)
{
    std::vector<VGroup> groups;
    int lines = 0;
    if (stats_db_load(prefix, &groups, &lines)) return 0; // analysed already, nothing new
    voice_group_collect(prefix, &groups, &lines);
    stats_db_save(prefix, groups, lines);

    const VGroup *best = nullptr;
    int best_a = 0;
    for (const VGroup &g : groups) {
        int n = (int)g.values.size(), a = g.heard > 0 ? g.heard : n;
        if (!(n > 2 || (n == 2 && a > 2))) continue;
        if (!best || a > best_a) {
            best = &g;
            best_a = a;
        }
    }
    if (!best) return 0;

    // the values the question names are the ones the row gets; a value that
    // no longer fits the list (only from a hand-edited file) is left out
    std::string joined;
    std::vector<const char *> words;
    for (size_t k = 0; k < best->values.size() && words.size() < CHECK_VALUES_MAX; k++) {
        const std::string &v = best->values[k];
        size_t add = v.size() + (joined.empty() ? 0 : 2);
        if (joined.size() + add > CHECK_JOINED_MAX) break;
        if (!joined.empty()) joined += "、";
        joined += v;
        words.push_back(v.c_str());
    }
    if (words.empty()) return 0;
    char msg[CHECK_TEXT_MAX + 1];
    snprintf(
        msg, sizeof msg,
        "语音记录里「%s」这一类，说过 %d 次，出现了这些新值（表里没有）：\n%s\n\n要不要在表尾加一行「单选」放这些？",
        best->name.c_str(), best_a, joined.c_str());
    if (vxs_msgbox(owner, msg, kCaption, VX_MB_YESNO | VX_MB_ICONQUESTION) != VX_IDYES) return 0;
    int check = vxs_msgbox(owner, "用「复选框」而不是单选吗？\n（确定=复选，取消=单选）", "加一行",
                           VX_MB_YESNO | VX_MB_ICONQUESTION) == VX_IDYES;
    if (!row_add_words(owner, best->name.c_str(), words.data(), (int)words.size(), check)) {
        vxs_msgbox(owner, "这一行没加成（可能列数不够或这张表不允许改行）。", kCaption, VX_MB_OK | VX_MB_ICONWARNING);
        return 0;
    }
    // a table stays a table: the save picks the layout by the file's name
    if (g_table && filename[0]) SaveCurrentFile(owner, filename);
    vxs_msgbox(owner, "已加了一行（记得核对后保存）。", kCaption, VX_MB_OK | VX_MB_ICONINFORMATION);
    return 1;
}

void voice_record_check_ui(vx_hwnd main)
{
    if (!g_table || g_rows == 0 || initial.id_q == 0) {
        vxs_msgbox(main, "先打开一张表，再用这个。", kCaption, VX_MB_OK | VX_MB_ICONINFORMATION);
        return;
    }
    voice_group_check(main, folder_prefix_of(filename).c_str());
}
