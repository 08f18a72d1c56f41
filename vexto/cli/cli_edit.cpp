// vexto-cli edit and command: the structure edits, the group rename and the
// command helper's matching, headless on the in-memory controls.
//   vexto-cli edit FILE OP [ARG...] [-o OUT] [--no]
//     {"result": N, "changed": true|false, "messages": [{"caption", "text"}...]}
//   vexto-cli command SENTENCE
//     {"row": R, "id": ID, "length": L}
#include "cli.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "../doc/formsave.h"
#include "../doc/view.h"
#include "../edit/groups.h"
#include "../edit/helper.h"
#include "../edit/rows.h"
#include "../edit/structure.h"
#include "../mem/seam_mem.h"
#include "../model/model.h"
#include "../seam.h"
#include "../voice/group_rename.h"
#include "../voice/voice_fill.h"

// the keys in the order the output names them
static void print_ordered(const nlohmann::ordered_json &j)
{
    // The replace handler puts U+FFFD where a string is not valid UTF-8. The default handler would
    // throw instead, and the command would end without printing its result.
    std::string s = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    s += '\n';
    fwrite(s.data(), 1, s.size(), stdout);
}

// Always returns 1, the failing exit status, so that cli_edit can report an argument and leave in
// one statement.
static int bad(const char *what, const std::string &arg)
{
    fprintf(stderr, "vexto-cli: edit: %s%s\n", what, arg.c_str());
    return 1;
}

// An empty text is refused as well as a sign, a space or a decimal point, so "12" passes while ""
// and "-3" do not. The number of digits is not limited here.
static int all_digits(const std::string &s)
{
    if (s.empty()) return 0;
    for (char c : s)
        if (c < '0' || c > '9') return 0;
    return 1;
}

// rest and shown run in parallel: shown[k] is the typed UTF-8 form of the GBK argument rest[k],
// kept for messages. check can be set only for an operation whose table entry has takes_check.
struct EditArgs {
    std::string file, op, out;
    int no = 0, check = 0;
    std::vector<std::string> rest, shown; // the operation's own arguments
};

// one operation on the loaded form; returns its result
typedef int (*EditOp)(const EditArgs &e);

// cli_edit has already made sure that rest[0] is a single digit from 0 to 3, so subtracting '0'
// gives the mode: "2" becomes 2.
static int op_addrow(const EditArgs &e) { return row_add_impl(g_hwndMain, e.rest[0][0] - '0'); }
static int op_delrow(const EditArgs &) { return row_del_last(g_hwndMain); }

// The first argument is handed over on its own and the others as the word list: with A B C,
// rest[0] is A and the words are B and C. With A alone the list is empty and its count is 0. The
// pointers borrow from e.rest, which outlives the call.
static int op_addwords(const EditArgs &e)
{
    std::vector<const char *> words;
    for (size_t k = 1; k < e.rest.size(); k++) words.push_back(e.rest[k].c_str());
    return row_add_words(g_hwndMain, e.rest[0].c_str(), words.data(), (int)words.size(), e.check);
}

// The texts go through the dialog's own check, which fills label and count. A refusal becomes a
// recorded message box, so the caller sees it under "messages" with result 0, and no row is
// touched.
static int op_addgroup(const EditArgs &e)
{
    char label[128];
    int count = 0;
    const char *msg = nullptr;
    // the insert dialog's "确定": its refusals are the boxes it would show
    if (gops_insert_confirm(e.rest[0].c_str(), e.rest[1].c_str(), row_group_max(), label, &count, &msg) != GOPS_OK) {
        vxs_msgbox(g_hwndMain, msg, "插入一组", VX_MB_OK | VX_MB_ICONINFORMATION);
        return 0;
    }
    return row_add_group(g_hwndMain, label, count, e.check);
}

// Anything but "check" would count as radio here; cli_edit lets only these two words through.
static int op_retype(const EditArgs &e) { return row_change_kind(g_hwndMain, e.rest[0].c_str(), e.rest[1] == "check"); }
static int op_delgroup(const EditArgs &e) { return row_del_group(g_hwndMain, e.rest[0].c_str()); }

// The answer has to be queued before voice_group_ui asks for it. The result is read from
// g_modified, which works because cli_edit sets that flag to 0 just before the operation runs.
static int op_rename(const EditArgs &e)
{
    vxm_answer_sentence(e.rest[0].c_str()); // in place of the input box
    voice_group_ui(g_hwndMain);
    return g_modified ? 1 : 0;
}

