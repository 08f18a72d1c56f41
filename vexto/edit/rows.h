// Adding rows at the end of the table and deleting the last one. Every edit
// goes through the rebuild core (rowops.h): texts captured first, the model
// changed, then all controls re-created, the form marked modified and the
// undo history restarted. Column 0 is the frame (it carries the row heights)
// and takes no part in the kinds, counts or names of a row.
#pragma once
#include "../seam.h"

// row kinds: the answer of the 加一行 dialog
enum { ROW_MODE_CANCEL = -1, ROW_MODE_COPY = 0, ROW_MODE_RADIO = 1, ROW_MODE_CHECK = 2, ROW_MODE_ENTRY = 3 };

int row_type_matches(const char *type, int mode); // R/K, C, E for modes 1..3
const char *row_target_type(int mode); // "R", "C", "E"; "S" otherwise
const char *row_target_prefix(int mode); // "○", "□"; "※" otherwise
int row_count_kind(int row, int mode); // used cells of the mode's kind
int row_count_nonempty(int row); // used cells with a type
int row_find_template(int mode);
int row_label_col(int row); // first used label with text; 1 when none
int row_max_kind(int mode); // the count the dialog shows
void row_txt_append_num(char *text, int size, int number, const char *suffix);

// the dialog's answer: the mode, or -1 when cancelled or not shown
int rowops_ask_mode(vx_hwnd main);
// 1 when the row was added, 0 when nothing changed
int row_add_impl(vx_hwnd main, int mode);
// Appends a radio row (check = 0) or check-box row (check = 1) laid out like
// the row with the most such cells, labelled `name`, its options named by
// `words` in order (names beyond the row's room are dropped). Returns 1 when
// at least one name was placed; otherwise nothing is added and 0 returned.
int row_add_words(vx_hwnd main, const char *name, const char *const *words, int count, int check);

// ---- for the group edits: one row appended from a plan ----
// A planned cell of the new row; its texts (malloc'd) are allocated before
// the model is touched, so that nothing can fail half-way.
struct RowCell {
    int used;
    char type[7];
    char *text, *raw;
    int j, x, w, h;
};
void row_plan_free(RowCell *plan, int n);
// appends plan[0 .. g_cols - 1] as the new last row (model only, texts taken
// over; the geometry synchronised); 0 when memory is short, nothing changed
int row_append_plan(RowCell *plan);
