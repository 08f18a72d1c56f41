// Number and date auto-fill: entries and dated ticks written from the
// sentence in g_voiceText (GBK), after the voice fill has ticked the options.
#pragma once
#include "../seam.h"

void auto_fill_numbers();
void auto_fill_dates(vx_hwnd main);

// true and *after = the byte just past the label's mention in the sentence
// (the whole label, else its part before the first "(", "[", ":" or space)
int af_after_label(const char *sentence, const char *label, const char **after);
void af_skip_conn(const char **p);
// a run of 5..8 digits as width "X" height
int af_split_res(const char *t, char *buf, int size);
// 1..4 ASCII digits at *p (advanced past them), else -1
int dnum(const char **p);
// a relative day word / an absolute date at the start of t: bytes consumed
// and the date as "%d-%d-%d" in buf, or 0
int df_rel(const char *t, char *buf, int size);
int df_abs(const char *t, char *buf, int size);
