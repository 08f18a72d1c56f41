// Measured values in a sentence and the fuzzy similarity of option words.
#include "vc_match.h"
#include <algorithm>
#include <cstdlib>
#include "vc_text.h"

// Pulls measured values out of a sentence and scores how closely an option word or a row label
// occurs in it. vc_values walks the text, reads numbers with numAt and picks the kind from the
// characters right behind them; ruleKindOf gives the kind a row label asks for, and numLikeK
// compares a value with an option once trimUnit has taken the units off both. On the fuzzy side
// vSim slides windows over the sentence, with chSame pricing the substitutions, while vPart and
// vHint look for exact pieces. No state is kept between calls.
bool numAt(const std::u16string &s, size_t *pos, std::u16string *out)
{
    size_t i = *pos, start = i;
    if (i < s.size() && s[i] == u'-') i++;
    bool digit = false;
    while (i < s.size() && (isAsciiDigit(s[i]) || s[i] == u'.')) {
        digit = digit || isAsciiDigit(s[i]);
        i++;
    }
    // A lone sign or dot is no number. Both outputs stay untouched then, so a caller can try
    // another reading from the same position.
    if (!digit) return false;
    *out = s.substr(start, i - start);
    *pos = i;
    return true;
}

// Splits 6 to 8 digits that carry no sign between width and height. A known width wins when 3 or 4
// digits remain behind it: 1366768 gives 1366X768. Only the length is checked here, so the caller
// must make sure that the text is all digits.
bool vc_resSplit(const std::u16string &t, std::u16string *out)
{
    static const char16_t *const wid[] = {u"3840", u"2560", u"1920", u"1600", u"1440", u"1366", u"1280",
                                          u"1080", u"1024", u"800",  u"720",  u"640",  u"480",  u"320"};
    if (t.size() < 6 || t.size() > 8) return false;
    for (const char16_t *w : wid) {
        std::u16string ws(w);
        size_t rest = t.size() - ws.size();
        if (t.compare(0, ws.size(), ws) == 0 && (rest == 3 || rest == 4)) {
            *out = ws + u'X' + t.substr(ws.size());
            return true;
        }
    }
    // No known width fits, so the length decides: 6 digits split 3+3, 7 or 8 split after the
    // fourth. Within the accepted lengths the function therefore always succeeds.
    size_t cut = t.size() == 6 ? 3 : 4;
    *out = t.substr(0, cut) + u'X' + t.substr(cut);
    return true;
}

static bool allDigits(const std::u16string &s)
{
    if (s.empty()) return false;
    for (char16_t c : s)
        if (!isAsciiDigit(c)) return false;
    return true;
}

static bool isBrightnessUnit(char16_t c)
{
    switch (c) {
    case u'尼':
    case u'特':
    case u'n':
    case u'N':
    case u'i':
    case u'I':
    case u't':
    case u'T':
    case u's':
    case u'S': return true;
    default: return false;
    }
}

// Scans left to right without overlaps: after a hit the scan resumes behind the consumed text. The
// order of the tests matters, since the first reading that fits takes the number.
std::vector<VKV> vc_values(const std::u16string &s, bool unitSkipOnly)
{
    std::vector<VKV> out;
    size_t n = s.size(), i = 0;
    // Gives 0 past the end, which equals no unit character, so the look-ahead below needs no
    // bounds checks.
    auto at = [&](size_t k) -> char16_t { return k < n ? s[k] : 0; };
    while (i < n) {
        // A minus counts only directly before a digit. That also guarantees that numAt succeeds
        // below, so the scan moves on with every number.
        bool starts = isAsciiDigit(s[i]) || (s[i] == u'-' && isAsciiDigit(at(i + 1)));
        if (!starts) {
            i++;
            continue;
        }
        std::u16string a, b;
        size_t end = i;
        numAt(s, &end, &a);
        char16_t c = at(end);
        if (allDigits(a) && vc_resSplit(a, &b)) {
            out.push_back({1, b});
            i = end;
            continue;
        }
        size_t q = end + 1;
        if ((c == u'X' || c == u'x' || c == 0x00D7 || c == u'*' || c == u'乘') && c && numAt(s, &q, &b)) {
            out.push_back({1, a + u'X' + b});
            i = q;
            continue;
        }
        q = end + 1;
        if ((c == u'比' || c == u':' || c == u'：') && numAt(s, &q, &b)) {
            out.push_back({3, a + u':' + b});
            i = q;
            continue;
        }
        if (c == u'尼' || c == u'n' || c == u'N') {
            out.push_back({2, a});
            size_t k = end;
            // For "300尼特对比度" the narrow skip stops before 对, so what follows is still scanned. The
            // wide skip drops everything through the next space or "，", including any numbers in
            // between.
            if (unitSkipOnly) {
                while (k < n && isBrightnessUnit(s[k])) k++;
                i = k;
            } else {
                while (k < n && s[k] != u' ' && s[k] != u'，') k++;
                i = k < n ? k + 1 : n;
            }
            continue;
        }
        char16_t c2 = at(end + 1);
        q = end + 2;
        // Only a range whose first number carries a degree sign is taken: "-20℃~70℃" gives
        // "-20~70", and the last ℃ is then passed over as ordinary text.
        if ((c == u'℃' || c == u'度') && (c2 == u'到' || c2 == u'至' || c2 == u'~' || c2 == u'-') && numAt(s, &q, &b)) {
            out.push_back({5, a + u'~' + b});
            i = q;
        } else if (c == u'寸' || c == u'吋') {
            out.push_back({6, a});
            i = end + 1;
        } else if (c == u'伏' || c == u'V' || c == u'v') {
            out.push_back({4, a});
            i = end + 1;
        } else if (c == u'K' || c == u'k') {
            out.push_back({7, a});
            i = end + 1;
        } else {
            // Without a known unit a decimal such as 15.6 is filed as kind 6, while a plain
            // integer yields nothing.
            if (a.find(u'.') != std::u16string::npos) out.push_back({6, a});
            i = end;
        }
    }
    return out;
}

