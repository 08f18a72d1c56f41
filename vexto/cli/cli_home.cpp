// vexto-cli find and new: the template choice for a sentence, and the whole
// new form from it (copy, clear, fill, save, voice record) without windows.
//   vexto-cli find FOLDER SENTENCE [--home]
//   vexto-cli new FOLDER SENTENCE [--home] [--today YYYY-MM-DD] [--now HH:MM:SS]
#include "cli.h"
#include "../base/limits.h"
#include "../base/gbk.h"
#include "../doc/view.h"
#include "../home/finder.h"
#include "../mem/seam_mem.h"
#include "../model/model.h"
#include "../seam.h"
#include "../stats/autoopen.h"
#include "../voice/vc_text.h"
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Only the halves of when that are flagged hold a value: has_day covers year, month and day,
// has_clock covers hour, minute and second. The two can be given independently.
struct HomeArgs {
    std::string folder, sentence; // GBK
    std::string folder_shown;
    bool home = false;
    bool has_day = false, has_clock = false;
    VxTime when = {};
};

// The length and the two dashes fix the layout. The extra %c catches leftover characters: it would
// raise the count to 4, so exactly 3 is required. t is written only after every check has passed.
bool parse_day(const char *s, VxTime *t)
{
    int y, m, d;
    char tail;
    if (strlen(s) != 10 || s[4] != '-' || s[7] != '-' || sscanf(s, "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
        return false;
    // February is listed with 29 days, and the leap test then removes the 29th from common years.
    // So 2024-02-29 and 2000-02-29 pass, while 2023-02-29 and 1900-02-29 are refused.
    static const int mdays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month range is tested before mdays[m - 1] is read; with the order changed, month 0 or 13
    // would read outside the table.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > mdays[m - 1] || (m == 2 && d == 29 && !leap)) return false;
    t->year = y;
    t->month = m;
    t->day = d;
    return true;
}

// Works like parse_day and leaves the date fields of t alone, so both can fill the same VxTime.
// 23:59:59 is the latest time taken; 24:00:00 and a second of 60 are refused.
bool parse_clock(const char *s, VxTime *t)
{
    int h, m, sec;
    char tail;
    if (strlen(s) != 8 || s[2] != ':' || s[5] != ':' || sscanf(s, "%2d:%2d:%2d%c", &h, &m, &sec, &tail) != 3)
        return false;
    if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) return false;
    t->hour = h;
    t->minute = m;
    t->second = sec;
    return true;
}

// 1 when parsed; otherwise the exit status was printed for
int parse(const CliArgs &a, bool with_time, HomeArgs *h)
{
    // Both lists grow together, so shown[n] is the typed form of plain[n]. Options may stand
    // before, between or after the folder and the sentence.
    std::vector<std::string> plain;
    std::vector<std::string> shown;
    for (size_t k = 1; k < a.gbk.size(); k++) {
        const std::string &s = a.gbk[k];
        if (s == "--home") {
            h->home = true;
        } else if (with_time && (s == "--today" || s == "--now")) {
            if (k + 1 >= a.gbk.size()) {
                fprintf(stderr, "vexto-cli: %s needs a value\n", s.c_str());
                return 0;
            }
            // k now stands on the value, which is why the message below can show a.shown[k] as the
            // bad value while s still names the option.
            const char *v = a.gbk[++k].c_str();
            if (s == "--today" ? !parse_day(v, &h->when) : !parse_clock(v, &h->when)) {
                fprintf(stderr, "vexto-cli: %s wants %s, not %s\n", s.c_str(),
                        s == "--today" ? "a date as YYYY-MM-DD" : "a time as HH:MM:SS", a.shown[k].c_str());
                return 0;
            }
            (s == "--today" ? h->has_day : h->has_clock) = true;
        } else if (s.size() > 1 && s[0] == '-' && s[1] == '-') {
            // cli_find calls with with_time false, so --today and --now end up here for it.
            fprintf(stderr, "vexto-cli: unknown option %s\n", a.shown[k].c_str());
            return 0;
        } else {
            plain.push_back(s);
            shown.push_back(a.shown[k]);
        }
    }
    if (plain.size() != 2) {
        cli_usage(a);
        return 0;
    }
    h->folder = plain[0];
    h->folder_shown = shown[0];
    h->sentence = plain[1];
    int attr = vxs_file_attributes(h->folder.c_str());
    // A missing path is reported by a value of its own, which has to be ruled out before the
    // folder bit is read.
    if (attr == VX_ATTR_MISSING || !(attr & VX_ATTR_DIR)) {
        fprintf(stderr, "vexto-cli: %s is not a folder\n", h->folder_shown.c_str());
        return 0;
    }
    // A sentence typed as "" still counts as one of the two plain arguments, so the count above
    // does not catch it.
    if (h->sentence.empty()) {
        fprintf(stderr, "vexto-cli: the sentence is empty\n");
        return 0;
    }
    // The length is in GBK bytes, not characters: 1023 double-byte characters make 2046 bytes and
    // pass, 1024 make 2048 and do not.
    if (h->sentence.size() > 2047) {
        fprintf(stderr, "vexto-cli: the sentence is longer than 2047 bytes\n");
        return 0;
    }
    return 1;
}

// Fills cands and returns an index into it, or a negative number when there is nothing to choose.
// Both commands come through here, so with the same folder, sentence and --home setting cli_find
// names the template that cli_new would copy.
int choose(const HomeArgs &h, std::vector<FindCand> *cands)
{
    find_scan(find_prefix(h.folder.c_str()).c_str(), h.sentence.c_str(), cands);
    return h.home ? find_choose_home(*cands) : find_choose_menu(*cands);
}

// The converted string is a temporary that lives until json_text has returned, so its c_str stays
// valid long enough.
nlohmann::json wide_text(const std::u16string &w) { return json_text(w2gbk(w).c_str()); }

} // namespace

