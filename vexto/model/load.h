// Opening a form or table file the way the program does at start, shared by
// vexto.exe and vexto-cli so both load identically.
#pragma once

// FL_MISSING: no such file; FL_NOT_TABLE: neither a form nor a text table
// (a workbook, a PDF, binary data), refused so nothing is ever saved over it
enum { FL_OK = 0, FL_OPEN, FL_EMPTY, FL_READ, FL_LOAD, FL_MISSING, FL_NOT_TABLE };

// The data half of opening a form: file_type from the magic, windows_initial,
// getwin, assign_families, group_increased, fileNoutput_initial. `step`
// (may be null) hears the start-up steps "boot:init" and "boot:getwin 0|1".
// Returns FL_OK, FL_READ (no form or table) or FL_LOAD (unreadable).
int form_read(const char *path, void (*step)(const char *what));
// form_read after the checks for a missing or empty file; also sets
// filename and directory. 1 on success; 0 on failure with form_load_error()
// telling why.
int form_load(const char *path);
int form_load_error();
// directory of a path: up to and including its last backslash (GBK-aware)
void dir_of_path(const char *path, char *buf, int size);
// The message for a failed open of `path` (GBK) and its caption, for the
// errors that have their own words (missing, damaged, no table); 0 for others.
int form_load_message(int error, const char *path, char *text, int size, const char **caption);
