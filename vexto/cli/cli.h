// Shared by the commands of vexto-cli: loading a file as the program does and
// writing JSON (UTF-8) from the model's GBK texts.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// One subcommand's arguments: [0] is its name. gbk: as GBK (paths and texts
// the program uses); shown: as the user typed them (UTF-8), for messages.
struct CliArgs {
    std::vector<std::string> gbk, shown;
};
struct CliCommand {
    const char *name;
    const char *usage; // the line after "vexto-cli "
    int (*run)(const CliArgs &a);
};
// prints the command's usage line on stderr; returns the exit status 1
int cli_usage(const CliArgs &a);

// Loads a form or table (GBK path). On failure prints one line naming `shown`
// (the path as the user typed it) on stderr and returns 0.
int cli_load(const char *gbk_path, const char *shown);
// appends text (GBK) as a JSON string literal in UTF-8, quotes included
void json_str(std::string *out, const char *gbk);
// GBK to UTF-8; bytes that are not GBK become U+FFFD
std::string utf8_of_gbk(const char *gbk);

// JSON output: texts as UTF-8 strings (from GBK), the message boxes the
// in-memory seam recorded as [{"caption", "text"}...], and one object
// printed on stdout with its line end
nlohmann::json json_text(const char *gbk);
nlohmann::json cli_messages();
void cli_print(const nlohmann::json &j);
void cli_print_ordered(const nlohmann::ordered_json &j); // keys in the order set

// Subcommands by feature (cli_*.cpp); each returns the exit status.
int cli_edit(const CliArgs &a);
int cli_command(const CliArgs &a);
int cli_stats(const CliArgs &a);
int cli_records(const CliArgs &a);
int cli_find(const CliArgs &a);
int cli_new(const CliArgs &a);
int cli_export(const CliArgs &a);
int cli_export_folder(const CliArgs &a);

// Commands in other files. argv[0] is the command name; every argument is GBK.
// They print their result on stdout and return the exit status.
int cli_values(int argc, char **argv);
int cli_fill(int argc, char **argv);
