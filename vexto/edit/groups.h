// Option groups as table rows: appending a new, still unnamed group,
// switching a group between radio buttons and check boxes, removing one.
// A group is found by its row label (fam_row_label): a row matches when its
// trimmed label contains the given label or is contained in it.
#pragma once
#include "../seam.h"

void gops_trim(char *text); // spaces, tabs, CR and LF off both ends
int gops_lcol(); // label column of the last row with a label (1 when none)
int row_group_max(); // most controls a new group's row can take
// 1 when `label` and the trimmed row label match as above (character-wise
// in GBK; an empty text never matches)
int gops_label_matches(const char *row_label, const char *label);

// "确定" of the insert dialog: trims the label (up to 127 characters) into
// label_out (128 bytes) and reads the count (up to 31 characters, digits):
// 0 or less becomes 1, above `room` becomes room. Returns GOPS_OK, or why it
// refuses with the message to show (the dialog stays open).
enum { GOPS_OK = 0, GOPS_NO_LABEL, GOPS_NO_ROOM };
int gops_insert_confirm(const char *label, const char *count_text, int room, char *label_out, int *count,
                        const char **message);

int row_add_group(vx_hwnd main, const char *label, int count, int check);
int row_change_kind(vx_hwnd main, const char *label, int check); // cells changed
// 0 nothing done, 1 whole row deleted, 2 group cleared; g_delgDeclined is 1
// when the user answered No to the question
int row_del_group(vx_hwnd main, const char *label);
extern int g_delgDeclined;
