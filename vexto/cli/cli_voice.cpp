// vexto-cli values and fill: what the sentence matcher sees, and one voice
// fill of a form file with the number and date auto-fill after it.
//   vexto-cli values [--rules-only] SENTENCE
//   vexto-cli fill FILE SENTENCE [--clear] [--rules-only] [--today YYYY-MM-DD] [-o OUT]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "cli.h"
#include "../model/formfile.h"
#include "../doc/formsave.h"
#include "../model/model.h"
#include "../seam.h"
#include "../mem/seam_mem.h"
#include "../stats/autofill.h"
#include "../doc/ctrl_lookup.h"
#include "../doc/view.h"
#include "../voice/vc_match.h"
#include "../voice/vc_text.h"
#include "../voice/vc_wide.h"
#include "../voice/fill_pipeline.h"
#include "../voice/voice_fill.h"

// Runs the two voice subcommands and prints one JSON object for each. cli_values normalises a
// sentence and lists the values found in it. cli_fill works on the global form (initial, pwd): it
// loads the file, copies the old texts, lets fill_run change the form, saves it and compares the
// texts with the copy. That order matters, because the copy has to hold the state before the fill,
// and the report is printed only after a successful save. Arguments arrive as GBK.
static void json_w(std::string *o, const std::u16string &w) { json_str(o, w2gbk(w).c_str()); }

int cli_values(int argc, char **argv)
{
    // argv[0] is the command name. The option counts only in front of a sentence; with nothing
    // after it, "--rules-only" is itself read as the sentence.
    bool rulesOnly = argc == 3 && !strcmp(argv[1], "--rules-only");
    if (argc != 2 && !rulesOnly) {
        fprintf(stderr, "usage: vexto-cli values [--rules-only] SENTENCE\n");
        return 1;
    }
    std::u16string sentence = gbk2w(argv[argc - 1]), s0, s1, s;
    if (rulesOnly)
        vc_norm(sentence, &s0, &s1, &s);
    else
        vc_norm_wide(sentence, &s0, &s1, &s);
    std::string o = "{\"s0\":";
    json_w(&o, s0);
    o += ",\"s1\":";
    json_w(&o, s1);
    o += ",\"s\":";
    json_w(&o, s);
    o += ",\"values\":[";
    // as the measured pass of the fill sees them
    std::vector<VKV> vals = rulesOnly ? vc_values(s1, true) : vc_values_wide(s1);
    for (size_t k = 0; k < vals.size(); k++) {
        o += k ? ",{\"kind\":" : "{\"kind\":";
        o += std::to_string(vals[k].kind) + ",\"value\":";
        json_w(&o, vals[k].value);
        o += "}";
    }
    o += "]}\n";
    fwrite(o.data(), 1, o.size(), stdout);
    return 0;
}

