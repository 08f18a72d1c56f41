// Number and date auto-fill from the sentence. All texts are GBK bytes.
#include "autofill.h"
#include "../doc/cellstate.h"
#include "../base/gbk.h"
#include <cstdio>
#include <cstring>
#include <string>
#include "../model/model.h"
#include "../voice/vc_match.h"
#include "../voice/vc_text.h"
#include "../doc/ctrl_lookup.h"
#include "../voice/voice_fill.h"

// first occurrence of needle that starts on a character boundary of hay, so
// that a trail byte never starts a match
static const char *gbk_find(const char *hay, const char *needle)
{
    size_t n = strlen(needle);
    // An empty needle matches at the very start.
    if (n == 0) return hay;
    for (const char *p = hay; *p;) {
        if (strncmp(p, needle, n) == 0) return p;
        p += gbk_char_len(p, strlen(p));
    }
    return nullptr;
}

// the row's label: first text cell that is no option, entry or dated tick;
// column 0 is the frame and holds no label
bool af_row_label(int r, std::string *out)
{
    // Emptied first, so a false return leaves no label from an earlier row behind.
    out->clear();
    if (!g_table || r < 0 || r >= g_rows || !g_table[r]) return false;
    for (int c = 1; c < g_cols; c++) {
        win *w = g_table[r][c];
        if (!w || !w->text || !w->text[0] || is_on_off(w) || w->style == K_E || w->style == K_D) continue;
        // at most 255 bytes, never half a character
        out->assign(w->text, gbk_cut_len(w->text, strlen(w->text), 255));
        return true;
    }
    return false;
}

// The whole label is tried before the shortened one, so the more exact mention wins. When 0 is
// returned, *after is left as it was.
int af_after_label(const char *sentence, const char *label, const char **after)
{
    if (!sentence || !label || !*label) return 0;
    if (const char *p = gbk_find(sentence, label)) {
        *after = p + strlen(label);
        return 1;
    }
    char shortL[160];
    size_t n = 0;
    // Builds the shortened label: "血压(mmHg)" gives "血压", 4 bytes, so in "血压120" *after ends up at
    // "120". Double-byte characters are copied as pairs, because a trail byte can have the value
    // of "[" and would otherwise end the label in mid-character.
    for (const char *q = label; *q && n < 159;) {
        size_t step = gbk_char_len(q, strlen(q));
        if (step == 2) {
            // With 158 bytes stored a pair would take the place of the terminator, so the label
            // stops there.
            if (n + 2 > 159) break;
            shortL[n++] = q[0];
            shortL[n++] = q[1];
            q += 2;
            continue;
        }
        if (*q == '(' || *q == '[' || *q == ':' || *q == ' ') break;
        shortL[n++] = *q++;
    }
    shortL[n] = 0;
    // A single byte would match almost anywhere. An equal length means nothing was cut off, and
    // the search for the whole label has already failed.
    if (n < 2 || n == strlen(label)) return 0;
    const char *p = gbk_find(sentence, shortL);
    if (!p) return 0;
    *after = p + n;
    return 1;
}

// Steps over any run of connectors in any order, so "：是 120" ends at "120". The lengths 2 and 4
// are GBK bytes, one or two characters. The end of the string matches none of them and stops the
// loop.
void af_skip_conn(const char **pp)
{
    const char *p = *pp;
    for (;;) {
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == ':' || *p == '=')
            p++;
        else if (!strncmp(p, "：", 2) || !strncmp(p, "是", 2) || !strncmp(p, "为", 2))
            p += 2;
        else if (!strncmp(p, "等于", 4))
            p += 4;
        else
            break;
    }
    *pp = p;
}

