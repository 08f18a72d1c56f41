// Spoken numbers and the shaping of a sentence for the wider understanding:
// numbers as people say them, times of day blanked out, numbers kept apart,
// and the forms of a row label a speaker uses.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "vc_text.h"
#include "vc_wide.h"
#include "vc_words.h"

// ---- spoken numbers ---------------------------------------------------------------

static bool isNumeral(char16_t c) { return isCnNum(c) || c == u'两'; }

static int digitAt(const std::u16string &s, size_t i)
{
    if (i >= s.size()) return -1;
    if (isAsciiDigit(s[i])) return s[i] - u'0';
    if (s[i] >= 0xFF10 && s[i] <= 0xFF19) return s[i] - 0xFF10;
    return cnDigit(s[i]);
}

std::u16string vw_fmt_num(double v)
{
    char buf[64];
    if (std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 1e15) {
        snprintf(buf, sizeof buf, "%lld", (long long)std::llround(v));
    } else {
        snprintf(buf, sizeof buf, "%.4f", v);
        size_t n = strlen(buf);
        while (n > 0 && buf[n - 1] == '0') buf[--n] = 0;
        if (n > 0 && buf[n - 1] == '.') buf[--n] = 0;
    }
    std::u16string out;
    for (const char *p = buf; *p; p++) out += char16_t(*p);
    return out;
}

// numbers beyond this are no quantity anyone says; they stay as typed
static const double kBigNumber = 1e12;

static bool unitAtPos(const std::u16string &s, size_t i)
{
    for (const VwUnit &u : g_vwUnits)
        if (vw_at(s, i, u.word)) return true;
    return false;
}

// a plain number at i: ASCII (or full-width) digits with a decimal point, or
// a run of numerals (with 点 as the decimal point); a lone numeral counts only
// when `lone` allows it
static bool readBase(const std::u16string &s, size_t i, bool lone, size_t *end, double *v, bool *ascii)
{
    size_t k = i;
    if (isAsciiDigit(s[i]) || (s[i] >= 0xFF10 && s[i] <= 0xFF19)) {
        std::string t;
        while (k < s.size() && digitAt(s, k) >= 0 && !isNumeral(s[k])) t += char('0' + digitAt(s, k++));
        if (k + 1 < s.size() && s[k] == u'.' && isAsciiDigit(s[k + 1])) {
            t += '.';
            k++;
            while (k < s.size() && isAsciiDigit(s[k])) t += char(s[k++]);
        }
        *end = k;
        *v = atof(t.c_str());
        *ascii = true;
        return true;
    }
    if (!isNumeral(s[i])) return false;
    while (k < s.size() && isNumeral(s[k])) k++;
    std::u16string run = s.substr(i, k - i);
    for (char16_t &c : run)
        if (c == u'两') c = u'二';
    bool onlyUnits = true;
    for (char16_t c : run)
        if (cnDigit(c) >= 0) onlyUnits = false;
    if (onlyUnits && run != u"十") return false; // 千瓦, 百分
    double val = double(cnInt(run));
    if (k + 1 < s.size() && s[k] == u'点' && digitAt(s, k + 1) >= 0) {
        size_t r = k + 1;
        std::string frac;
        while (r < s.size() && digitAt(s, r) >= 0 && cnVal(s[r]) < 10) frac += char('0' + digitAt(s, r++));
        val = atof((std::to_string((long long)val) + "." + frac).c_str());
        k = r;
    } else if (run.size() == 1 && !lone) {
        return false;
    }
    *end = k;
    *v = val;
    *ascii = false;
    return true;
}

bool vw_int_at(const std::u16string &s, size_t i, size_t *end, long *v)
{
    if (i >= s.size()) return false;
    double d;
    bool ascii;
    size_t e;
    if (!readBase(s, i, true, &e, &d, &ascii)) return false;
    for (size_t k = i; k < e; k++)
        if (s[k] == u'.' || s[k] == u'点') return false;
    if (d > kBigNumber) return false;
    *end = e;
    *v = long(d);
    return true;
}

