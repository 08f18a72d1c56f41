// Do-nothing stand-ins until the folder learning is built.
#include "stats.h"

void stats_fill_ui(vx_hwnd) {}
void voice_record_check_ui(vx_hwnd) {}
