// The fill of an instance started with /auto on a new copy of a template.
#pragma once
#include "../seam.h"

void auto_fill_after_open(vx_hwnd main);
