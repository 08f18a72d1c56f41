// vexto-cli subcommands of this feature (stand-ins until it is built).
#include "cli.h"
#include <cstdio>

int cli_stats(const CliArgs &a)
{
    fprintf(stderr, "vexto-cli: %s is not available yet\n", a.shown[0].c_str());
    return 1;
}
int cli_records(const CliArgs &a)
{
    fprintf(stderr, "vexto-cli: %s is not available yet\n", a.shown[0].c_str());
    return 1;
}
