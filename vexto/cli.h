// Shared by the commands of vexto-cli: loading a file as the program does and
// writing JSON (UTF-8) from the model's GBK texts.
#pragma once
#include <string>

// Loads a form or table (GBK path). On failure prints one line naming `shown`
// (the path as the user typed it) on stderr and returns 0.
int cli_load(const char *gbk_path, const char *shown);
// appends text (GBK) as a JSON string literal in UTF-8, quotes included
void json_str(std::string *out, const char *gbk);
// GBK to UTF-8; bytes that are not GBK become U+FFFD
std::string utf8_of_gbk(const char *gbk);

// Commands in other files. argv[0] is the command name; every argument is GBK.
// They print their result on stdout and return the exit status.
int cli_values(int argc, char **argv);
int cli_fill(int argc, char **argv);