int af_split_res(const char *t, char *buf, int size)
{
    // Known widths, used to find where digits spoken without a separator divide. The first that
    // fits wins.
    static const char *const wid[] = {"3840", "2560", "1920", "1600", "1440", "1366", "1280",
                                      "1080", "1024", "800",  "720",  "640",  "480",  "320"};
    int n = (int)strlen(t);
    if (n < 5 || n > 8) return 0;
    for (int k = 0; k < n; k++)
        if (t[k] < '0' || t[k] > '9') return 0;
    // Half the length is the fallback when no width fits: "12345" gives "12X345".
    int cut = n / 2;
    for (const char *w : wid) {
        int wl = (int)strlen(w);
        // The rest must be a height of 3 or 4 digits: "1024768" splits after 1024 into "1024X768",
        // where halving would cut after 102.
        if (wl < n && !strncmp(t, w, wl) && (n - wl == 3 || n - wl == 4)) {
            cut = wl;
            break;
        }
    }
    if (cut <= 1 || n - cut <= 1) return 0;
    snprintf(buf, size, "%.*sX%s", cut, t, t + cut);
    return 1;
}

// Four digits at most keep the value within 9999, and a fifth is left for the caller: "20240"
// gives 2024 and leaves "0". On -1 the pointer has not moved.
int dnum(const char **pp)
{
    const char *p = *pp;
    int v = 0, k = 0;
    while (k < 4 && p[k] >= '0' && p[k] <= '9') v = v * 10 + (p[k++] - '0');
    if (k == 0) return -1;
    *pp = p + k;
    return v;
}