bool vw_number(const std::u16string &s, size_t i, VwNumber *out)
{
    *out = VwNumber{};
    out->start = i;
    size_t k = i;
    bool percent = false;
    if (size_t n = vw_any(s, k, g_vwPercent)) {
        percent = true;
        k += n;
    }
    double sign = 1;
    if (k + 1 < s.size() && s[k] == u'零' && s[k + 1] == u'下') {
        sign = -1;
        k += 2;
    } else if (k < s.size() && (s[k] == u'负' || s[k] == u'-') && k + 1 < s.size() && digitAt(s, k + 1) >= 0) {
        sign = -1;
        k++;
    }
    if (k >= s.size()) return false;
    // a lone numeral is a number only with a multiplier, money or percent
    // word around it (三星, 一汽 stay words)
    size_t end;
    double v;
    bool ascii;
    if (!readBase(s, k, true, &end, &v, &ascii)) return false;
    bool loneNumeral = !ascii && end - k == 1;
    k = end;
    for (bool more = true; more && k < s.size();) {
        more = false;
        if (unitAtPos(s, k) && !(vw_at(s, k, u"千") && !ascii)) break;
        for (const VwMult &m : g_vwMults) {
            size_t n = vw_at(s, k, m.word);
            if (!n) continue;
            // a numeral run already holds its 千 and 百
            if (!ascii && (m.factor == 1000 || m.factor == 100) && !(m.word[0] == u'K')) continue;
            v *= double(m.factor);
            k += n;
            out->multiplied = 1;
            // the colloquial tail: 两万五 is 25000, 3千5 is 3500
            int d = digitAt(s, k);
            if (d >= 0 && m.factor >= 1000 && digitAt(s, k + 1) < 0 && !unitAtPos(s, k + 1) &&
                !(k + 1 < s.size() && s[k + 1] == u'点')) {
                v += d * double(m.factor) / 10;
                k++;
            } else {
                more = true;
            }
            break;
        }
    }
    if (!out->multiplied) {
        for (const VwMoney &m : g_vwMoney) {
            size_t n = vw_at(s, k, m.word);
            if (!n) continue;
            k += n;
            out->money = 1;
            if (m.tenths == 1) {
                v /= 10;
                break;
            }
            // 三块五, 三块五毛, 三块二毛五
            int d = digitAt(s, k);
            if (d >= 0) {
                v += d / 10.0;
                k++;
                for (const VwMoney &t : g_vwMoney)
                    if (t.tenths == 1 && vw_at(s, k, t.word)) {
                        k += vw_at(s, k, t.word);
                        int c = digitAt(s, k);
                        if (c >= 0) {
                            v += c / 100.0;
                            k++;
                            if (k < s.size() && s[k] == u'分') k++;
                        }
                        break;
                    }
            }
            break;
        }
    }
    if (loneNumeral && !out->multiplied && !out->money && !percent) return false;
    if (v > kBigNumber) return false;
    out->end = k;
    out->value = sign * v;
    out->text = vw_fmt_num(sign * v) + (percent ? u"%" : u"");
    out->percent = percent;
    out->spoken = !ascii;
    return true;
}

std::u16string vw_spoken_numbers(const std::u16string &s, std::vector<std::u16string> *widened)
{
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        VwNumber n;
        bool startHere = i == 0 || !(isAsciiDigit(s[i - 1]) || isNumeral(s[i - 1]));
        if (startHere && vw_number(s, i, &n) && (n.multiplied || n.money || n.percent || n.spoken)) {
            out += n.text;
            if (widened && (n.multiplied || n.money || n.percent)) widened->push_back(n.text);
            i = n.end;
            continue;
        }
        out += s[i++];
    }
    return out;
}

// ---- normalising for the option fill ----------------------------------------------

// 一九二零 said digit by digit; the rules turn such a run into digits only
// next to a unit
std::u16string vw_digit_runs(const std::u16string &s)
{
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        if (cnDigit(s[i]) < 0 || !isCnNum(s[i])) {
            out += s[i++];
            continue;
        }
        size_t e = i;
        bool plain = true;
        while (e < s.size() && isCnNum(s[e])) {
            if (cnVal(s[e]) >= 10) plain = false;
            e++;
        }
        bool unitNext = e < s.size() && unitAtPos(s, e);
        if (plain && (e - i >= 3 || unitNext)) {
            for (size_t k = i; k < e; k++) out += char16_t(u'0' + cnDigit(s[k]));
        } else {
            out += s.substr(i, e - i);
        }
        i = e;
    }
    return out;
}

