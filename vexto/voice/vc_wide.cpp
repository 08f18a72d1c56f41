// The wider understanding of a sentence for the option fill: measured values
// with their place in the sentence and the widening passes. The written
// rules run first, on the sentence with its times of day and negated
// mentions blanked out; the widenings below then only fill groups the rules
// left unticked, or replace a pick that only sounded alike.
#include "vc_wide.h"
#include <algorithm>
#include <set>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "vc_text.h"
#include "vc_words.h"

// end of the latest mention of a label form at or before `pos` (npos: none);
// *len gets the length of that form
static size_t labelEndBefore(const std::vector<std::u16string> &forms, const std::u16string &s, size_t pos, size_t *len)
{
    size_t best = std::u16string::npos, bestLen = 0;
    for (const auto &f : forms) {
        for (size_t p = s.find(f); p != std::u16string::npos; p = s.find(f, p + 1)) {
            size_t e = p + f.size();
            if (e > pos) break;
            if (best == std::u16string::npos || e > best || (e == best && f.size() > bestLen))
                best = e, bestLen = f.size();
        }
    }
    if (len) *len = bestLen;
    return best;
}

static size_t skipLeadIns(const std::u16string &s, size_t k)
{
    for (int round = 0; round < 3; round++) {
        size_t n = vw_any(s, k, g_vwLeadIns);
        if (!n) break;
        k += n;
    }
    return k;
}

// ---- measured values with their place in the sentence ------------------------------

namespace {

struct WVal {
    int kind; // 1..7, or 0: a number of no kind
    std::u16string value; // canonical shape of the kind (rules' shapes)
    double num; // the number (first end of a range)
    double num2; // second end of a range
    bool range;
    std::u16string unit; // canonical unit, empty when none was said
    size_t pos, end; // span in the sentence
    char16_t unitChar; // the first character of the unit word as said, 0 for none
};

bool numberAt(const std::u16string &s, size_t i, size_t *end, std::u16string *text)
{
    size_t k = i;
    if (k < s.size() && s[k] == u'-') k++;
    size_t d = k;
    while (k < s.size() &&
           (isAsciiDigit(s[k]) || (s[k] == u'.' && k > d && k + 1 < s.size() && isAsciiDigit(s[k + 1]))))
        k++;
    if (k == d) return false;
    *text = s.substr(i, k - i);
    *end = k;
    return true;
}

const VwUnit *unitAt(const std::u16string &s, size_t i, size_t *len)
{
    for (const VwUnit &u : g_vwUnits)
        if (size_t n = vw_at(s, i, u.word)) {
            *len = n;
            return &u;
        }
    return nullptr;
}

double numOf(const std::u16string &t) { return atof(w2gbk(t).c_str()); }

std::vector<WVal> wideValues(const std::u16string &s)
{
    std::vector<WVal> out;
    for (size_t i = 0; i < s.size();) {
        bool starts = isAsciiDigit(s[i]) || (s[i] == u'-' && i + 1 < s.size() && isAsciiDigit(s[i + 1]));
        if (!starts || (i > 0 && (isAsciiDigit(s[i - 1]) || s[i - 1] == u'.'))) {
            i++;
            continue;
        }
        std::u16string a, b;
        size_t e;
        numberAt(s, i, &e, &a);
        WVal v{0, a, numOf(a), 0, false, u"", i, e, 0};
        size_t ul = 0;
        const VwUnit *u1 = unitAt(s, e, &ul);
        size_t k = e + (u1 && u1->kind == 5 ? ul : 0);
        // a range: 零下四十到八十五度, -40~85℃, 5-40度
        size_t jl = vw_any(s, k, g_vwRangeJoins), e2;
        if (jl && numberAt(s, k + jl, &e2, &b)) {
            size_t ul2 = 0;
            const VwUnit *u2 = unitAt(s, e2, &ul2);
            bool degrees = (u1 && u1->kind == 5) || (u2 && u2->kind == 5);
            if (degrees || s[k] != u'-') {
                v.kind = 5;
                v.value = a + u'~' + b;
                v.num2 = numOf(b);
                v.range = true;
                v.unit = degrees ? u"C" : u"";
                v.end = e2 + (u2 && u2->kind == 5 ? ul2 : 0);
                out.push_back(v);
                i = v.end;
                continue;
            }
        }
        char16_t c = e < s.size() ? s[e] : 0;
        size_t q;
        if ((c == u'X' || c == u'x' || c == 0x00D7 || c == u'*' || c == u'乘') && numberAt(s, e + 1, &q, &b)) {
            v.kind = 1;
            v.value = a + u'X' + b;
            v.end = q;
            out.push_back(v);
            i = q;
            continue;
        }
        if ((c == u'比' || c == u':' || c == u'：') && numberAt(s, e + 1, &q, &b)) {
            v.kind = 3;
            v.value = a + u':' + b;
            v.end = q;
            out.push_back(v);
            i = q;
            continue;
        }
        std::u16string split;
        bool digits = a.find_first_not_of(u"0123456789") == std::u16string::npos;
        // width and height said apart: 1920 1080
        if (digits && (c == VW_BLANK || c == u'＿') && numberAt(s, e + 1, &q, &b) &&
            b.find(u'.') == std::u16string::npos && b[0] != u'-' && vc_resSplit(a + b, &split) &&
            split == a + u'X' + b) {
            v.kind = 1;
            v.value = split;
            v.end = q;
            out.push_back(v);
            i = q;
            continue;
        }
        if (digits && vc_resSplit(a, &split)) {
            v.kind = 1;
            v.value = split;
            out.push_back(v);
            i = e;
            continue;
        }
        if (u1) {
            v.kind = u1->kind;
            v.unit = u1->unit;
            v.unitChar = s[e];
            v.end = e + ul;
        } else if (c == u'K' || c == u'k') {
            v.kind = 7;
            v.end = e + 1;
        } else if (c == u'万') {
            v.kind = 7; // a yearly quantity in thousands
            v.num *= 10;
            v.value = vw_fmt_num(v.num);
            v.end = e + 1;
        } else if (a.find(u'.') != std::u16string::npos) {
            v.kind = 6; // as the rules: a decimal number is a size
        }
        out.push_back(v);
        i = v.end;
    }
    return out;
}

// an option that states a measured value: "800nit", "-40~85℃", "12V", "60Hz"
struct OptVal {
    bool ok = false, range = false;
    double num = 0, num2 = 0;
    std::u16string unit;
};

OptVal optionValue(const std::u16string &g)
{
    OptVal o;
    std::vector<WVal> vs = wideValues(g);
    // one value and nothing else; resolutions and ratios are the rules' to compare
    if (vs.size() != 1 || vs[0].pos != 0 || vs[0].end != g.size()) return o;
    const WVal &v = vs[0];
    if (v.kind == 1 || v.kind == 3) return o;
    o.ok = true;
    o.range = v.range;
    o.num = v.num;
    o.num2 = v.num2;
    // "70K" and "7万" state a yearly quantity in thousands
    o.unit = v.kind == 7 && v.unit.empty() ? std::u16string(u"K") : v.unit;
    return o;
}

bool sameNum(double a, double b) { return std::fabs(a - b) < 1e-9; }

} // namespace

