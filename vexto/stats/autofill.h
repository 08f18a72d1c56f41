// Number and date auto-fill: entries and dated ticks written from the
// sentence in g_voiceText (GBK), after the voice fill has ticked the options.
#pragma once
#include <string>
#include <vector>
#include "../model/model.h"
#include "../seam.h"

void auto_fill_numbers();
void auto_fill_dates(vx_hwnd main);

// One text the number or date fill wrote.
struct AfWrite {
    win *cell;
    int date; // 1: a dated tick (its date box, checked)
    std::string label; // the row's label (GBK)
    std::string text; // what was written (GBK)
    std::string why; // how it was read from the sentence (GBK)
};
// One run of the fills over an explicit sentence (GBK): today (null: the
// clock) for the relative and month-day dates, and a list that receives
// every write (may be null).
struct AfRun {
    const char *sentence;
    const VxTime *today;
    std::vector<AfWrite> *log;
};
void af_numbers(const AfRun &run);
void af_dates(vx_hwnd main, const AfRun &run);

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

// The same fills with the wider understanding (spoken multipliers, money,
// weekdays, month ends, dated ticks of any row the sentence names).
void af_numbers_wide(const AfRun &run);
void af_dates_wide(vx_hwnd main, const AfRun &run);
