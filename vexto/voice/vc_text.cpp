// Chinese text primitives: conversions, pinyin, character classes, numerals.
#include "vc_text.h"
#include <cstring>
#include <mutex>
#include "../seam.h"
#include "../base/gbk.h"

// Supplies the character-level groundwork for matching spoken Chinese: conversion between GBK and
// UTF-16, likeness by sound, stripping of marks, and numerals. The pinyin tables are built once,
// on the first lookup through pyOf, and then only read; chSame compares two characters through
// them. The numeral functions rest on cnVal: cnInt turns a run into a number, and vc_num applies
// it across a sentence where the surroundings show that a quantity is meant. vc_cmp brings texts
// into one form for comparison.
std::vector<std::string> *g_pySyl;
// Null until vc_init has run, so code that reads the table directly must call that first, as pyOf
// does.
std::map<char16_t, std::string> *g_pyMap;

// a bad byte or a character GBK lacks costs only itself (one stand-in)
std::u16string gbk2w(const char *gbk) { return gbk ? gbk_to_wide(gbk, strlen(gbk)) : std::u16string(); }

std::string w2gbk(const std::u16string &w) { return wide_to_gbk(w); }

// ---- pinyin -------------------------------------------------------------------
static std::once_flag s_pyOnce;

// Splits the comma-separated syllable list, then maps each character to its syllable by index. An
// index beyond the list is skipped, which leaves that character without pinyin. The globals are
// set only after both tables are filled.
static void vc_build()
{
    auto *syl = new std::vector<std::string>();
    auto *map = new std::map<char16_t, std::string>();
    const char *p = VPY_SYL;
    for (;;) {
        const char *comma = strchr(p, ',');
        syl->push_back(comma ? std::string(p, comma) : std::string(p));
        if (!comma) break;
        p = comma + 1;
    }
    for (int j = 0; j < VPY_COUNT; j++)
        if (VPY_SID[j] < syl->size()) (*map)[VPY_WCH[j]] = (*syl)[VPY_SID[j]];
    g_pySyl = syl;
    g_pyMap = map;
}

// Threads that arrive during the build wait for it to finish; later calls return at once.
void vc_init() { std::call_once(s_pyOnce, vc_build); }

// An unknown character gives the shared empty string, never null. The returned reference stays
// usable because the map is not changed after the build.
const std::string &pyOf(char16_t c)
{
    static const std::string none;
    vc_init();
    auto it = g_pyMap->find(c);
    return it == g_pyMap->end() ? none : it->second;
}

static bool startsRetroflex(const std::string &s)
{
    return s.size() >= 2 && (s[0] == 'z' || s[0] == 'c' || s[0] == 's') && s[1] == 'h';
}

static bool endsNasal(const std::string &s)
{
    return s.size() >= 2 && s[s.size() - 2] == 'n' && s[s.size() - 1] == 'g';
}

// Likeness of two characters: 1.0 when identical, 0.85 for equal pinyin, 0.7 for the near sounds
// below, otherwise 0. A character without pinyin can match only itself. levRange uses one minus
// this value as the price of a substitution.
double chSame(char16_t a, char16_t b)
{
    if (a == b) return 1.0;
    const std::string &pa = pyOf(a), &pb = pyOf(b);
    if (pa.empty() || pb.empty()) return 0.0;
    if (pa == pb) return 0.85;
    // zh/ch/sh against h with the same remainder: compare without the first letter
    if (pa.compare(startsRetroflex(pa) ? 1 : 0, std::string::npos, pb, startsRetroflex(pb) ? 1 : 0,
                   std::string::npos) == 0)
        return 0.7;
    size_t la = endsNasal(pa) ? pa.size() - 2 : pa.size();
    size_t lb = endsNasal(pb) ? pb.size() - 2 : pb.size();
    if (la == lb && pa.compare(0, la, pb, 0, lb) == 0) return 0.7;
    return 0.0;
}

