// The cell text parse shared by the form reader and the table import: a stored
// text ("●红色", "※", "☆ 2026-1-2", a plain label, or the old bar-separated
// layout) becomes the cell's kind, status, text, family and group.
#pragma once
#include "model.h"

// GBK kind symbols as bytes (the file format depends on these exact bytes)
#define VX_SYM_R_ON "\xA1\xF1" // ●
#define VX_SYM_R_OFF "\xA1\xF0" // ○
#define VX_SYM_C_ON "\xA1\xF6" // ■
#define VX_SYM_C_OFF "\xA1\xF5" // □
#define VX_SYM_D_ON "\xA1\xEF" // ★
#define VX_SYM_D_OFF "\xA1\xEE" // ☆
#define VX_SYM_D_ON2 "\xA8\x91" // ☉
#define VX_SYM_D_OFF2 "\xA1\xF2" // ◎
#define VX_SYM_E "\xA1\xF9" // ※
#define VX_SYM_T "\xA1\xF3" // ◇

// Parses text into cell; context is the option cell before it in the row (or
// null). column and row pick the start units. Returns 1, 0 when text is null.
int get_excel_data(win *cell, win *context, int column, int row, int number, int unused, const char *text);
// the old layout: "R|红色", "S|标题", ...; counter is the group without context
int get_excel_data_old(win *cell, win *context, int column, int row, int unused, int counter, const char *text);
// kind symbol at the start of text: sets type and status, returns the offset of
// the text after it (blanks and tabs skipped), or -1 when there is none
int cell_strip_symbol(win *cell, const char *text);

// leading decimal value of a frame text; 0 when it has no digits
int frame_number(const char *s);
// the row height or column width a frame cell gives when the form is read:
// its number when within lo..hi, else dflt
int frame_size(const win *frame, int lo, int hi, int dflt);
// writes a size as a frame cell's stored text (the one frame-size writer)
void frame_write(win *frame, int value);