// The first table word found in the label decides, so the table order is the priority; 0 means
// that no rule applies.
int ruleKindOf(const std::u16string &label)
{
    static const struct {
        const char16_t *word;
        int kind;
    } rules[] = {
        {u"分辨率", 1}, {u"亮度", 2}, {u"对比度", 3},    {u"电压", 4},
        {u"温度", 5},   {u"尺寸", 6}, {u"型号/尺寸", 6}, {u"年用量", 7},
    };
    for (const auto &r : rules)
        if (wContains(label, r.word)) return r.kind;
    return 0;
}

// Kinds 4, 6 and 7 lose one trailing unit character. Kind 5 loses its degree signs anywhere,
// because a range may carry two: "-20℃~70℃" becomes "-20~70", the shape vc_values produces. Other
// kinds pass unchanged.
std::u16string trimUnit(int kind, const std::u16string &s)
{
    if (s.empty()) return s;
    char16_t last = s.back();
    switch (kind) {
    case 4:
        if (last == u'V' || last == u'v' || last == u'伏') return s.substr(0, s.size() - 1);
        break;
    case 6:
        if (last == u'寸' || last == u'吋') return s.substr(0, s.size() - 1);
        break;
    case 7:
        if (last == u'K' || last == u'k') return s.substr(0, s.size() - 1);
        break;
    case 5: {
        std::u16string out;
        for (char16_t c : s)
            if (c != u'℃' && c != u'度') out += c;
        return out;
    }
    }
    return s;
}

bool wIsNum(const std::u16string &s)
{
    if (s.empty()) return false;
    int dots = 0;
    for (size_t k = 0; k < s.size(); k++) {
        char16_t c = s[k];
        if (isAsciiDigit(c)) continue;
        // The second dot fails this test and falls through to the refusal, so 1.2.3 is no number.
        if (c == u'.' && ++dots == 1) continue;
        if (c == u'-' && k == 0) continue;
        return false;
    }
    return true;
}

static double wToDouble(const std::u16string &s)
{
    std::string a(s.begin(), s.end()); // wIsNum texts are ASCII
    return strtod(a.c_str(), nullptr);
}

// Equal as numbers or equal as text: for kind 4, "12" matches "12.0V" by value. Ranges, ratios and
// resolutions are not plain numbers and go through vc_cmp, where "1920x1080" equals "1920×1080".
bool numLikeK(int kind, const std::u16string &value, const std::u16string &opt)
{
    std::u16string v = trimUnit(kind, value), o = trimUnit(kind, opt);
    if (wIsNum(v) && wIsNum(o) && wToDouble(v) == wToDouble(o)) return true;
    return vc_cmp(v) == vc_cmp(o);
}

