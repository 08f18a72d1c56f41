// vexto-cli stats and records: the statistics fill of one form from its
// folder, and what the voice records of a folder teach.
//   vexto-cli stats FILE [-o OUT]
//   vexto-cli records FOLDER [--form FILE]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "cli.h"
#include "../base/gbk.h"
#include "../doc/formsave.h"
#include "../doc/view.h"
#include "../model/model.h"
#include "../seam.h"
#include "../stats/records.h"
#include "../stats/statsfill.h"
#include "../voice/voice_fill.h"

// printed with its keys in the order they were set, as cli_print prints
static void print_ordered(const nlohmann::ordered_json &j)
{
    std::string s = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    s += '\n';
    fwrite(s.data(), 1, s.size(), stdout);
}

// The file and -o may come in either order. A second file, a second -o or any other argument with
// a leading dash gives the usage line, so nothing is silently overridden.
int cli_stats(const CliArgs &a)
{
    std::string file, out, file_shown, out_shown;
    for (size_t k = 1; k < a.gbk.size(); k++) {
        if (a.gbk[k] == "-o") {
            if (k + 1 >= a.gbk.size() || !out.empty()) return cli_usage(a);
            out = a.gbk[++k];
            out_shown = a.shown[k];
        } else if (a.gbk[k][0] == '-' || !file.empty()) {
            return cli_usage(a);
        } else {
            file = a.gbk[k];
            file_shown = a.shown[k];
        }
    }
    if (file.empty()) return cli_usage(a);
    // Without -o the form is saved over itself.
    if (out.empty()) {
        out = file;
        out_shown = file_shown;
    }
    if (!cli_load(file.c_str(), file_shown.c_str())) return 1;
    // a bare name is a file of the current folder, whose siblings count
    if (gbk_folder(filename).empty()) {
        // A filename of a.vx becomes .\a.vx, or gets "./" in front when the typed path uses
        // slashes. The new path is built in a separate string because filename is both its source
        // and the place it is copied to.
        std::string here = std::string(".") + (strchr(file.c_str(), '/') ? "/" : "\\") + filename;
        gbk_copy(filename, sizeof filename, here.c_str());
    }

    StatsRun run;
    stats_fill_core_run(g_hwndMain, &run);
    // With a total of 0 nothing is saved, not even to the -o file; the result is still printed and
    // the exit status is 0.
    if (run.total > 0) {
        g_fScale = initial.scale > 0 ? initial.scale : 1.0f; // saved back at the zoom it was stored with
        if (!SaveCurrentFile(nullptr, out.c_str())) {
            fprintf(stderr, "vexto-cli: cannot write %s\n", out_shown.c_str());
            return 1;
        }
    }

    nlohmann::ordered_json picks = nlohmann::ordered_json::array(), entries = nlohmann::ordered_json::array();
    // picks, block_labels and option_texts belong together by index: entry k of each describes the
    // same pick, so they must have equal length.
    for (size_t k = 0; k < run.picks.size(); k++)
        picks.push_back({{"block", run.picks[k].block},
                         {"label", utf8_of_gbk(run.block_labels[k].c_str())},
                         {"option", utf8_of_gbk(run.option_texts[k].c_str())},
                         {"source", run.picks[k].source},
                         {"why", utf8_of_gbk(vc_why_text(VWHY_STATS))}});
    for (const StatsEntry &e : run.entries)
        entries.push_back({{"i", e.row},
                           {"j", e.col},
                           {"text", utf8_of_gbk(e.text.c_str())},
                           {"why", utf8_of_gbk(vc_why_text(VWHY_STATS))}});
    // The ordered type keeps the keys in the sequence they are assigned below, so moving a line
    // changes the output.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["result"] = run.total;
    j["filtered_n"] = run.filtered_n;
    j["n"] = run.n;
    j["chosen"] = run.chosen;
    j["fallback"] = run.fallback;
    j["picks"] = picks;
    j["entries"] = entries;
    j["messages"] = nlohmann::ordered_json(cli_messages());
    print_ordered(j);
    return 0;
}

// Reports the groups gathered from the records in a folder, with or without a form loaded. As in
// cli_stats, a repeated or unknown argument gives the usage line.
int cli_records(const CliArgs &a)
{
    std::string folder, folder_shown, form, form_shown;
    for (size_t k = 1; k < a.gbk.size(); k++) {
        if (a.gbk[k] == "--form") {
            if (k + 1 >= a.gbk.size() || !form.empty()) return cli_usage(a);
            form = a.gbk[++k];
            form_shown = a.shown[k];
        } else if (a.gbk[k][0] == '-' || !folder.empty()) {
            return cli_usage(a);
        } else {
            folder = a.gbk[k];
            folder_shown = a.shown[k];
        }
    }
    if (folder.empty()) return cli_usage(a);
    int attr = vxs_file_attributes(folder.c_str());
    // The missing value is ruled out before the folder bit is tested.
    if (attr == VX_ATTR_MISSING || !(attr & VX_ATTR_DIR)) {
        fprintf(stderr, "vexto-cli: %s is not a folder\n", folder_shown.c_str());
        return 1;
    }
    char last = folder.back();
    // The added separator follows the style of the path: data/forms gets a slash, D:\forms a
    // backslash.
    if (last != '\\' && last != '/') folder += strchr(folder.c_str(), '/') ? '/' : '\\';
    // The collecting call below takes no form as an argument, so the model is settled first:
    // either the form from --form is loaded, or the model is emptied.
    if (!form.empty()) {
        if (!cli_load(form.c_str(), form_shown.c_str())) return 1;
    } else {
        model_free();
    }

    std::vector<VGroup> groups;
    int lines = 0;
    voice_group_collect_clock(folder.c_str(), &groups, &lines, vxs_tick_count, 0); // nothing learnt, nothing written
    nlohmann::ordered_json gs = nlohmann::ordered_json::array();
    for (const VGroup &g : groups) {
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        // The values are GBK, so each is converted on its own before it goes into the JSON array;
        // counts and heard are numbers and need no conversion.
        for (const std::string &v : g.values) values.push_back(utf8_of_gbk(v.c_str()));
        gs.push_back(
            {{"name", utf8_of_gbk(g.name.c_str())}, {"values", values}, {"counts", g.counts}, {"heard", g.heard}});
    }
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["groups"] = gs;
    j["lines"] = lines;
    print_ordered(j);
    return 0;
}
