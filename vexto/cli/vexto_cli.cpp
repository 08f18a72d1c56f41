// vexto-cli: headless access to the program's code for scripts and tests,
// one subcommand per row of s_commands (vexto-cli --help lists them).
//   vexto-cli dump FILE         the loaded form as one JSON object (UTF-8)
//   vexto-cli convert IN OUT    load IN, save OUT (".vx" form file, ".csv" table)
// Errors: one line on stderr, exit status 1, no output file touched.
#include "cli.h"
#include "../base/limits.h"
#include "../model/formfile.h"
#include "../model/table.h"
#include "../doc/formsave.h"
#include "../model/model.h"
#include "../seam.h"
#include "../doc/view.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Turns the command line into two parallel lists, GBK for the program's own code and UTF-8 for
// messages, and hands them to one subcommand. main or wmain converts the arguments, run drops the
// program name and looks the command up in s_commands, and the row's function checks the argument
// count before it does the work. dump and convert load a form into the global model and then print
// it or save it. The status a command returns becomes the exit status.
static int cmd_dump(const char *path, const char *shown)
{
    if (!cli_load(path, shown)) return 1;
    // the keys in the order a reader of the form file meets them
    nlohmann::ordered_json o;
    o["file_type"] = file_type;
    o["rows"] = g_rows;
    // The count is asked for only with file type 0; other types report 0.
    o["replaced"] = file_type == 0 ? table_replaced() : 0;
    o["cols"] = g_cols;
    nlohmann::ordered_json widths = nlohmann::ordered_json::array(), heights = nlohmann::ordered_json::array();
    // Columns past the allocated records get the default width. This keeps the read inside mm and
    // the array exactly g_cols long: with 30 columns and room for 26, the last four are defaults.
    // The row heights work the same way.
    for (int c = 0; c < g_cols; c++) widths.push_back(c < g_mm_cap ? mm[c].width : VX_COL_WIDTH_DEFAULT);
    for (int r = 0; r < g_rows; r++) heights.push_back(r < g_mm_y_cap ? mm_y[r].height : VX_ROW_HEIGHT_MIN);
    o["col_widths"] = widths;
    o["row_heights"] = heights;
    o["scroll_x"] = initial.scroll_x;
    o["scroll_y"] = initial.scroll_y;
    // the file keeps the zoom in thousandths
    double scale = std::floor((double)initial.scale * 1000.0 + 0.5) / 1000.0;
    // A whole zoom is written as an integer, 1 rather than 1.0. The rounding above also removes
    // float noise: a stored 1.1f, really 1.10000002, comes out as 1.1.
    if (scale == std::floor(scale))
        o["scale"] = (long long)scale;
    else
        o["scale"] = scale;
    o["ziti"] = initial.ziti;
    o["font_name"] = utf8_of_gbk(initial.font_name);
    o["u_h"] = initial.u_h;
    o["x_s"] = initial.x_s;
    o["y_s"] = initial.y_s;
    o["sizeX"] = initial.sizeX;
    o["sizeY"] = initial.sizeY;
    // The note box sits in the slot right after the last cell, which is why the loop below stops
    // before id_q.
    o["note"] = utf8_of_gbk(pwd[initial.id_q]->text);
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (int k = 0; k < initial.id_q; k++) {
        const win *c = pwd[k];
        nlohmann::ordered_json cell;
        cell["slot"] = k;
        cell["i"] = c->i;
        cell["j"] = c->j;
        cell["used"] = c->used;
        cell["type"] = utf8_of_gbk(c->type);
        cell["style"] = c->style;
        cell["status"] = c->status;
        cell["text"] = utf8_of_gbk(c->text);
        cell["raw"] = utf8_of_gbk(c->raw);
        cell["group"] = c->group;
        cell["fam"] = c->fam;
        cell["output"] = c->output;
        cell["x"] = c->x;
        cell["y"] = c->y;
        cells.push_back(std::move(cell));
    }
    o["cells"] = std::move(cells);
    cli_print_ordered(o);
    return 0;
}

// Saves straight from the global model that cli_load filled. A failed load returns before the
// output path is used.
static int cmd_convert(const char *in, const char *in_shown, const char *out, const char *out_shown)
{
    if (!cli_load(in, in_shown)) return 1;
    // the window would open at the stored zoom and save it back unchanged
    g_fScale = initial.scale > 0 ? initial.scale : 1.0f;
    if (!SaveCurrentFile(nullptr, out)) {
        fprintf(stderr, "vexto-cli: cannot write %s\n", out_shown);
        return 1;
    }
    return 0;
}

static int run_dump(const CliArgs &a)
{
    // The command name counts as the first argument, so "dump FILE" has size 2.
    if (a.gbk.size() != 2) return cli_usage(a);
    return cmd_dump(a.gbk[1].c_str(), a.shown[1].c_str());
}

static int run_convert(const CliArgs &a)
{
    if (a.gbk.size() != 3) return cli_usage(a);
    return cmd_convert(a.gbk[1].c_str(), a.shown[1].c_str(), a.gbk[2].c_str(), a.shown[2].c_str());
}

