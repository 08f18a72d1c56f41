// Number and date fill with the wider understanding. The rules' own fill
// decides first; these add what it leaves empty: numbers said with a
// multiplier, money or a percentage, entries labelled by the text just left
// of them, dates as weekdays, month ends and spoken month-days, and the
// dated ticks of any row the sentence names.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "autofill.h"
#include "../voice/vc_text.h"
#include "../voice/vc_wide.h"
#include "../voice/vc_words.h"

namespace {

bool isLabelCell(const win *w)
{
    return w && w->text && w->text[0] && !is_on_off(w) && w->style != K_E && w->style != K_D;
}

// the forms of a label as said, without the marks a form puts around it
std::vector<std::u16string> formsOf(const std::string &gbk)
{
    std::u16string t;
    for (char16_t c : gbk2w(gbk.c_str()))
        if (!isSpace(c) && !isPunct(c) && c != u'★' && c != u'※' && c != u'☆') t += c;
    return vw_label_forms(t);
}

// the sentence position just after the first mention of one of the forms,
// longest form first; npos when none is said
size_t afterMention(const std::u16string &s, const std::vector<std::u16string> &forms)
{
    size_t best = std::u16string::npos, bestLen = 0;
    for (const auto &f : forms) {
        size_t p = s.find(f);
        if (p != std::u16string::npos && f.size() > bestLen) best = p + f.size(), bestLen = f.size();
    }
    return best;
}

size_t skipJoins(const std::u16string &s, size_t k)
{
    for (int round = 0; round < 4 && k < s.size(); round++) {
        if (s[k] == u':' || s[k] == u'：' || s[k] == u'=' || isSpace(s[k])) {
            k++;
            continue;
        }
        size_t n = vw_any(s, k, g_vwLeadIns);
        if (!n) n = vw_at(s, k, u"等于");
        if (!n) break;
        k += n;
    }
    return k;
}

std::string fmtDate(long days)
{
    int y, m, d;
    af_civil_from_days(days, &y, &m, &d);
    char buf[32];
    snprintf(buf, sizeof buf, "%d-%d-%d", y, m, d);
    return buf;
}

int monthDays(int y, int m)
{
    static const int n[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : n[m - 1];
}

// the month `ahead` months from today's, as year and month
void monthFrom(const VxTime &today, int ahead, int *y, int *m)
{
    int k = today.year * 12 + (today.month - 1) + ahead;
    *y = k / 12;
    *m = k % 12 + 1;
}

// Monday = 1 ... Sunday = 7 of a day count (1970-01-01 was a Thursday)
int weekdayOf(long days) { return int(((days % 7) + 7 + 3) % 7) + 1; }

const VwDays *dayOfWeekAt(const std::u16string &s, size_t k, size_t *n)
{
    for (const VwDays &d : g_vwDayOfWeek)
        if ((*n = vw_at(s, k, d.word))) return &d;
    return nullptr;
}

// A date at s[i] in any way the tables know: the rules' words and dates,
// 下周五 / 星期三 / 这周日, 月底 / 下个月初, 下个月5号, 4月1号, 四月一日, 15号.
// Returns the characters read (0: none) and the date as "%d-%d-%d".
} // namespace

size_t af_date_wide(const std::u16string &s, size_t i, const VxTime &today, std::string *out)
{
    if (i >= s.size()) return 0;
    long now = af_days_from_civil(today.year, today.month, today.day);
    // the rules' relative words and written dates, read through their GBK form
    {
        std::string g = w2gbk(s.substr(i, 24));
        char buf[40];
        int used = df_on(g.c_str(), &today, buf, sizeof buf);
        if (used) {
            *out = buf;
            return gbk2w(g.substr(0, size_t(used)).c_str()).size();
        }
    }
    size_t k = i, n;
    // weeks: 下周五, 这个星期三, 下下周一; a bare 周五 is the next one to come
    int weeks = 0;
    bool lead = false;
    for (const VwDays &w : g_vwWeekLead)
        if ((n = vw_at(s, k, w.word))) {
            weeks = w.n;
            lead = true;
            k += n;
            break;
        }
    size_t word = vw_any(s, k, g_vwWeekday);
    if (lead || word) {
        size_t d0 = k + word, dn;
        const VwDays *dow = dayOfWeekAt(s, d0, &dn);
        if (dow && (lead || word)) {
            long monday = now - (weekdayOf(now) - 1);
            long day = monday + 7L * weeks + (dow->n - 1);
            if (!lead && day < now) day += 7;
            *out = fmtDate(day);
            return d0 + dn - i;
        }
        if (lead) return 0;
    }
    // months: 下个月5号, 下个月底, 月底, 月初
    int ahead = 0;
    bool monthLead = false;
    for (const VwDays &m : g_vwMonthLead)
        if ((n = vw_at(s, k, m.word))) {
            ahead = m.n;
            monthLead = true;
            k += n;
            break;
        }
    int y, m;
    monthFrom(today, ahead, &y, &m);
    for (const VwDays &p : g_vwMonthPart) {
        // after 下个月 the 月 of 月底 is already said
        size_t pn = vw_at(s, k, p.word);
        size_t skip = 0;
        if (!pn && monthLead && k > 0 && s[k - 1] == u'月' && vw_at(s, k - 1, p.word))
            pn = vw_at(s, k - 1, p.word), skip = 1;
        if (!pn) continue;
        int d = p.n < 0 ? monthDays(y, m) : p.n;
        *out = fmtDate(af_days_from_civil(y, m, d));
        return k + pn - skip - i;
    }
    // spoken or written month and day: 4月1号, 四月一日, (下个月)5号
    size_t e;
    long a;
    if (!vw_int_at(s, k, &e, &a)) return 0;
    if (!monthLead && e < s.size() && s[e] == u'月') {
        long d;
        size_t e2;
        if (!vw_int_at(s, e + 1, &e2, &d)) return 0;
        if (e2 < s.size() && (s[e2] == u'号' || s[e2] == u'日')) e2++;
        if (a < 1 || a > 12 || d < 1 || d > monthDays(today.year, int(a))) return 0;
        *out = fmtDate(af_days_from_civil(today.year, int(a), int(d)));
        return e2 - i;
    }
    if (e < s.size() && (s[e] == u'号' || s[e] == u'日')) {
        if (a < 1 || a > monthDays(y, m)) return 0;
        *out = fmtDate(af_days_from_civil(y, m, int(a)));
        return e + 1 - i;
    }
    return 0;
}

namespace {

size_t dateAt(const std::u16string &s, size_t i, const VxTime &today, std::string *out)
{
    return af_date_wide(s, i, today, out);
}

// every date said from position k on, joined by spaces, 、 or 和
std::vector<std::string> datesFrom(const std::u16string &s, size_t k, const VxTime &today)
{
    std::vector<std::string> out;
    for (int round = 0; round < 16; round++) {
        std::string d;
        size_t n = dateAt(s, k, today, &d);
        if (!n) break;
        out.push_back(d);
        k += n;
        size_t j = vw_any(s, k, g_vwDateJoins);
        while (j) {
            k += j;
            j = vw_any(s, k, g_vwDateJoins);
        }
    }
    return out;
}

void note(const AfRun &run, win *c, int date, const std::string &label, const std::string &text, const char *why)
{
    if (run.log) run.log->push_back(AfWrite{c, date, label, text, why});
}

// the text cell nearest left of column c in row r, when it is not the row's
// own label (報价 and 送样 in 「日期: 报价 □ 送样 □」)
bool ownLabel(int r, int c, std::string *out)
{
    std::string rowLabel;
    af_row_label(r, &rowLabel);
    for (int k = c - 1; k >= 1; k--) {
        const win *w = g_table[r][k];
        if (!w) continue;
        if (w->style == K_E || w->style == K_D || is_on_off(w)) return false;
        if (isLabelCell(w)) {
            if (rowLabel == w->text) return false;
            *out = w->text;
            return true;
        }
    }
    return false;
}

// an entry takes a date only when its label speaks of one (交期, 送样日期);
// 备注 明天下午送 stays a note
bool speaksOfDates(const std::string &label)
{
    std::u16string l = gbk2w(label.c_str());
    for (const char16_t *w : g_vwDateLabels)
        if (l.find(w) != std::u16string::npos) return true;
    return false;
}

bool inList(const std::vector<std::u16string> &l, const std::u16string &t)
{
    for (const auto &x : l)
        if (x == t) return true;
    return false;
}

} // namespace

void af_numbers_wide(const AfRun &run)
{
    if (!run.sentence || !run.sentence[0] || !g_table) return;
    VxTime today;
    af_today(run, &today);
    std::u16string said = gbk2w(run.sentence);
    std::vector<std::u16string> widened;
    // times of day are no numbers of an entry (下午三点五十 is not 3.5)
    std::u16string spoken = vw_spoken_numbers(vw_blank_times(said, nullptr), &widened);
    for (char16_t &c : spoken)
        if (c == 0xE000) c = u'，';
    std::string spokenGbk = w2gbk(spoken);
    // what the rules would write, and what they would write on the sentence
    // with its spoken numbers as digits
    std::vector<AfWrite> rules, wide;
    af_numbers(AfRun{run.sentence, run.today, &rules, 1});
    af_numbers(AfRun{spokenGbk.c_str(), run.today, &wide, 1});
    std::vector<win *> done;
    auto isDone = [&](win *c) {
        for (win *d : done)
            if (d == c) return true;
        return false;
    };
    auto dateAfter = [&](const std::string &label, std::string *date) {
        if (!speaksOfDates(label)) return false;
        size_t k = afterMention(spoken, formsOf(label));
        if (k == std::u16string::npos) return false;
        k = skipJoins(spoken, k);
        // a date said right after the label (交期4月1号) is a date, not the number 4
        return dateAt(spoken, k, today, date) > 0;
    };
    for (const AfWrite &r : rules) {
        const AfWrite *w = nullptr;
        for (const AfWrite &x : wide)
            if (x.cell == r.cell) w = &x;
        std::string date;
        if (dateAfter(r.label, &date)) {
            af_write_entry(r.cell, date.c_str());
            note(run, r.cell, 0, r.label, date, "行名后面说了日期");
        } else if (w && w->text != r.text && inList(widened, gbk2w(w->text.c_str()))) {
            af_write_entry(r.cell, w->text.c_str());
            note(run, r.cell, 0, r.label, w->text, "保留了说的倍数或钱数");
        } else {
            af_write_entry(r.cell, r.text.c_str());
            note(run, r.cell, 0, r.label, r.text, r.why.c_str());
        }
        done.push_back(r.cell);
    }
    for (const AfWrite &w : wide) {
        if (isDone(w.cell)) continue;
        std::string date;
        if (dateAfter(w.label, &date)) {
            af_write_entry(w.cell, date.c_str());
            note(run, w.cell, 0, w.label, date, "行名后面说了日期");
        } else {
            bool wid = inList(widened, gbk2w(w.text.c_str()));
            af_write_entry(w.cell, w.text.c_str());
            note(run, w.cell, 0, w.label, w.text, wid ? "说的数带倍数、钱数或百分之" : "说的数读成了数字");
        }
        done.push_back(w.cell);
    }
    // entries the rules do not reach: labelled by the text just left of them,
    // or by a part of the row label (型号/尺寸 said as 尺寸)
    for (int r = 0; r < g_rows; r++) {
        if (!g_table[r]) continue;
        std::string rowLabel;
        bool hasRowLabel = af_row_label(r, &rowLabel);
        bool firstEntry = true;
        for (int c = 1; c < g_cols; c++) {
            win *e = g_table[r][c];
            if (!e || e->style != K_E) continue;
            bool first = firstEntry;
            firstEntry = false;
            if (isDone(e) || !e->text || e->text[0]) continue;
            std::string label;
            if (!ownLabel(r, c, &label)) {
                if (!first || !hasRowLabel) continue;
                label = rowLabel;
            }
            size_t k = afterMention(spoken, formsOf(label));
            if (k == std::u16string::npos) continue;
            k = skipJoins(spoken, k);
            std::string date;
            if (speaksOfDates(label) && dateAt(spoken, k, today, &date)) {
                af_write_entry(e, date.c_str());
                note(run, e, 0, label, date, "行名后面说了日期");
                done.push_back(e);
                continue;
            }
            // a range as the rules shape it: -40~85
            std::u16string from = spoken.substr(k, 64), s0, s1, st;
            vc_norm(from, &s0, &s1, &st);
            std::vector<VKV> vals = vc_values_wide(s1);
            if (!vals.empty() && vals[0].kind == 5 && !s1.empty() && (isAsciiDigit(s1[0]) || s1[0] == u'-')) {
                std::string range = w2gbk(vals[0].value);
                af_write_entry(e, range.c_str());
                note(run, e, 0, label, range, "行名后面说了一个范围");
                done.push_back(e);
                continue;
            }
            size_t n = 0;
            std::string num;
            while (k + n < spoken.size() && n < 63 && spoken[k + n] < 128 &&
                   strchr("0123456789.%Xx+-:", char(spoken[k + n])) && spoken[k + n])
                num += char(spoken[k + n++]);
            bool digit = !num.empty() && num[0] >= '0' && num[0] <= '9';
            bool negative = num.size() > 1 && num[0] == '-' && num[1] >= '0' && num[1] <= '9';
            if (!digit && !negative) continue;
            af_write_entry(e, num.c_str());
            note(run, e, 0, label, num, "紧跟在行名后面的数");
            done.push_back(e);
        }
    }
}

void af_dates_wide(vx_hwnd main, const AfRun &run)
{
    if (!run.sentence || !run.sentence[0] || !g_table) return;
    std::vector<AfWrite> rules;
    af_dates(main, AfRun{run.sentence, run.today, &rules, 0});
    for (const AfWrite &w : rules)
        if (run.log) run.log->push_back(w);
    VxTime today;
    af_today(run, &today);
    std::u16string said = gbk2w(run.sentence);
    for (int r = 0; r < g_rows; r++) {
        if (!g_table[r]) continue;
        std::vector<win *> targets;
        for (int c = 1; c < g_cols; c++)
            if (g_table[r][c] && g_table[r][c]->style == K_D) targets.push_back(g_table[r][c]);
        if (targets.empty()) continue;
        // a dated tick with a label of its own: 「送样 下周五」
        for (int c = 1; c < g_cols; c++) {
            win *d = g_table[r][c];
            std::string label;
            if (!d || d->style != K_D || (d->text && d->text[0]) || !ownLabel(r, c, &label)) continue;
            size_t k = afterMention(said, formsOf(label));
            if (k == std::u16string::npos) continue;
            std::vector<std::string> dates = datesFrom(said, skipJoins(said, k), today);
            if (dates.empty()) continue;
            af_write_date(main, d, dates[0].c_str());
            note(run, d, 1, label, dates[0], "这一格的名字后面说了日期");
        }
        // the row label and every date said after it, for the ticks still empty
        std::string rowLabel;
        if (!af_row_label(r, &rowLabel)) continue;
        size_t k = afterMention(said, formsOf(rowLabel));
        if (k == std::u16string::npos) continue;
        std::vector<std::string> dates = datesFrom(said, skipJoins(said, k), today);
        size_t next = 0;
        for (size_t t = 0; t < targets.size() && next < dates.size(); t++) {
            win *d = targets[t];
            if (d->text && d->text[0]) {
                next++; // the rules wrote this one from the same list
                continue;
            }
            af_write_date(main, d, dates[next].c_str());
            note(run, d, 1, rowLabel, dates[next], "行名后面说了日期");
            next++;
        }
    }
}