// weighted edit distance over raw ranges, so that vSim needs no window copies
static double levRange(const char16_t *a, size_t na, const char16_t *b, size_t nb)
{
    if (na == 0) return double(nb);
    if (nb == 0) return double(na);
    // Two rows are enough, since a cell needs only its left, upper and upper-left neighbours;
    // after the swap prev holds the finished row.
    std::vector<double> prev(nb + 1), cur(nb + 1);
    for (size_t j = 0; j <= nb; j++) prev[j] = double(j);
    for (size_t i = 1; i <= na; i++) {
        cur[0] = double(i);
        for (size_t j = 1; j <= nb; j++) {
            // Replacing a character by one of the same pinyin costs 0.15 instead of 1, so a
            // homophone from speech input hardly counts as an error.
            double sub = prev[j - 1] + (1.0 - chSame(a[i - 1], b[j - 1]));
            cur[j] = std::min({prev[j] + 1.0, cur[j - 1] + 1.0, sub});
        }
        std::swap(prev, cur);
    }
    return prev[nb];
}

double vLev(const std::u16string &a, const std::u16string &b)
{
    return levRange(a.data(), a.size(), b.data(), b.size());
}

// Best similarity of option o to any stretch of sentence s, from 0 to 1. One homophone in a
// four-character option costs 0.15 and gives 1 - 0.15 / 4 = 0.9625.
double vSim(const std::u16string &o, const std::u16string &s)
{
    size_t n = o.size();
    if (n == 0 || s.size() + 2 < n) return 0.0;
    // The allowed distance grows with the option's length, so that short words cannot match almost
    // anything.
    double limit = n <= 3 ? 1.4 : n <= 5 ? 2.4 : 3.4;
    double best = 99.0;
    size_t bestLen = 0;
    // Windows may be up to two characters shorter or longer than the option, but never under two.
    // Taking the maximum before subtracting also keeps the unsigned length from wrapping for a
    // one-character option.
    for (size_t L = std::max<size_t>(n, 4) - 2; L <= n + 2; L++) {
        for (size_t p = 0; p + L <= s.size(); p++) {
            // The first or the last character must match exactly, which spares most windows the
            // costly distance.
            if (s[p] != o[0] && s[p + L - 1] != o[n - 1]) continue;
            double d = levRange(o.data(), n, s.data() + p, L);
            if (d < best) {
                best = d;
                bestLen = L;
                if (d <= 0.0001) return 1.0;
            }
        }
    }
    if (bestLen == 0 || best > limit || (n > 2 && bestLen <= 2)) return 0.0;
    return 1.0 - best / double(std::max(n, bestLen));
}

// Looks for the longest beginning or end of the option, at least 3 characters long but not the
// whole word. Three of four characters score 0.6 + 0.28 * 3 / 4 = 0.81; the result stays below
// 0.88.
double vPart(const std::u16string &o, const std::u16string &s)
{
    size_t n = o.size();
    if (n <= 3) return 0.0;
    for (size_t p = n - 1; p >= 3; p--)
        if (wContains(s, o.substr(0, p)) || wContains(s, o.substr(n - p))) return 0.6 + 0.28 * double(p) / double(n);
    return 0.0;
}

// Tells whether the sentence mentions the row label: whole, as one of its parts between slashes or
// 、, or without a common suffix. Each form needs two characters, as a single one would turn up by
// chance.
bool vHint(const std::u16string &label, const std::u16string &s)
{
    std::u16string t = label;
    size_t a = t.find(u'（'), b = t.find(u'）');
    if (a != std::u16string::npos && b != std::u16string::npos && b > a) t.erase(a, b - a + 1);
    if (t.size() >= 2 && wContains(s, t)) return true;
    size_t start = 0;
    // Runs one step past the end so that the last piece is closed like the others.
    for (size_t k = 0; k <= t.size(); k++) {
        if (k < t.size() && t[k] != u'/' && t[k] != u'／' && t[k] != u'、') continue;
        std::u16string piece;
        for (size_t m = start; m < k; m++)
            if (!isSpace(t[m])) piece += t[m];
        if (piece.size() >= 2 && wContains(s, piece)) return true;
        start = k + 1;
    }
    static const char16_t *const suffixes[] = {u"目标", u"范围", u"要求", u"等级", u"类型",
                                               u"方式", u"编号", u"名称", u"时间", u"日期"};
    // "亮度要求" is also found through "亮度"; the size test keeps at least two characters in front of
    // the suffix.
    for (const char16_t *suf : suffixes) {
        std::u16string x(suf);
        if (t.size() >= x.size() + 2 && t.compare(t.size() - x.size(), x.size(), x) == 0 &&
            wContains(s, t.substr(0, t.size() - x.size())))
            return true;
    }
    return false;
}