// times of day are never values: 下午三点, 三点钟, 三点半
std::u16string vw_blank_times(const std::u16string &s, int *changed)
{
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        size_t k = i, lead = vw_any(s, i, g_vwTimeLeads);
        k += lead;
        size_t e = k;
        while (e < s.size() && (isNumeral(s[e]) || isAsciiDigit(s[e]))) e++;
        bool time = false;
        if (e > k && e < s.size()) {
            if (size_t t = vw_any(s, e, g_vwTimeTails)) {
                e += t;
                time = true;
            } else if (lead && s[e] == u'点') {
                e++;
                time = true;
            }
        }
        if (time && (lead || k == i)) {
            // minutes after the hour: 三点二十分, 3点15
            size_t m = e;
            while (m < s.size() && (isNumeral(s[m]) || isAsciiDigit(s[m]))) m++;
            if (m > e && m < s.size() && s[m] == u'分') e = m + 1;
            out += VW_BLANK;
            if (changed) *changed = 1;
            i = e;
            continue;
        }
        if (lead) {
            out += s.substr(i, lead);
            i += lead;
            continue;
        }
        out += s[i++];
    }
    return out;
}

// the sentence without spaces and marks, as the rules strip it, but with a
// blank between two numbers that only a space or a mark kept apart (the
// stripping would join them into one)
std::u16string vw_keep_apart(const std::u16string &s)
{
    auto numeric = [](char16_t c) { return isAsciiDigit(c) || isNumeral(c) || (c >= 0xFF10 && c <= 0xFF19); };
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        if (!isSpace(s[i]) && !isPunct(s[i])) {
            out += s[i++];
            continue;
        }
        size_t e = i;
        while (e < s.size() && (isSpace(s[e]) || isPunct(s[e]))) e++;
        // a typed decimal point stays (12.8); any other run of spaces and marks goes
        bool between = !out.empty() && numeric(out.back()) && e < s.size() && numeric(s[e]);
        bool decimal = between && e == i + 1 && s[i] == u'.' && isAsciiDigit(out.back()) && isAsciiDigit(s[e]);
        if (decimal)
            out += u'.';
        else if (between)
            out += VW_BLANK;
        i = e;
    }
    return out;
}

void vc_norm_wide(const std::u16string &sentence, std::u16string *s0, std::u16string *s1, std::u16string *s)
{
    vc_norm(vw_digit_runs(vw_blank_times(vw_keep_apart(sentence), nullptr)), s0, s1, s);
    // a blanked span shows as one low line (the private mark has no GBK form)
    for (std::u16string *t : {s0, s1, s})
        for (char16_t &c : *t)
            if (c == VW_BLANK) c = u'＿';
}

// ---- the label forms a speaker uses ----------------------------------------------

std::vector<std::u16string> vw_label_forms(const std::u16string &label)
{
    std::vector<std::u16string> out;
    auto add = [&](std::u16string f) {
        std::u16string g;
        for (char16_t c : f)
            if (!isSpace(c) && !isPunct(c)) g += c;
        if (g.size() < 2) return;
        for (const auto &x : out)
            if (x == g) return;
        out.push_back(g);
    };
    std::u16string t;
    for (char16_t c : label)
        if (c != u':' && c != u'：') t += c;
    for (const char16_t *br : {u"（）", u"()"}) {
        size_t a = t.find(br[0]), b = t.find(br[1]);
        if (a != std::u16string::npos && b != std::u16string::npos && b > a) t.erase(a, b - a + 1);
    }
    add(t);
    size_t start = 0;
    for (size_t k = 0; k <= t.size(); k++) {
        if (k < t.size() && t[k] != u'/' && t[k] != u'／' && t[k] != u'、') continue;
        add(t.substr(start, k - start));
        start = k + 1;
    }
    static const char16_t *const suffixes[] = {u"目标", u"范围", u"要求", u"等级", u"类型",
                                               u"方式", u"编号", u"名称", u"时间", u"日期"};
    for (const char16_t *suf : suffixes) {
        std::u16string x(suf);
        if (t.size() >= x.size() + 2 && t.compare(t.size() - x.size(), x.size(), x) == 0)
            add(t.substr(0, t.size() - x.size()));
    }
    return out;
}
