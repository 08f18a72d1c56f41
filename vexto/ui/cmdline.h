// The program's command line: nothing (start screen), a path, a path in
// double quotes, or "/auto " followed by a path.
#pragma once

// Sets *auto_fill (1 for "/auto ") and copies the path into path (at most
// size - 1 bytes). Returns 1 when a path was given, 0 when the line names none.
int parse_start_cmdline(const char *cmdline, int *auto_fill, char *path, int size);
