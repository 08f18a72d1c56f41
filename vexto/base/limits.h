// Limits of a form and of the window, in one place.
#pragma once

enum {
    VX_COL_WIDTH_MIN = 1,
    VX_COL_WIDTH_MAX = 20,
    VX_COL_WIDTH_DEFAULT = 7, // units of a column
    VX_ROW_HEIGHT_MIN = 1,
    VX_ROW_HEIGHT_MAX = 10, // units of a row
    VX_WINDOW_MIN_W = 800,
    VX_WINDOW_MIN_H = 600, // main window at open, pixels
    VX_CANVAS_MIN_W = 1200,
    VX_CANVAS_MIN_H = 900, // logical canvas, pixels
    VX_PATH_MAX = 260, // a path with its NUL, bytes
    VX_CTRL_TEXT_MAX = 512, // a control's text with its NUL, bytes
};
#define VX_ZOOM_MIN 0.6f
#define VX_ZOOM_MAX 3.0f