std::vector<VKV> vc_values_wide(const std::u16string &s1)
{
    std::vector<VKV> out;
    for (const WVal &v : wideValues(s1))
        if (v.kind) out.push_back(VKV{uint32_t(v.kind), v.value});
    return out;
}

// ---- the wider option fill ---------------------------------------------------------

namespace {

struct Wide {
    const std::vector<VBlock> &blocks;
    std::vector<std::vector<std::u16string>> g; // stripOpt of every option
    std::vector<std::vector<std::u16string>> forms; // label forms of every block
    std::vector<std::vector<std::u16string>> cmp; // vc_cmp of every option
    std::vector<int> filled; // 0, or 1 + index of the pick
    VResult *res;
    std::vector<std::string> *unsure;

    void refill()
    {
        std::fill(filled.begin(), filled.end(), 0);
        for (size_t k = 0; k < res->picks.size(); k++) filled[res->picks[k].block] = int(k) + 1;
    }
    void pick(size_t b, size_t o, int source, int why)
    {
        VPick p{int32_t(b), int32_t(o), source};
        p.why = why;
        res->picks.push_back(p);
        filled[b] = int(res->picks.size());
    }
    void drop(size_t b)
    {
        std::vector<VPick> keep;
        for (const VPick &p : res->picks)
            if (size_t(p.block) != b) keep.push_back(p);
        res->picks = keep;
        refill();
    }
    bool fuzzyOnly(size_t b) const
    {
        int n = 0, fuzzy = 0;
        for (const VPick &p : res->picks)
            if (size_t(p.block) == b) n++, fuzzy += p.source == VPICK_FUZZY;
        return n == 1 && fuzzy == 1;
    }
    // an option word already picked in another family
    bool takenElsewhere(size_t b, size_t o) const
    {
        for (const VPick &p : res->picks)
            if (size_t(p.block) != b && cmp[p.block][p.option] == cmp[b][o]) return true;
        return false;
    }
    void note(size_t b, const std::u16string &said, const std::vector<size_t> &opts)
    {
        if (!unsure) return;
        std::u16string line = u"「" + (blocks[b].label.empty() ? std::u16string(u"选项") : blocks[b].label) +
            u"」没有勾：「" + said + u"」可以是";
        for (size_t k = 0; k < opts.size(); k++) line += (k ? u"或" : u"") + blocks[b].options[opts[k]].text;
        line += u"，请说全。";
        unsure->push_back(w2gbk(line));
    }
};

// Negated mentions (不是北汽, 不要长城) are blanked so that nothing ticks them;
// 不要 + a row label asks for the row's 无 / 否 option.
std::u16string blankNegations(const std::u16string &s, Wide &w, std::vector<size_t> *noneOf, int *changed)
{
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        const VwNeg *neg = nullptr;
        size_t nl = 0;
        for (const VwNeg &n : g_vwNegations)
            if ((nl = vw_at(s, i, n.word))) {
                neg = &n;
                break;
            }
        // 特别, 类别: the 别 of a word denies nothing
        for (const char16_t *word : g_vwNotNegations) {
            size_t wl = std::char_traits<char16_t>::length(word);
            for (size_t back = 0; neg && back < wl && back <= i; back++)
                if (vw_at(s, i - back, word) && i - back + wl > i) neg = nullptr;
        }
        if (!neg) {
            out += s[i++];
            continue;
        }
        size_t q = skipLeadIns(s, i + nl), best = 0;
        for (size_t b = 0; b < w.blocks.size(); b++)
            for (const std::u16string &g : w.g[b]) {
                // the whole option, or its beginning of at least two hanzi
                size_t m = 0;
                while (m < g.size() && q + m < s.size() && s[q + m] == g[m]) m++;
                if (m == g.size() || (m >= 2 && cnCount(g.substr(0, m)) >= 2)) best = std::max(best, m);
            }
        if (best >= 2) {
            out += VW_BLANK;
            *changed = 1;
            i = q + best;
            continue;
        }
        size_t labelLen = 0;
        if (neg->beforeLabel) {
            for (size_t b = 0; b < w.blocks.size(); b++)
                for (const std::u16string &f : w.forms[b])
                    if (vw_at(s, q, f.c_str()) && f.size() > labelLen) {
                        labelLen = f.size();
                        noneOf->push_back(b);
                    }
        }
        if (labelLen) {
            out += VW_BLANK;
            *changed = 1;
            i = q + labelLen;
            continue;
        }
        out += s.substr(i, nl);
        i += nl;
    }
    return out;
}

