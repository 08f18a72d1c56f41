// vexto-cli subcommands of this feature (stand-ins until it is built).
#include "cli.h"
#include <cstdio>

int cli_export(const CliArgs &a)
{
    fprintf(stderr, "vexto-cli: %s is not available yet\n", a.shown[0].c_str());
    return 1;
}
int cli_export_folder(const CliArgs &a)
{
    fprintf(stderr, "vexto-cli: %s is not available yet\n", a.shown[0].c_str());
    return 1;
}