// ---- dates ------------------------------------------------------------------------
// days since 1970-01-01 of a civil date, and back (proleptic Gregorian)
static long days_from_civil(int y, int m, int d)
{
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    // An era is 400 years or 146097 days. The correction for negative years makes the division
    // round down instead of towards zero.
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    // March is month 0, and each five months from there hold 153 days, which gives the day of the
    // year without a table.
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01. That date has era 4 and doe
    // 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

long af_days_from_civil(int y, int m, int d) { return days_from_civil(y, m, d); }
void af_civil_from_days(long z, int *y, int *m, int *d);

static void civil_from_days(long z, int *y, int *m, int *d)
{
    z += 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365, so the last day of a leap year does not
    // spill into the next. For z = 59, doe is 135139, yoe 370 and doy 0, which comes out as
    // 1970-3-1.
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    *d = int(doy - (153 * mp + 2) / 5 + 1);
    *m = int(mp < 10 ? mp + 3 : mp - 9);
    *y = int(yoe + era * 400 + (*m <= 2));
}

void af_civil_from_days(long z, int *y, int *m, int *d) { civil_from_days(z, y, m, d); }

// Makes the same choice as af_now but from the run itself, so it does not depend on a fill being
// in progress.
void af_today(const AfRun &run, VxTime *t)
{
    if (run.today)
        *t = *run.today;
    else
        vxs_local_time(t);
}

// the run's today while a fill runs, else the clock
static const VxTime *s_today;
// df_rel and df_abs have no parameter for today and get it through here. df_on and af_dates set
// s_today around their calls; a direct call outside them uses the clock.
static void af_now(VxTime *t)
{
    if (s_today)
        *t = *s_today;
    else
        vxs_local_time(t);
}

int df_on(const char *t, const VxTime *today, char *buf, int size)
{
    // The earlier value is put back instead of null, so a call made during a fill does not take
    // away that fill's today.
    const VxTime *before = s_today;
    s_today = today;
    int used = df_rel(t, buf, size);
    if (!used) used = df_abs(t, buf, size);
    s_today = before;
    return used;
}

// Only a word at the very start of t counts. The result is its length in GBK bytes, 6 for 大后天 and
// 4 for the others, which the caller adds to its position.
int df_rel(const char *t, char *buf, int size)
{
    static const struct {
        const char *w;
        int dv;
    } words[] = {
        {"大后天", 3}, {"后天", 2},  {"明天", 1},  {"明日", 1},  {"今天", 0},
        {"今日", 0},   {"昨天", -1}, {"昨日", -1}, {"前天", -2},
    };
    for (const auto &w : words) {
        size_t n = strlen(w.w);
        if (strncmp(t, w.w, n) != 0) continue;
        VxTime now;
        af_now(&now);
        int y, m, d;
        // Going through day numbers carries over month and year ends: 明天 on 2024-12-31 gives
        // "2025-1-1".
        civil_from_days(days_from_civil(now.year, now.month, now.day) + w.dv, &y, &m, &d);
        snprintf(buf, size, "%d-%d-%d", y, m, d);
        return (int)n;
    }
    return 0;
}

// The mark is optional, so "5月3" and "5月3号" read alike.
static void skip_day_mark(const char **p)
{
    if (!strncmp(*p, "日", 2) || !strncmp(*p, "号", 2)) *p += 2;
}

// Reads three forms: year, month and day with separators, the same with 年 and 月, and month and day
// alone. On success it returns the bytes read, 12 for "2024年3月5日", so that the caller can go on
// behind the date.
int df_abs(const char *t, char *buf, int size)
{
    const char *p = t;
    int a = dnum(&p), y, m, d;
    if (a < 0) return 0;
    if (*p == '-' || *p == '/' || *p == '.') {
        p++;
        int b = dnum(&p);
        if (b < 0) return 0;
        if (*p != '-' && *p != '/' && *p != '.') return 0;
        p++;
        int c = dnum(&p);
        if (c < 0) return 0;
        // "24.3.5" becomes "2024-3-5".
        y = a < 100 ? a + 2000 : a;
        m = b;
        d = c;
    } else if (!strncmp(p, "年", 2)) {
        p += 2;
        // A missing month number leaves b at -1, which the range check at the end turns away.
        int b = dnum(&p);
        if (strncmp(p, "月", 2)) return 0;
        p += 2;
        int c = dnum(&p);
        if (c < 0) return 0;
        skip_day_mark(&p);
        y = a; // a two-digit year stays as said
        m = b;
        d = c;
    } else if (!strncmp(p, "月", 2)) {
        p += 2;
        int b = dnum(&p);
        if (b < 0) return 0;
        skip_day_mark(&p);
        // No year was said, so it comes from today, which is the run's date during a fill.
        VxTime now;
        af_now(&now);
        y = now.year;
        m = a;
        d = b;
    } else {
        return 0;
    }
    if (m < 1 || m > 12 || d < 1 || d > 31) return 0;
    snprintf(buf, size, "%d-%d-%d", y, m, d);
    return int(p - t);
}

// ---- writing into cells -----------------------------------------------------------
void af_write_entry(win *c, const char *text) { cell_set_value_text(c, text); }

void af_write_date(vx_hwnd main, win *c, const char *date)
{
    (void)main;
    cell_set_value_text(c, date);
    cell_set_on(c, 1);
}

// The leftmost entry of the row that is still empty, so text already entered is not overwritten.
// The caller must have checked that the row exists.
static win *number_target(int r)
{
    for (int c = 1; c < g_cols; c++) {
        win *w = g_table[r][c];
        if (w && w->style == K_E && w->text && !w->text[0]) return w;
    }
    return nullptr;
}

// The record holds its own copies of label and text, so callers may pass stack buffers. Without a
// log nothing happens.
static void af_note(const AfRun &run, win *cell, int date, const std::string &label, const char *text, const char *why)
{
    if (run.log) run.log->push_back(AfWrite{cell, date, label, text, why});
}

// Tries two readings for each labelled row: first a value whose kind matches the label, then the
// number right behind the label's mention. In a dry run the cells stay unchanged and the log is
// the only result.
void af_numbers(const AfRun &run)
{
    const char *sentence = run.sentence;
    if (!sentence || !sentence[0] || !g_table) return;
    std::vector<VKV> vals = vc_values(gbk2w(sentence));
    // Indexed by kind 1 to 7, with slot 0 unused. A kind is filled this way once for the whole
    // table; a later row of the same kind can still get a number by its label.
    bool done[8] = {};
    std::string label;
    for (int r = 0; r < g_rows; r++) {
        if (!g_table[r] || !af_row_label(r, &label)) continue;
        int k = ruleKindOf(gbk2w(label.c_str()));
        if (k >= 1 && k <= 7 && !done[k]) {
            for (const VKV &v : vals) {
                std::string t = v.kind == uint32_t(k) ? w2gbk(v.value) : std::string();
                if (t.empty()) continue;
                if (win *target = number_target(r)) {
                    if (!run.dry) cell_set_value_text(target, t.c_str());
                    af_note(run, target, 0, label, t.c_str(), "句中说了这一行的数值");
                    done[k] = true;
                    break;
                }
            }
            // The row is finished. Going on would let the label reading put a second number into
            // its next empty entry.
            if (done[k]) continue;
        }
        const char *p;
        if (!af_after_label(sentence, label.c_str(), &p)) continue;
        af_skip_conn(&p);
        // The number must follow directly; any other word after the label leaves the row alone.
        if (*p < '0' || *p > '9') continue;
        char num[64], split[80];
        // Up to 63 characters are taken, so "1.5", "50%", "8:30" and "1920x1080" stay whole. The
        // test for the end of the string is needed because strchr also finds the terminator.
        int n = 0;
        while (n < 63 && *p && strchr("0123456789.%Xx+-:", *p)) num[n++] = *p++;
        num[n] = 0;
        const char *text = num;
        // Said without a separator, "19201080" is written as "1920X1080". A number that already
        // has an X is not all digits, so the split refuses it and it is written as it stands.
        if ((strstr(label.c_str(), "分辨率") || strstr(label.c_str(), "解析度")) &&
            af_split_res(num, split, sizeof split))
            text = split;
        if (win *target = number_target(r)) {
            if (!run.dry) cell_set_value_text(target, text);
            af_note(run, target, 0, label, text, "行名后面的数");
        }
    }
}

void auto_fill_numbers() { af_numbers(AfRun{g_voiceText, nullptr, nullptr, 0}); }

void af_dates(vx_hwnd main, const AfRun &run)
{
    const char *sentence = run.sentence;
    if (!sentence || !sentence[0] || !g_table) return;
    // df_rel and df_abs read this through af_now. Nothing returns between here and the reset at
    // the end, so no later call meets a stale date.
    s_today = run.today;
    std::string label;
    for (int r = 0; r < g_rows; r++) {
        if (!g_table[r] || !af_row_label(r, &label)) continue;
        if (!gbk_find(label.c_str(), "时间") && !gbk_find(label.c_str(), "日期")) continue;
        // All dated ticks of the row in column order, including those that already hold a date,
        // which a new one replaces.
        std::vector<win *> targets;
        for (int c = 1; c < g_cols; c++)
            if (g_table[r][c] && g_table[r][c]->style == K_D) targets.push_back(g_table[r][c]);
        if (targets.empty()) continue;
        const char *p;
        if (!af_after_label(sentence, label.c_str(), &p)) continue;
        af_skip_conn(&p);
        size_t next = 0;
        // Dates said one after another go to successive ticks: "2024-3-1 2024-3-5" fills two. The
        // row ends at the first text that is no date, when the ticks run out, or after 16 dates.
        for (int round = 0; round < 16 && next < targets.size(); round++) {
            while (*p == ' ' || *p == '\t') p++;
            char date[40];
            const char *why = "句中说了哪天";
            int used = df_rel(p, date, sizeof date);
            if (!used) {
                used = df_abs(p, date, sizeof date);
                why = "句中写了日期";
            }
            if (!used) break;
            win *c = targets[next++];
            // Written whatever run.dry says, as that flag concerns the number fill alone.
            af_write_date(main, c, date);
            af_note(run, c, 1, label, date, why);
            p += used;
        }
    }
    s_today = nullptr;
}

void auto_fill_dates(vx_hwnd main) { af_dates(main, AfRun{g_voiceText, nullptr, nullptr, 0}); }