void passNoneOf(Wide &w, const std::vector<size_t> &noneOf)
{
    for (size_t b : noneOf) {
        if (w.filled[b]) continue;
        for (const char16_t *word : g_vwNoneOptions) {
            long hit = -1;
            for (size_t o = 0; o < w.g[b].size() && hit < 0; o++)
                if (w.g[b][o] == word) hit = long(o);
            if (hit >= 0) {
                w.pick(b, size_t(hit), VPICK_EXACT, VWHY_NONE_OF);
                break;
            }
        }
    }
}

// the places of S inside a mention of a picked option or of a row label
// (车载 of 车载前装, picked in another row, names nothing here)
void markTaken(const std::u16string &S, const std::u16string &t, std::vector<char> *taken)
{
    if (t.size() < 2) return;
    for (size_t q = S.find(t); q != std::u16string::npos; q = S.find(t, q + 1))
        for (size_t k = q; k < q + t.size(); k++) (*taken)[k] = 1;
}

bool freeMention(const std::u16string &S, const std::u16string &p, const std::vector<char> &taken)
{
    for (size_t q = S.find(p); q != std::u16string::npos; q = S.find(p, q + 1)) {
        bool inside = false;
        for (size_t k = q; k < q + p.size() && !inside; k++) inside = taken[k];
        if (!inside) return true;
    }
    return false;
}

