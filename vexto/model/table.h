// Reading a comma-separated table (UTF-8 or GBK) as a form, and writing the
// form back in the same table layout.
#pragma once
#include "model.h"
#include <string>

int table_load(const char *path); // 0 on success, -1 on failure
void table_free();
int id_q_excel(const char *path); // g_rows x g_cols, 0 on failure
int getwin_excel(const char *path); // 1 on success
int getwin_table(const char *path); // the table branch of getwin; 1 on success
// The bytes of a table file as GBK text, converted in memory: UTF-16 with its
// byte-order mark, UTF-8 with or without one, or GBK. A character GBK lacks
// becomes "?" (counted in *replaced). 0 when the file is no table at all: a
// zip archive (workbook), an OLE compound document, a PDF, NUL bytes, or text
// that is valid in none of these encodings.
int table_text_to_gbk(const std::string &data, std::string *gbk, int *replaced);
// after table_load: 1 when the file was refused as no table; the characters
// that became "?"
int table_refused();
int table_replaced();
int get_win_x(win ***table);
int get_win_y(win ***table);
// column records {0, 7} and row records {0, 1} for the loaded table: at least
// one per column and row, more when the stored counts say so and are sane
int records_alloc();
int text_is_pure_digits(const char *text);
int row_looks_like_widths(int row);

// Larger tables could not be saved as a form file and read back.
enum { VX_TABLE_MAX = 2000 };

// the table layout (column widths line, rows with their height, closing line
// with the note), converted to UTF-8 with a byte-order mark; 1 on success
// CSV field content: CR, LF and TAB become blanks, quotes are doubled
void csv_put_text(FILE *f, const char *text);
// the widths line of the first `cols` columns (all with -1)
void input_mm2excel(FILE *f, int cols = -1);
void input_mmy2excel(int row, FILE *f);