// ---- character classes ---------------------------------------------------------
bool isSpace(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ' || c == 0x3000; }

// The dot and the colon belong here, so stripAll turns 12.1 into 121 and 1000:1 into 10001. Code
// that needs them must act before stripping, as vw_keep_apart does for the decimal point. Minus
// and ~ are not included and survive.
bool isPunct(char16_t c)
{
    switch (c) {
    case u'!':
    case u',':
    case u'.':
    case u':':
    case u';':
    case u'?':
    case 0xFF01:
    case 0xFF0C:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
    case 0x3000:
    case 0x3001:
    case 0x3002: return true;
    default: return false;
    }
}

std::u16string stripAll(const std::u16string &s)
{
    std::u16string out;
    for (char16_t c : s)
        if (!isSpace(c) && !isPunct(c)) out += c;
    return out;
}

// Milder than stripAll: punctuation stays, and brackets go while their contents remain, so
// "黑色(哑光)" becomes "黑色哑光".
std::u16string stripOpt(const std::u16string &s)
{
    std::u16string out;
    // U+FFFD stands in for a damaged byte of the form: nobody says it
    for (char16_t c : s)
        if (c != u' ' && c != u'(' && c != u')' && c != u'（' && c != u'）' && c != u'\xFFFD') out += c;
    return out;
}

// ---- numerals ------------------------------------------------------------------
int cnVal(char16_t c)
{
    // Zero is a valid value, so "no numeral" has to be -1 and callers test for >= 0. 十, 百 and 千
    // return their weight; larger units such as 万 are not numerals here.
    switch (c) {
    case u'〇':
    case u'零': return 0;
    case u'一': return 1;
    case u'二':
    case u'两': return 2;
    case u'三': return 3;
    case u'四': return 4;
    case u'五': return 5;
    case u'六': return 6;
    case u'七': return 7;
    case u'八': return 8;
    case u'九': return 9;
    case u'十': return 10;
    case u'百': return 100;
    case u'千': return 1000;
    default: return -1;
    }
}

// Shuts out 十, 百 and 千, whose weights would otherwise pass for digits.
int cnDigit(char16_t c)
{
    int v = cnVal(c);
    return v >= 0 && v <= 9 ? v : -1;
}

bool isCnNum(char16_t c) { return cnVal(c) >= 0; }

static bool hasCnUnit(const std::u16string &s)
{
    for (char16_t c : s)
        if (c == u'十' || c == u'百' || c == u'千') return true;
    return false;
}

// Reads a run in one of two ways. With 十, 百 or 千 in it, digits are multiplied by the unit behind
// them and summed; without one, the digits are simply strung together, so 一九二零 is 1920. An empty
// run gives 0.
int64_t cnInt(const std::u16string &s)
{
    if (hasCnUnit(s)) {
        int64_t sum = 0, pending = 0, lastUnit = 0;
        bool zero = false; // a 零 after the last unit: 一百零五 is 105, not 150
        for (char16_t c : s) {
            int v = cnVal(c);
            if (v >= 0 && v <= 9) {
                pending = v;
                if (v == 0) zero = true;
            } else if (v >= 10) {
                // A unit without a digit in front counts once: 十五 is 10 + 5.
                sum += v * (pending ? pending : 1);
                pending = 0;
                lastUnit = v;
                zero = false;
            }
        }
        // 一百五 = 150, 三千五 = 3500: a trailing digit counts one unit below the last
        if (sum > 0 && lastUnit > 10 && pending > 0 && !zero) return sum + lastUnit / 10 * pending;
        // Reached by 二十五, where the last unit is 10 and the 5 counts as ones, and by 一百零五, where
        // the zero flag blocks the shortcut above.
        return sum + pending;
    }
    int64_t v = 0;
    for (char16_t c : s) {
        int d = cnDigit(c);
        // Tested before the multiplication, so v stays near 10^12 at most; the digits left over
        // are ignored.
        if (v > INT64_C(100000000000)) break; // keeps an absurdly long run from overflowing
        v = v * 10 + (d < 0 ? 0 : d);
    }
    return v;
}

// Characters behind a numeral run that mark it as a quantity. The 18 is the length of the set and
// must change with it. The test for 0 covers a run at the end of the text.
bool unitAfter(char16_t c)
{
    static const char16_t set[] = u"寸吋度℃伏VvKk尼特乘×比到至~:";
    return c && std::char_traits<char16_t>::find(set, 18, c) != nullptr;
}

// Only connecting signs count in front of a run, as they announce the second half of a pair; the 7
// must match the set.
bool unitBefore(char16_t c)
{
    static const char16_t set[] = u"乘×比:到至~";
    return c && std::char_traits<char16_t>::find(set, 7, c) != nullptr;
}

static std::u16string decimal(int64_t v)
{
    std::string a = std::to_string(v);
    return std::u16string(a.begin(), a.end());
}

// a numeral-run part around 点: read as a number when it starts with a numeral
static std::u16string renderPart(const std::u16string &part)
{
    if (!part.empty() && isCnNum(part[0])) return decimal(cnInt(part));
    return part;
}

// Rewrites spoken numerals as digits in three passes, each working on the result of the one
// before. "一九二零乘一零八零" becomes "1920乘1080", which vc_values can read as a resolution.
std::u16string vc_num(const std::u16string &s)
{
    // 1. signs and full-width digits
    std::u16string a;
    for (size_t i = 0; i < s.size(); i++) {
        char16_t c = s[i];
        // Has to come before any numeral is read, or the 零 of 零下 would count as a zero: 零下二十度
        // becomes -二十度 here and -20度 in the last pass.
        if (c == u'零' && i + 1 < s.size() && s[i + 1] == u'下') {
            a += u'-';
            i++;
        } else if (c == u'负') {
            a += u'-';
        } else if (c >= 0xFF10 && c <= 0xFF19) {
            a += char16_t(u'0' + (c - 0xFF10));
        } else {
            a += c;
        }
    }
    // 2. decimal points spoken as 点
    for (size_t i = 1; i + 1 < a.size(); i++) {
        if (a[i] != u'点') continue;
        char16_t prev = a[i - 1];
        if (!isCnNum(prev) && !isAsciiDigit(prev)) continue;
        // Walks back over Chinese numerals only. With ASCII digits in front just the last one is
        // taken and copied back unchanged, so 15点六 still gives 15.6.
        size_t l = i - 1;
        while (l > 0 && isCnNum(a[l - 1])) l--;
        size_t r = i + 1;
        while (r < a.size() && (isCnNum(a[r]) || isAsciiDigit(a[r]))) r++;
        std::u16string rep = renderPart(a.substr(l, i - l)) + u'.' + renderPart(a.substr(i + 1, r - i - 1));
        a.replace(l, r - l, rep);
        i = l; // resumes at the left part (the loop steps past it)
    }
    // 3. numeral runs next to a unit, or with 十/百/千
    std::u16string out;
    for (size_t i = 0; i < a.size();) {
        if (!isCnNum(a[i])) {
            out += a[i++];
            continue;
        }
        size_t e = i;
        while (e < a.size() && isCnNum(a[e])) e++;
        std::u16string run = a.substr(i, e - i);
        char16_t before = i > 0 ? a[i - 1] : 0, after = e < a.size() ? a[e] : 0;
        // Other runs stay as words, which keeps names such as 三星 intact.
        if (unitAfter(after) || unitBefore(before) || hasCnUnit(run))
            out += decimal(cnInt(run));
        else
            out += run;
        i = e;
    }
    return out;
}

// Makes a form for comparing only: multiplication signs become X, letters become capitals, and
// spaces, marks and degree signs vanish.
std::u16string vc_cmp(const std::u16string &s)
{
    std::u16string out;
    for (char16_t c : stripAll(s)) {
        if (c == 0x00D7 || c == u'x' || c == u'X' || c == u'*')
            out += u'X';
        else if (c == u'℃' || c == u'度')
            continue;
        else if (c >= u'a' && c <= u'z')
            out += char16_t(c - 32);
        else
            out += c;
    }
    return out;
}

// Checks the characters, not their order, so -20~70 and 1920X1080 both pass. Only the capital X is
// accepted, the form vc_cmp writes.
bool isPureNum(const std::u16string &s)
{
    if (s.empty()) return false;
    for (char16_t c : s)
        if (!isAsciiDigit(c) && c != u'+' && c != u'-' && c != u'.' && c != u':' && c != u'X' && c != u'~')
            return false;
    return true;
}

// Counts the basic block of Chinese characters; 〇, Latin letters and full-width marks lie outside
// it.
int cnCount(const std::u16string &s)
{
    int n = 0;
    for (char16_t c : s)
        if (c >= 0x4E00 && c <= 0x9FFF) n++;
    return n;
}
