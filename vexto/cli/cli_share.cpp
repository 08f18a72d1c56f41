// vexto-cli export and export-folder: the two exports of a form as the menu
// writes them (without opening the file), and the table of a whole folder.
//   vexto-cli export FILE record|table [-C DIR]
//   vexto-cli export-folder FOLDER OUT.csv [--since YYYY-MM-DD]
#include "cli.h"
#include "../doc/view.h"
#include "../share/export.h"
#include <cstdio>
#include <string>

// Returns 0 for a missing path and for an ordinary file alike.
static int is_folder(const std::string &gbk)
{
    int a = vxs_file_attributes(gbk.c_str());
    return a != VX_ATTR_MISSING && (a & VX_ATTR_DIR);
}

// An empty dir stays empty; adding a backslash would turn "no folder given" into the root of the
// drive.
static std::string with_separator(std::string dir)
{
    if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
    return dir;
}

int cli_export(const CliArgs &a)
{
    // -C and its folder come as a pair, so 3 or 5 entries are valid and 4 is not.
    if (a.gbk.size() != 3 && a.gbk.size() != 5) return cli_usage(a);
    int kind = a.gbk[2] == "record" ? EXPORT_RECORD : a.gbk[2] == "table" ? EXPORT_TABLE : -1;
    if (kind < 0 || (a.gbk.size() == 5 && a.gbk[3] != "-C")) return cli_usage(a);
    std::string dir;
    if (a.gbk.size() == 5) {
        if (!is_folder(a.gbk[4])) {
            fprintf(stderr, "vexto-cli: %s is not a folder\n", a.shown[4].c_str());
            return 1;
        }
        dir = with_separator(a.gbk[4]);
    }
    if (!cli_load(a.gbk[1].c_str(), a.shown[1].c_str())) return 1;
    std::string name;
    // Without -C, dir is passed as an empty string. The result is printed even when the export
    // fails, so the reason can be read from the messages, and the exit status then is 1.
    int ok = export_run(g_hwndMain, kind, dir.c_str(), 0, &name);
    cli_print({{"file", json_text(name.c_str())}, {"result", ok}, {"messages", cli_messages()}});
    return ok ? 0 : 1;
}

int cli_export_folder(const CliArgs &a)
{
    if (a.gbk.size() != 3 && a.gbk.size() != 5) return cli_usage(a);
    if (a.gbk.size() == 5 && a.gbk[3] != "--since") return cli_usage(a);
    const char *since = a.gbk.size() == 5 ? a.gbk[4].c_str() : "";
    int y, m, d;
    // An empty value after --since skips this check and acts as if the option were not given. y, m
    // and d are needed only for the call; the text itself is passed on.
    if (*since && !folder_table_parse_day(since, &y, &m, &d)) {
        fprintf(stderr, "vexto-cli: %s is not a date (YYYY-MM-DD)\n", a.shown[4].c_str());
        return 1;
    }
    if (!is_folder(a.gbk[1])) {
        fprintf(stderr, "vexto-cli: %s is not a folder\n", a.shown[1].c_str());
        return 1;
    }
    FolderTableResult res;
    int n = folder_table_write(a.gbk[1].c_str(), a.gbk[2].c_str(), since, &res);
    // Skipped forms are named even when the table was written, and they do not change the exit
    // status.
    for (const std::string &s : res.skipped)
        fprintf(stderr, "vexto-cli: skipped %s: not a readable form\n", utf8_of_gbk(s.c_str()).c_str());
    if (!n) {
        fprintf(stderr, "vexto-cli: %s: %s\n", a.shown[2].c_str(), res.error.c_str());
        return 1;
    }
    return 0;
}
