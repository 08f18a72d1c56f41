// Stand-in until the auto-fill after open is built: only its entry is
// logged, so an /auto start can be followed.
#include "autoopen.h"
#include "../doc/steplog.h"
#include "../model/model.h"

void auto_fill_after_open(vx_hwnd)
{
    if (initial.id_q < 1) return;
    step_log("auto:enter");
}
