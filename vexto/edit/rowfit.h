// Growing row heights to the number of text lines of their labels and options.
// Rows only grow; they never shrink back by themselves.
#pragma once
#include "../seam.h"
#include "../base/limits.h"

// the tallest row a form file can keep (the loader reads larger heights as 1)
enum { ROW_FIT_MAX = VX_ROW_HEIGHT_MAX };

int row_line_count(const char *text); // 1 + line feeds; 1 for null or empty
int rowops_fit_heights(); // 1 when a row grew
int row_fit_prep(); // the same, at window creation
int row_fit_ui(vx_hwnd main); // fit with the typed texts, rebuild when grown
