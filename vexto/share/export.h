// The comma-separated exports of the open form: the radio-family check, the
// content-derived file name, the choice of a free file name, and the record
// and table layouts. The window's menu commands (share.h) and vexto-cli use
// these; the written files are UTF-8 with a byte-order mark.
#pragma once
#include "../model/model.h"
#include "../seam.h"
#include <map>
#include <string>
#include <vector>

// checks (and with repair set, repairs) the radio families: returns the
// number of inconsistent families
int fam_selfcheck(vx_hwnd main, int repair);

// is the cell on (R, C, K: its control's check, else status 1) and its
// current text (companion box, main control, own text; at most size - 1
// bytes, cut on a character boundary)
int file_name_is_on(vx_hwnd main, const win *c);
void file_name_read(vx_hwnd main, const win *c, char *buf, int size);

// the file names of the two exports made from file_name_output: the record
// export's "<values>.csv" (the characters Windows refuses in a name become
// "-"), the table export's "<values>1.csv" (removespacial)
std::string export_record_name(vx_hwnd main);
std::string export_table_name(vx_hwnd main);

// Finds a name that can be written in dir ("" = the current folder, else
// ending in a separator): name itself, then "x(2).csv" .. "x(60).csv".
// Returns 1 with the name in *chosen (*is_new tells whether no file has it
// yet; nothing is created under it); returns 0 with the last name tried in
// *chosen and the system error in *err.
int export_choose_file(const char *dir, const std::string &name, std::string *chosen, int *err, int *is_new);

// a text as CSV field content (GBK): CR, LF and TAB as blanks, quotes doubled
void put_field_text(std::string *out, const char *text);
// the field contents (without quotes) of the export columns that hold cells
// with status 1, by column; and of the note
std::map<int, std::string> export_column_fields(vx_hwnd main);
std::string export_note_field(vx_hwnd main);
// the record layout as GBK bytes: one field per used export column,
// several cells of one column joined by a line feed, the note, no line end
std::string export_record_line(vx_hwnd main);

// Runs one export as the menu does (state check, family repair, name choice
// in dir, layout, UTF-8 conversion, write-then-replace) and reports failures
// in message boxes. kind: EXPORT_RECORD or EXPORT_TABLE. open: open the
// finished file with the program associated with .csv files. Returns 1 on
// success; *name receives the chosen (or last tried) file name.
enum { EXPORT_RECORD = 0, EXPORT_TABLE = 1 };
int export_run(vx_hwnd main, int kind, const char *dir, int open, std::string *name);

// ---- the folder table ----
// One table of every form ("*.vx") of a folder: per kind of form (its
// export columns) a header line (文件, the columns' labels, 备注) and one line
// per form in listing order, the file name first and an empty field for a
// column the form leaves empty. since: "" or YYYY-MM-DD (forms written on or
// after that day). The open form stays as it is. Returns the number of forms
// written (0: nothing written, *error says why); skipped: the names of the
// forms that could not be read.
struct FolderTableResult {
    int forms = 0;
    std::vector<std::string> skipped;
    std::string error; // GBK
};
int folder_table_write(const char *folder, const char *out_path, const char *since, FolderTableResult *res);
// "YYYY-MM-DD" to year, month, day; 0 when it is no date
int folder_table_parse_day(const char *text, int *y, int *m, int *d);

// writes bytes to path through a file beside it that replaces it when
// complete, converted to UTF-8 with a byte-order mark; 1 on success
int export_write_utf8(const char *path, const std::string &gbk);