// 长城 names 长城汽车 when no other option of the row begins with it; it
// replaces a pick that only sounded alike (长安)
void passPrefix(Wide &w, const std::u16string &S)
{
    std::vector<char> taken(S.size(), 0);
    std::set<std::u16string> labels;
    for (const auto &fs : w.forms)
        for (const auto &f : fs) {
            markTaken(S, f, &taken);
            labels.insert(f);
        }
    for (const VPick &pk : w.res->picks) markTaken(S, w.g[pk.block][pk.option], &taken);
    for (size_t b = 0; b < w.blocks.size(); b++) {
        bool fuzzy = w.filled[b] && w.fuzzyOnly(b);
        if (w.filled[b] && !fuzzy) continue;
        std::u16string said;
        for (size_t o = 0; o < w.g[b].size(); o++) {
            const std::u16string &g = w.g[b][o];
            // every beginning of two or more characters begins with the first two
            if (g.size() < 3 || S.find(g.substr(0, 2)) == std::u16string::npos) continue;
            for (size_t m = g.size() - 1; m >= 2 && m > said.size(); m--) {
                std::u16string p = g.substr(0, m);
                if (cnCount(p) >= 2 && !labels.count(p) && freeMention(S, p, taken)) {
                    said = p;
                    break;
                }
            }
        }
        if (said.empty()) continue;
        std::vector<size_t> opts;
        for (size_t o = 0; o < w.g[b].size(); o++)
            if (w.g[b][o].compare(0, said.size(), said) == 0 && !w.takenElsewhere(b, o)) opts.push_back(o);
        if (opts.empty()) continue;
        if (fuzzy) {
            const VPick &p = w.res->picks[w.filled[b] - 1];
            if (opts.size() == 1 && size_t(p.option) == opts[0]) continue;
            w.drop(b);
        }
        if (opts.size() == 1) {
            w.pick(b, opts[0], VPICK_EXACT, VWHY_PREFIX);
            markTaken(S, said, &taken);
        } else {
            w.note(b, said, opts);
        }
    }
}

// a one-character option right after its row label: 触摸无, 加急是
void passShort(Wide &w, const std::u16string &S)
{
    for (size_t b = 0; b < w.blocks.size(); b++) {
        if (w.filled[b]) continue;
        long hit = -1;
        for (const std::u16string &f : w.forms[b]) {
            for (size_t p = S.find(f); p != std::u16string::npos && hit < 0; p = S.find(f, p + 1)) {
                for (size_t k = p + f.size(), step = 0; step < 2 && k < S.size() && hit < 0; step++) {
                    for (size_t o = 0; o < w.g[b].size(); o++)
                        if (w.g[b][o].size() == 1 && w.g[b][o][0] == S[k]) hit = long(o);
                    if (hit < 0 && (S[k] == u'是' || S[k] == u'为'))
                        k++;
                    else
                        break;
                }
            }
            if (hit >= 0) break;
        }
        if (hit >= 0) w.pick(b, size_t(hit), VPICK_EXACT, VWHY_SHORT);
    }
}

// a two-letter option in any letter case as a word of its own: dp, AV
void passLetters(Wide &w, const std::u16string &S)
{
    std::u16string Sc = vc_cmp(S);
    auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || isAsciiDigit(c); };
    for (size_t b = 0; b < w.blocks.size(); b++) {
        if (w.filled[b] || w.blocks[b].multi) continue;
        std::vector<size_t> hits;
        for (size_t o = 0; o < w.g[b].size(); o++) {
            const std::u16string &c = w.cmp[b][o];
            if (c.size() != 2 || isPureNum(c) || cnCount(c) || w.takenElsewhere(b, o)) continue;
            for (size_t p = Sc.find(c); p != std::u16string::npos; p = Sc.find(c, p + 1)) {
                bool alone = (p == 0 || !letter(Sc[p - 1])) && (p + 2 >= Sc.size() || !letter(Sc[p + 2]));
                if (alone) {
                    hits.push_back(o);
                    break;
                }
            }
        }
        if (hits.size() == 1) w.pick(b, hits[0], VPICK_EXACT, VWHY_UNIT);
    }
}

