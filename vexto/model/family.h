// Families (exclusive choice sets) and option groups (units of export and
// filling) of the open form.
#pragma once
#include "model.h"

// 1 when both texts, cut to 63 bytes and stripped of trailing blanks and
// digits, are non-empty and equal, or both longer than one byte and one is a
// prefix of the other
int same_family(const char *a, const char *b);
// text without trailing blanks and ASCII digits, at most size - 1 bytes
void fam_strip(const char *text, char *buf, int size);
// text up to its first ASCII digit, at most 63 bytes
void grp_fam_key(const char *text, char *buf, int size);
// 1 for R and K, 2 for C, 0 for every other kind
int fam_type_code(const win *c);

// provisional family during the cell text parse (assign_families replaces it)
int family_of_cell(win *cell, win *context, const char *text);
// families 1, 2, 3 ... of every table cell in reading order
int assign_families();
// new-group style of every radio button by family
int apply_family_groups();
// the row label: stripped text of the leftmost non-option cell with text
void fam_row_label(int row, char *buf, int size);
// the label an option cell's family is keyed by
void fam_cell_label(const win *cell, const char *row_label, char *buf, int size);
// group numbers of a form file's used cells, 1001.. in reading order
void number_groups_on_load();
// s_lastRFamily = -1 before controls are (re)created
void reset_radio_group_cache();
