// What the two halves of the cell controls share: cellctl.cpp lays out,
// makes and places them; cellview.cpp keeps them for the cells in view.
#pragma once
#include "../model/model.h"
#include "../seam.h"

// What creating one cell's controls needs, before their places are chosen.
struct CellMake {
    int kind, id;
    unsigned mark; // the new-group style of a radio, or 0
    const char *text;
    int x, y, W, H; // unzoomed box of the cell's units
};

// the control in slot n (a cell's number, or number + id_q), or null
vx_hwnd cellctl_slot(int n);
void cellctl_set_slot(int n, vx_hwnd w);
// the column and row records of a cell, or 0 when it lies outside them
int cell_records(const win *c, const col_rec **col, const row_rec **row);
// the checks and the new-group mark of a cell's creation; 0: no control
int cell_make_prep(win *c, CellMake *m);
// makes a prepared cell's controls at main_r and box_r (x, y, w, h) with font
void cell_make(vx_hwnd canvas, win *c, const CellMake &m, const int main_r[4], const int box_r[4], void *font);
// where a cell's controls go at zoom s and the current scroll (x, y, w, h)
void cell_place(const win *c, float s, int main_r[4], int box_r[4]);
// where the note box goes at zoom s
void note_place(float s, int r[4]);
// the zoom kept within its limits
float cellctl_zoom();
// the font for controls made or placed at zoom s
void *cellctl_zoom_font(float s);
// the zoom a cell's controls were last placed for (0: not known)
float cellctl_placed_at(int number);
void cellctl_note_placed(int number, float s);

// the view's area with `screens` screens around it (cellview.cpp)
int cellview_area(vx_hwnd canvas, float s, double v[4], int screens);
bool cellview_in_area(const win *c, const double *v);
int cellview_deferred();
void cellview_set_pending(int on);