bool valueFits(int kind, const WVal &v, const std::u16string &g, bool afterLabel)
{
    if (v.kind && v.kind == kind && numLikeK(kind, v.value, g)) return true;
    if (g.find_first_of(u"0123456789") == std::u16string::npos) return false; // states no value
    OptVal o = optionValue(g);
    if (!o.ok || o.range != v.range) return false;
    if (!sameNum(o.num, v.num) || (v.range && !sameNum(o.num2, v.num2))) return false;
    if (!v.unit.empty() && !o.unit.empty()) return v.unit == o.unit;
    if (v.unit.empty() && o.unit.empty()) return kind != 0 && afterLabel;
    // one side without its unit: the row's kind must be that unit's
    const std::u16string &u = v.unit.empty() ? o.unit : v.unit;
    for (const VwUnit &x : g_vwUnits)
        if (x.unit == u) return x.kind == kind && kind != 0 && (afterLabel || !v.unit.empty());
    return kind == 7 && u == u"K";
}

// Measured values said with other unit words (800尼特 for 800nit), ranges
// said any way, values for rows of no rule kind (60赫兹 for 60Hz), and each
// value to the row whose label is said nearest before it.
void passMeasured(Wide &w, const std::u16string &S1)
{
    std::vector<WVal> vals = wideValues(S1);
    if (vals.empty()) return;
    size_t nb = w.blocks.size();
    std::vector<int> kind(nb);
    for (size_t b = 0; b < nb; b++) kind[b] = ruleKindOf(w.blocks[b].label);
    // which block's label comes nearest before each value
    std::vector<long> owner(vals.size(), -1);
    std::vector<char> direct(vals.size(), 0); // the value follows the label at once
    for (size_t v = 0; v < vals.size(); v++) {
        size_t bestEnd = 0, bestLen = 0;
        for (size_t b = 0; b < nb; b++) {
            size_t len, e = labelEndBefore(w.forms[b], S1, vals[v].pos, &len);
            if (e == std::u16string::npos) continue;
            bool nearer = owner[v] < 0 || e > bestEnd || (e == bestEnd && len > bestLen);
            if (nearer) owner[v] = long(b), bestEnd = e, bestLen = len;
        }
        if (owner[v] >= 0) direct[v] = skipLeadIns(S1, bestEnd) == vals[v].pos;
    }
    std::vector<char> used(vals.size(), 0);
    auto fits = [&](size_t b, size_t v, long *opt) {
        bool after = owner[v] == long(b) && direct[v];
        for (size_t o = 0; o < w.g[b].size(); o++)
            if (!w.takenElsewhere(b, o) && valueFits(kind[b], vals[v], w.g[b][o], after)) {
                *opt = long(o);
                return true;
            }
        return false;
    };
    // a rules pick whose value belongs to another row's label moves there
    for (size_t b = 0; b < nb; b++) {
        if (!w.filled[b]) continue;
        const VPick p = w.res->picks[w.filled[b] - 1];
        if (p.why != VWHY_MEASURED) continue;
        for (size_t v = 0; v < vals.size(); v++) {
            if (!numLikeK(kind[b], vals[v].value, w.g[b][p.option]) || vals[v].kind != kind[b]) continue;
            size_t ob = size_t(owner[v]), at = size_t(w.filled[b] - 1);
            if (owner[v] < 0 || ob == b || w.filled[ob] || kind[ob] != kind[b]) break;
            // without this pick, does the value fit the row it was said after?
            w.drop(b);
            long o2;
            if (fits(ob, v, &o2)) {
                w.pick(ob, size_t(o2), VPICK_EXACT, VWHY_NEAREST);
            } else {
                w.res->picks.insert(w.res->picks.begin() + long(at), p);
                w.refill();
            }
            break;
        }
    }
    // a value that made a pick makes no second one
    for (const VPick &p : w.res->picks)
        for (size_t v = 0; v < vals.size(); v++)
            if (!used[v] && valueFits(kind[p.block], vals[v], w.g[p.block][p.option], true)) {
                used[v] = 1;
                break;
            }
    for (size_t b = 0; b < nb; b++) {
        if (w.filled[b]) continue;
        // its own values first, then values no label claims
        for (int round = 0; round < 2 && !w.filled[b]; round++) {
            for (size_t v = 0; v < vals.size(); v++) {
                if (used[v] || (round == 0) != (owner[v] == long(b))) continue;
                if (round == 1 && owner[v] >= 0 && !w.filled[owner[v]]) continue;
                long o;
                if (!fits(b, v, &o)) continue;
                if (round == 1 && kind[b] == 0) {
                    // a unit value no label claims fits two rows of no kind: unsure
                    std::vector<size_t> others;
                    for (size_t b2 = 0; b2 < nb; b2++) {
                        long o2;
                        if (b2 != b && !w.filled[b2] && kind[b2] == 0 && fits(b2, v, &o2)) others.push_back(b2);
                    }
                    if (!others.empty()) {
                        used[v] = 1;
                        if (w.unsure)
                            w.unsure->push_back(w2gbk(u"「" + S1.substr(vals[v].pos, vals[v].end - vals[v].pos) +
                                                      u"」没有勾：不知道是「" + w.blocks[b].label + u"」还是「" +
                                                      w.blocks[others[0]].label + u"」，请说出行名。"));
                        continue;
                    }
                }
                // a value the rules' comparison accepts, one said with another
                // unit word, or a plain number right after the row's label
                bool rulesUnit = !vals[v].unitChar ||
                    std::char_traits<char16_t>::find(u"寸吋伏Vv尼nN", 8, vals[v].unitChar) != nullptr;
                bool rulesLike = rulesUnit && vals[v].kind == kind[b] && numLikeK(kind[b], vals[v].value, w.g[b][o]);
                int why = vals[v].range    ? VWHY_RANGE
                    : rulesLike            ? VWHY_MEASURED
                    : vals[v].unit.empty() ? VWHY_NEAREST
                                           : VWHY_UNIT;
                w.pick(b, size_t(o), VPICK_EXACT, why);
                used[v] = 1;
                break;
            }
        }
    }
}

} // namespace