// Only scans and reports; no form is loaded or copied. Without a choice the template is null and
// the exit status is still 0.
int cli_find(const CliArgs &a)
{
    HomeArgs h;
    if (!parse(a, false, &h)) return 1;
    std::vector<FindCand> cands;
    int best = choose(h, &cands);
    nlohmann::json out;
    out["template"] = best < 0 ? nlohmann::json(nullptr) : json_text(cands[(size_t)best].name.c_str());
    // The value comes from the chosen candidate, but only if the scan has a direct winner at all;
    // otherwise 0 is printed.
    out["direct"] = best >= 0 && find_direct_winner(cands) >= 0 ? cands[(size_t)best].direct : 0;
    nlohmann::json list = nlohmann::json::array();
    for (const FindCand &c : cands)
        list.push_back({{"file", json_text(c.name.c_str())},
                        {"score", c.score},
                        {"hits", c.hits},
                        {"words", json_text(c.words.c_str())},
                        {"direct", c.direct},
                        {"plain", home_plain(c.name.c_str())}});
    out["candidates"] = list;
    cli_print(out);
    return 0;
}

// Goes from choice to copy, hand-over file, load and fill. Once the copy exists, a failure of the
// hand-over or the load has to remove it again, so that no unfilled form stays in the folder.
int cli_new(const CliArgs &a)
{
    HomeArgs h;
    if (!parse(a, true, &h)) return 1;
    // The current local time is the base and only the given half is replaced: --today 2024-03-05
    // alone keeps the present hour, minute and second. It is set before the template is chosen and
    // copied, so that those steps run under the same time as the fill.
    if (h.has_day || h.has_clock) {
        VxTime now;
        vxs_local_time(&now);
        if (h.has_day) now.year = h.when.year, now.month = h.when.month, now.day = h.when.day;
        if (h.has_clock) now.hour = h.when.hour, now.minute = h.when.minute, now.second = h.when.second;
        vxm_set_time(now);
    }
    std::vector<FindCand> cands;
    int best = choose(h, &cands);
    if (best < 0) {
        fprintf(stderr, "vexto-cli: %s holds no .vx forms\n", h.folder_shown.c_str());
        return 1;
    }
    std::string prefix = find_prefix(h.folder.c_str());
    // t refers to an element of cands, so the vector must not change before the name is printed at
    // the end.
    const FindCand &t = cands[(size_t)best];
    char target[VX_PATH_MAX];
    int made = find_make_copy(t.path.c_str(), prefix.c_str(), target, sizeof target);
    if (made != COPY_OK) {
        // The joined text is a temporary that lasts until fprintf returns, so its pointer may be
        // passed here.
        fprintf(stderr, "vexto-cli: %s\n",
                made == COPY_NO_NAME ? "every new form name of this second is taken"
                                     : ("cannot copy " + utf8_of_gbk(t.path.c_str())).c_str());
        return 1;
    }
    // The copy was made just above, so it is deleted when the hand-over file cannot be written.
    if (!write_handover(prefix.c_str(), h.sentence.c_str())) {
        vxs_remove(target);
        fprintf(stderr, "vexto-cli: cannot write the hand-over file in %s\n", h.folder_shown.c_str());
        return 1;
    }
    if (!cli_load(target, utf8_of_gbk(target).c_str())) {
        // nothing is left behind for a template that is no readable form
        vxs_remove(target);
        vxs_remove(handover_path(prefix.c_str()).c_str());
        return 1;
    }
    g_fScale = initial.scale > 0 ? initial.scale : 1.0f; // the window restores the stored zoom
    FillReport rep;
    auto_fill_run(nullptr, &rep);

    // what the fill did, as vexto-cli fill reports it
    nlohmann::json picks = nlohmann::json::array();
    // A pick holds only indexes: p.block selects from rep.blocks and p.option from the options of
    // that same block. The texts must therefore come from this report.
    for (const VPick &p : rep.res.picks)
        picks.push_back({{"block", p.block},
                         {"label", wide_text(rep.blocks[(size_t)p.block].label)},
                         {"option", wide_text(rep.blocks[(size_t)p.block].options[(size_t)p.option].text)},
                         {"source", p.source},
                         {"why", json_text(vc_why_text(p.why))}});
    nlohmann::json entries = nlohmann::json::array();
    // Row and column are read through w.cell, so the list is built before anything else is loaded.
    for (const AfWrite &w : rep.writes)
        entries.push_back({{"i", w.cell->i},
                           {"j", w.cell->j},
                           {"label", json_text(w.label.c_str())},
                           {"text", json_text(w.text.c_str())},
                           {"why", json_text(w.why.c_str())}});
    nlohmann::json out;
    out["template"] = json_text(t.name.c_str());
    out["new"] = json_text(gbk_base_name(target));
    out["picks"] = picks;
    out["entries"] = entries;
    out["messages"] = cli_messages();
    cli_print(out);
    return 0;
}
