// Do-nothing stand-in until the voice record check is built.
#include "stats.h"

void voice_record_check_ui(vx_hwnd) {}