// the older commands take a C argument vector
static int run_argv(const CliArgs &a, int (*fn)(int, char **))
{
    // The commands want writable char pointers. These point into the strings of copy, which
    // therefore must not be resized or changed until fn has returned.
    std::vector<std::string> copy = a.gbk;
    std::vector<char *> argv;
    for (auto &s : copy) argv.push_back(&s[0]);
    // Ends the vector with a null pointer as main's argv does; the count passed on leaves it out.
    argv.push_back(nullptr);
    return fn((int)copy.size(), argv.data());
}
// Only the GBK arguments are handed over, so these commands convert back to UTF-8 themselves for
// their messages.
static int run_values(const CliArgs &a) { return run_argv(a, cli_values); }
static int run_fill(const CliArgs &a) { return run_argv(a, cli_fill); }

// Each row holds the name, the usage text and the function. run compares names exactly, and both
// the help and the usage errors print the second column, so a new command needs only a row here.
// The help lists the rows in this order.
static const CliCommand s_commands[] = {
    {"dump", "dump FILE", run_dump},
    {"convert", "convert IN OUT", run_convert},
    {"values", "values [--rules-only] SENTENCE", run_values},
    {"fill", "fill FILE SENTENCE [--clear] [--rules-only] [--today YYYY-MM-DD] [-o OUT]", run_fill},
    {"edit", "edit FILE OP [ARG...] [-o OUT] [--no]", cli_edit},
    {"command", "command SENTENCE", cli_command},
    {"stats", "stats FILE [-o OUT]", cli_stats},
    {"records", "records FOLDER [--form FILE]", cli_records},
    {"find", "find FOLDER SENTENCE [--home]", cli_find},
    {"new", "new FOLDER SENTENCE [--home] [--today YYYY-MM-DD] [--now HH:MM:SS]", cli_new},
    {"export", "export FILE record|table [-C DIR]", cli_export},
    {"export-folder", "export-folder FOLDER OUT.csv [--since YYYY-MM-DD]", cli_export_folder},
};

// The caller picks the stream: stdout when help was asked for, stderr after a wrong call, so that
// a script's captured output stays free of it.
static void print_help(FILE *to)
{
    fprintf(to, "usage:\n");
    for (const CliCommand &c : s_commands) fprintf(to, "  vexto-cli %s\n", c.usage);
}

// Always returns 1, so a command can end with "return cli_usage(a)". The first argument selects
// the usage line; if it matches no row, the whole help is printed.
int cli_usage(const CliArgs &a)
{
    for (const CliCommand &c : s_commands)
        if (!a.gbk.empty() && a.gbk[0] == c.name) {
            fprintf(stderr, "usage: vexto-cli %s\n", c.usage);
            return 1;
        }
    print_help(stderr);
    return 1;
}

// gbk: the arguments as GBK (paths and texts); shown: as UTF-8 for messages
static int run(std::vector<std::string> &gbk, std::vector<std::string> &shown)
{
    // Element 0 is the program itself, so fewer than two means that no command was given.
    if (gbk.size() < 2) {
        print_help(stderr);
        return 1;
    }
    if (gbk[1] == "--help" || gbk[1] == "-h" || gbk[1] == "help") {
        print_help(stdout);
        return 0;
    }
    CliArgs a;
    // Both lists lose the program name together and keep matching indexes: "vexto-cli dump a.vx"
    // becomes {dump, a.vx}.
    a.gbk.assign(gbk.begin() + 1, gbk.end());
    a.shown.assign(shown.begin() + 1, shown.end());
    for (const CliCommand &c : s_commands)
        if (gbk[1] == c.name) return c.run(a);
    fprintf(stderr, "vexto-cli: unknown command %s\n", shown[1].c_str());
    print_help(stderr);
    return 1;
}

#ifdef _WIN32
int wmain(int argc, wchar_t **argv)
{
    std::vector<std::string> gbk, shown;
    for (int k = 0; k < argc; k++) {
        std::u16string w((const char16_t *)argv[k]);
        std::string g, u;
        // A character GBK lacks stops the program here, before any command runs, instead of
        // reaching a path or a form in altered form. The number in the message counts the program
        // as 0.
        if (!vxs_wide_to_mb(VX_CP_GBK, w.data(), w.size(), &g)) {
            vxs_wide_to_mb(VX_CP_UTF8, w.data(), w.size(), &u);
            fprintf(stderr, "vexto-cli: argument %d cannot be written in GBK: %s\n", k, u.c_str());
            return 1;
        }
        vxs_wide_to_mb(VX_CP_UTF8, w.data(), w.size(), &u);
        gbk.push_back(g);
        shown.push_back(u);
    }
    return run(gbk, shown);
}
#else
int main(int argc, char **argv)
{
    std::vector<std::string> gbk, shown;
    for (int k = 0; k < argc; k++) {
        std::u16string w;
        std::string g;
        // Fails both for bytes that are not valid UTF-8 and for characters GBK cannot hold.
        if (!vxs_mb_to_wide(VX_CP_UTF8, argv[k], strlen(argv[k]), &w) ||
            !vxs_wide_to_mb(VX_CP_GBK, w.data(), w.size(), &g)) {
            fprintf(stderr, "vexto-cli: argument %d cannot be written in GBK: %s\n", k, argv[k]);
            return 1;
        }
        gbk.push_back(g);
        // The argument has just been read as UTF-8, so it serves for messages unchanged.
        shown.push_back(argv[k]);
    }
    return run(gbk, shown);
}
#endif
