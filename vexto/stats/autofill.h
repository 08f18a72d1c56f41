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
    int dry; // 1: only log what would be written (the number fill)
};
void af_numbers(const AfRun &run);
// the row's label as both fills read it (first text cell that is no option,
// entry or dated tick), at most 255 bytes
bool af_row_label(int r, std::string *out);
// writes an entry's text / a dated tick's date (text box, tick, status)
void af_write_entry(win *c, const char *text);
void af_write_date(vx_hwnd main, win *c, const char *date);
// days since 1970-01-01 of a calendar date, and back
long af_days_from_civil(int y, int m, int d);
void af_civil_from_days(long z, int *y, int *m, int *d);
// today as the run sees it
void af_today(const AfRun &run, VxTime *t);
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
// df_rel, else df_abs, with the given today (null: the clock)
int df_on(const char *t, const VxTime *today, char *buf, int size);

// The same fills with the wider understanding (spoken multipliers, money,
// weekdays, month ends, dated ticks of any row the sentence names). They
// change only what the rules leave empty, and a number the rules wrote
// without its spoken multiplier (3万: 30000, not 3).
void af_numbers_wide(const AfRun &run);
void af_dates_wide(vx_hwnd main, const AfRun &run);
// A date at s[i] as people say it (the rules' words and dates, 下周五,
// 星期三, 月底, 下个月5号, 四月一日, 15号): characters read, 0 for none, and
// the date as "%d-%d-%d".
size_t af_date_wide(const std::u16string &s, size_t i, const VxTime &today, std::string *out);
