// The one way a form opens, in the program (its /auto instance too) and in
// vexto-cli with in-memory controls:
// 1. form_read (model/load.h): the file into the model with its families,
//    groups and outputs;
// 2. form_open_view: zoom 1, no scroll, the logical canvas at its minimum;
// 3. form_open_controls: row fitting, then every cell's controls, made at
//    the zoom and scroll the form was saved with;
// 4. form_open_finish: radio groups, start-up clean-ups, check marks, the
//    notice of a form with more cells than get controls.
#pragma once
#include "../seam.h"

// the main window's size for the form: its own, at least the minimum
void form_window_size(int *w, int *h);
void form_open_view();
void form_open_controls(vx_hwnd main, vx_hwnd canvas, void *note_font);
void form_open_finish(vx_hwnd main);
