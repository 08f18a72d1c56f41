// vexto-cli: headless access to the form core for scripts and tests.
#include <cstdio>
#ifdef _WIN32
int wmain(int, wchar_t **)
#else
int main(int, char **)
#endif
{
    fprintf(stderr, "vexto-cli: no commands yet\n");
    return 1;
}
