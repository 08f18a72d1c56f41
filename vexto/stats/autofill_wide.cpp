// Number and date fill with the wider understanding.
#include "autofill.h"

void af_numbers_wide(const AfRun &run) { af_numbers(run); }
void af_dates_wide(vx_hwnd main, const AfRun &run) { af_dates(main, run); }