// YYYY-MM-DD with a real month and a day the month has
static bool parse_day(const char *s, VxTime *t)
{
    int y, m, d;
    char tail;
    // The length test runs first and keeps s[4] and s[7] inside the string. The extra %c catches a
    // leftover: "2024-02-3x" converts four items instead of three and is refused.
    if (strlen(s) != 10 || s[4] != '-' || s[7] != '-' || sscanf(s, "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
        return false;
    static const int mdays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is checked before it indexes mdays. The table gives February 29 days and the leap
    // test takes the last one back: 1900-02-29 fails, 2000-02-29 passes. Refusing year 0 lets
    // cli_fill use it as "no date given".
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > mdays[m - 1] || (m == 2 && d == 29 && !leap)) return false;
    *t = VxTime{y, m, d, 12, 0, 0, 0};
    return true;
}

int cli_fill(int argc, char **argv)
{
    const char *file = nullptr, *sentence = nullptr, *out = nullptr;
    bool clear = false, rulesOnly = false;
    // Year 0 stands for "--today was not given"; parse_day never yields it.
    VxTime today = {0, 0, 0, 0, 0, 0, 0};
    for (int k = 1; k < argc; k++) {
        const char *a = argv[k];
        if (!strcmp(a, "--clear")) {
            clear = true;
        } else if (!strcmp(a, "--rules-only")) {
            rulesOnly = true;
        } else if (!strcmp(a, "--today") || !strcmp(a, "-o")) {
            if (k + 1 >= argc) {
                fprintf(stderr, "vexto-cli: %s needs a value\n", a);
                return 1;
            }
            // The value is taken as it stands, so an output name may begin with a dash.
            const char *v = argv[++k];
            // Only "--today" and "-o" get here, so the second character tells them apart.
            if (a[1] == 'o') {
                out = v;
            } else if (!parse_day(v, &today)) {
                fprintf(stderr, "vexto-cli: --today wants a date as YYYY-MM-DD, not %s\n", utf8_of_gbk(v).c_str());
                return 1;
            }
        } else if (a[0] == '-' && a[1] == '-') {
            fprintf(stderr, "vexto-cli: unknown option %s\n", utf8_of_gbk(a).c_str());
            return 1;
        } else if (!file) {
            file = a;
        } else if (!sentence) {
            sentence = a;
        } else {
            fprintf(stderr, "vexto-cli: unexpected argument %s\n", utf8_of_gbk(a).c_str());
            return 1;
        }
    }
    if (!file || !sentence) {
        fprintf(stderr, "usage: vexto-cli fill FILE SENTENCE [--clear] [--rules-only] [--today YYYY-MM-DD] [-o OUT]\n");
        return 1;
    }
    // The limit counts GBK bytes and leaves room for the ending zero, so a two-byte character
    // counts twice.
    if (strlen(sentence) > sizeof g_voiceText - 1) {
        fprintf(stderr, "vexto-cli: the sentence is longer than %d bytes\n", int(sizeof g_voiceText - 1));
        return 1;
    }
    // Without -o the filled form is written over FILE.
    if (!out) out = file;
    // The date is set before the load and the fill, and opt.today passes it to the fill as well.
    if (today.year) vxm_set_time(today);
    if (!cli_load(file, utf8_of_gbk(file).c_str())) return 1;

    // what the entries and dated ticks said in the file, to report what the run changed
    std::vector<std::string> before(initial.id_q);
    // The copy is tied to pwd by slot number, so slots and id_q have to stay the same until the
    // comparison below. Other kinds of cell keep an empty string here and are skipped there.
    for (int k = 0; k < initial.id_q; k++)
        if (pwd[k] && (pwd[k]->style == K_E || pwd[k]->style == K_D)) before[k] = pwd[k]->text;
    FillOptions opt;
    opt.rulesOnly = rulesOnly;
    opt.clearFirst = clear;
    opt.today = today;
    FillReport rep;
    fill_run(nullptr, sentence, opt, &rep);
    const std::vector<VBlock> &blocks = rep.blocks;
    const VResult &res = rep.res;

    g_fScale = initial.scale > 0 ? initial.scale : 1.0f; // saved back at the zoom it was stored with
    // A failed save returns before any JSON is built, so a script gets either the report or the
    // error line.
    if (!SaveCurrentFile(nullptr, out)) {
        fprintf(stderr, "vexto-cli: cannot write %s\n", utf8_of_gbk(out).c_str());
        return 1;
    }

    std::string o = "{\"picks\":[";
    for (size_t k = 0; k < res.picks.size(); k++) {
        const VPick &p = res.picks[k];
        o += k ? ",{\"block\":" : "{\"block\":";
        o += std::to_string(p.block) + ",\"label\":";
        // The picks hold indexes into the blocks of this same report, not texts.
        json_w(&o, blocks[p.block].label);
        o += ",\"option\":";
        json_w(&o, blocks[p.block].options[p.option].text);
        o += ",\"source\":" + std::to_string(p.source) + ",\"why\":";
        json_str(&o, vc_why_text(p.why));
        o += "}";
    }
    o += "],\"summary\":";
    json_w(&o, res.summary);
    o += ",\"entries\":[";
    bool first = true;
    for (int k = 0; k < initial.id_q; k++) {
        const win *c = pwd[k];
        // Compares contents, so an entry rewritten with the text it already had is not reported.
        if (!c || (c->style != K_E && c->style != K_D) || before[k] == c->text) continue;
        o += first ? "{\"i\":" : ",{\"i\":";
        first = false;
        o += std::to_string(c->i) + ",\"j\":" + std::to_string(c->j) + ",\"text\":";
        json_str(&o, c->text);
        // A changed cell that no auto-fill write names is reported as cleared.
        const char *why = "清空";
        // There is no break: when several writes name the cell, the reason of the last one is
        // shown.
        for (const AfWrite &w : rep.writes)
            if (w.cell == c) why = w.why.c_str();
        o += ",\"why\":";
        json_str(&o, why);
        o += "}";
    }
    o += "],\"unsure\":[";
    for (size_t k = 0; k < rep.unsure.size(); k++) {
        if (k) o += ",";
        json_str(&o, rep.unsure[k].c_str());
    }
    o += "]}\n";
    fwrite(o.data(), 1, o.size(), stdout);
    // A sentence that fills nothing is no error: the arrays stay empty and the status is 0.
    return 0;
}