// The limits count what is left after the file, the operation name and the options are taken out.
// The op_ functions index rest without checking, so min_args must cover every index they use.
struct EditOpDef {
    const char *name;
    size_t min_args, max_args; // the operation's own arguments
    int takes_check;
    EditOp run;
};
static const EditOpDef s_ops[] = {
    {"addrow", 1, 1, 0, op_addrow},     {"delrow", 0, 0, 0, op_delrow}, {"addwords", 1, 10000, 1, op_addwords},
    {"addgroup", 2, 2, 1, op_addgroup}, {"retype", 2, 2, 0, op_retype}, {"delgroup", 1, 1, 0, op_delgroup},
    {"rename", 1, 1, 0, op_rename},
};

// Arguments are checked completely before the form is loaded, so a typing mistake never touches a
// file. After the load the order matters: log, queued answer and g_modified are set up first, then
// the operation runs, and its effect on g_modified decides whether anything is saved.
int cli_edit(const CliArgs &a)
{
    if (a.gbk.size() < 3) return cli_usage(a);
    EditArgs e;
    e.file = a.gbk[1];
    e.op = a.gbk[2];
    const EditOpDef *def = nullptr;
    for (const EditOpDef &d : s_ops)
        if (e.op == d.name) def = &d;
    if (!def) return bad("unknown operation ", a.shown[2]);
    for (size_t k = 3; k < a.gbk.size(); k++) {
        const std::string &s = a.gbk[k];
        if (s == "-o") {
            if (k + 1 >= a.gbk.size()) return bad("-o needs a file name", "");
            // Taking the value here moves k past it, so a file name that starts with "--" is not
            // read as an option. A later -o replaces an earlier one.
            e.out = a.gbk[++k];
        } else if (s == "--no") {
            e.no = 1;
        } else if (s == "--check" && def->takes_check) {
            e.check = 1;
        } else if (s.size() > 1 && s[0] == '-' && s[1] == '-') {
            // Also reached by --check when the operation does not take it. A text with a single
            // dash is no option and goes to the operation as an argument.
            return bad("unknown option ", a.shown[k]);
        } else {
            e.rest.push_back(s);
            e.shown.push_back(a.shown[k]);
        }
    }
    // This has to come before the checks below, which read rest[0] and rest[1].
    if (e.rest.size() < def->min_args || e.rest.size() > def->max_args)
        return bad("wrong number of arguments for ", a.shown[2]);
    if (e.op == "addrow" && (e.rest[0].size() != 1 || e.rest[0][0] < '0' || e.rest[0][0] > '3'))
        return bad("the mode is 0, 1, 2 or 3, not ", e.shown[0]);
    if (e.op == "addgroup" && !all_digits(e.rest[1])) return bad("the count is a number, not ", e.shown[1]);
    if (e.op == "retype" && e.rest[1] != "radio" && e.rest[1] != "check")
        return bad("the kind is radio or check, not ", e.shown[1]);
    // The sentence must fit g_voiceText together with its terminating NUL.
    if (e.op == "rename" && e.rest[0].size() > sizeof g_voiceText - 1) return bad("the sentence is too long", "");
    if (e.out.empty()) e.out = e.file;

    if (!cli_load(e.file.c_str(), a.shown[1].c_str())) return 1;
    vxm_clear_log();
    if (e.no) vxm_answer_box(VX_IDNO);
    // From here on the flag tells only what the operation did, not what loading may have set.
    g_modified = 0;
    int result = def->run(e);
    int changed = g_modified != 0;
    // An operation that changes nothing writes nothing, not even the file named by -o.
    if (changed) {
        g_fScale = initial.scale > 0 ? initial.scale : 1.0f; // saved at the zoom it was stored with
        if (!SaveCurrentFile(g_hwndMain, e.out.c_str())) {
            fprintf(stderr, "vexto-cli: cannot write %s\n", utf8_of_gbk(e.out.c_str()).c_str());
            return 1;
        }
    }
    nlohmann::ordered_json j;
    j["result"] = result;
    j["changed"] = changed ? true : false;
    // cli_messages returns the library's sorted JSON type, so it is turned into the ordered type
    // by way of its text.
    j["messages"] =
        nlohmann::ordered_json::parse(cli_messages().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    print_ordered(j);
    return 0;
}

int cli_command(const CliArgs &a)
{
    if (a.gbk.size() != 2) return cli_usage(a);
    int length = 0;
    int row = helper_match(a.gbk[1].c_str(), &length);
    nlohmann::ordered_json j;
    j["row"] = row;
    // A negative row means no match and must not be used as an index into g_cmdTab.
    j["id"] = row >= 0 ? g_cmdTab[row].id : -1;
    j["length"] = length;
    print_ordered(j);
    return 0;
}
