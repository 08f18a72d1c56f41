// Learning from the folder: the statistics fill (统计填) and the voice record
// check.
#pragma once
#include "../seam.h"

void stats_fill_ui(vx_hwnd main);
void voice_record_check_ui(vx_hwnd main);
