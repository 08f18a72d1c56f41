// Saving the open form: the state check run before every save, the form-file
// and table writers that read each cell's control, and the choice between
// them by the file name.
#pragma once
#include <cstdio>
#include "../model/model.h"

int SaveFile(vx_hwnd hwnd, const char *path);
int SaveCurrentFile(vx_hwnd hwnd, const char *path);
int SaveCsvFile(vx_hwnd hwnd, const char *path);
int status_check(vx_hwnd hwnd);
// 1 when the last save (form or table) failed; every failure has already
// been reported to the user by the writer itself
int save_last_failed();
void save_set_failed(int failed);
int input_win2file(vx_hwnd hwnd, FILE *f, win *cell);