void vc_fill_wide(const std::u16string &sentence, const std::vector<VBlock> &blocks, VResult *out,
                  std::vector<std::string> *unsure)
{
    if (unsure) unsure->clear();
    out->picks.clear();
    out->summary.clear();
    std::u16string S0, S1, S;
    vc_norm(sentence, &S0, &S1, &S);
    if (S0.empty()) return;
    Wide w{blocks, {}, {}, {}, std::vector<int>(blocks.size(), 0), out, unsure};
    for (const VBlock &b : blocks) {
        std::vector<std::u16string> gs, cs;
        for (const VOpt &o : b.options) {
            gs.push_back(stripOpt(o.text));
            cs.push_back(vc_cmp(gs.back()));
        }
        w.g.push_back(gs);
        w.cmp.push_back(cs);
        // a label that holds the word of its measure is named by that word
        // alone too (屏幕尺寸 by 尺寸); a longer label said wins the value
        std::vector<std::u16string> forms = vw_label_forms(b.label);
        // (the words are the rules' own: the shortest part of the label that
        // has the label's measure kind)
        int k = ruleKindOf(b.label);
        for (size_t n = 2; k && n <= 3 && n <= b.label.size(); n++) {
            bool found = false;
            for (size_t p = 0; p + n <= b.label.size() && !found; p++) {
                std::u16string t = b.label.substr(p, n);
                if (ruleKindOf(t) != k) continue;
                found = true;
                if (std::find(forms.begin(), forms.end(), t) == forms.end()) forms.push_back(t);
            }
            if (found) break;
        }
        w.forms.push_back(forms);
    }
    // the rules decide first, on the sentence without times of day and
    // negated mentions; an unchanged sentence goes to them as it is
    int changed = 0;
    std::vector<size_t> noneOf;
    std::u16string T = blankNegations(vw_blank_times(S0, &changed), w, &noneOf, &changed);
    vc_fill(changed ? T : sentence, blocks, out);
    w.refill();
    // the widenings read numbers apart where a space or mark kept them apart
    // (尺寸12.3，一九二零乘七二零 is 12.3 and 1920X720, not 12.31920)
    int c2 = 0;
    std::vector<size_t> again;
    std::u16string Tw = blankNegations(vw_blank_times(vw_keep_apart(sentence), &c2), w, &again, &c2);
    std::u16string W0, W1, WS;
    vc_norm(vw_digit_runs(Tw), &W0, &W1, &WS);
    passNoneOf(w, noneOf);
    passPrefix(w, WS);
    passMeasured(w, W1);
    passShort(w, WS);
    passLetters(w, WS);
    out->summary.clear();
    for (const VPick &p : out->picks) {
        if (!out->summary.empty()) out->summary += u'、';
        out->summary += blocks[p.block].options[p.option].text;
    }
}
