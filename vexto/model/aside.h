// Reading another form file while one is open: the reader fills the global
// model, so the open form is set aside for the visit and put back untouched.
#pragma once
#include "model.h"
#include <functional>
#include <string>
#include <vector>

// Everything the reader and form_load write, kept while another form is in
// the globals: the records and tables, settings, counters, file name and
// folder, selection and modified flag.
struct ModelAside {
    win ***table;
    int rows, cols;
    win **pwd;
    vx_hwnd *panniu;
    int slots;
    col_rec *mm;
    row_rec *mm_y;
    int mm_cap, mm_y_cap;
    win_c initial;
    point_ij_t point;
    char filename[sizeof ::filename], directory[sizeof ::directory];
    int file_type, modified, grp_next, last_r_family, force_join;
};
// takes the open form out of the globals (they are left empty)
void model_set_aside(ModelAside *s);
// drops whatever form is in the globals and puts the kept one back
void model_put_back(const ModelAside &s);

// Reads the bytes of a form file as the model, runs visit on it (the model's
// functions see that form), drops it and restores the open form with all
// its records, settings and counters. 1 when the bytes were a readable form
// (visit ran), 0 otherwise.
int form_read_aside(const std::string &data, const std::function<void()> &visit);

// One cell of a stored form as the reader types it.
struct VxPeekCell {
    std::string text; // the cell's text after the read
    int style = 0; // kind index
    int on_off = 0; // a plain tick (R, K or C)
};
struct VxPeek {
    int rows = 0, cols = 0;
    std::vector<VxPeekCell> cells; // row by row
};
enum { PEEK_UNREADABLE = 0, PEEK_OK = 1, PEEK_NEEDS_READER = -1 };
// The kinds and texts of a stored form's cells by the reader's own rules,
// without building the model: PEEK_OK; PEEK_UNREADABLE when the reader would
// fail; PEEK_NEEDS_READER when a cell uses the old bar-separated layout,
// whose reading only the full reader does.
int form_peek(const std::string &data, VxPeek *out);
