// Saving the open form: the state check run before every save, the form-file
// and table writers that read each cell's control, and the choice between
// them by the file name.
#pragma once
#include <cstdio>
#include "../model/model.h"

int SaveFile(vx_hwnd hwnd, const char *path);
int SaveCurrentFile(vx_hwnd hwnd, const char *path);
int SaveCsvFile(vx_hwnd hwnd, const char *path);
// The table layout (widths line, one line per row led by its height, the
// closing line with the note) of rows x cols of the open form as GBK text;
// shared by the table save and the table export.
#include <string>
std::string csv_table_text(vx_hwnd hwnd, int rows, int cols);
// R, C, K: the check state of the cell's control when it exists, else
// status 1; other kinds: status 1
int cell_ui_on(vx_hwnd hwnd, const win *c);

int status_check(vx_hwnd hwnd);
// 1 when the last save (form or table) failed; every failure has already
// been reported to the user by the writer itself
int save_last_failed();
void save_set_failed(int failed);
int input_win2file(vx_hwnd hwnd, FILE *f, win *cell);
