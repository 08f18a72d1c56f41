// Placeholders until the voice commands of vexto-cli exist.
#include "cli.h"
#include <cstdio>

int cli_values(int, char **)
{
    fprintf(stderr, "vexto-cli: values is not available\n");
    return 1;
}

int cli_fill(int, char **)
{
    fprintf(stderr, "vexto-cli: fill is not available\n");
    return 1;
}
