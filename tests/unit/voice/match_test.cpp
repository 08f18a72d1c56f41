// Value extraction and similarity measures of the sentence matcher.
#include <gtest/gtest.h>
#include "seam.h"
#include "voice/vc_match.h"

// Turns wide text into UTF-8 for readable failure messages and for the comparisons with show.
static std::string u8(const std::u16string &w)
{
    std::string out;
    vxs_wide_to_mb(VX_CP_UTF8, w.data(), w.size(), &out);
    return out;
}

static std::string show(const std::vector<VKV> &v)
{
    // Writes each value as kind:value with a space between, so a whole list compares as one
    // string.
    std::string out;
    for (const VKV &x : v) out += (out.empty() ? "" : " ") + std::to_string(x.kind) + ":" + u8(x.value);
    return out;
}

TEST(Values, NumbersAndResolutionSplits)
{
    // On success pos moves past the number: from 2, the five characters of "-12.5" lead to 7. On
    // failure pos stays where it was and the output is empty. A sign needs a digit after it, and a
    // point at the end, as in "3.", is taken along.
    struct N {
        const char16_t *s;
        size_t pos;
        bool ok;
        const char16_t *num;
        size_t end;
    } nums[] = {
        {u"ab-12.5cd", 2, true, u"-12.5", 7},
        {u"12", 0, true, u"12", 2},
        {u"-.", 0, false, u"", 0},
        {u"-x", 0, false, u"", 0},
        {u"x1", 0, false, u"", 0},
        {u"3.", 0, true, u"3.", 2},
    };
    for (const N &n : nums) {
        size_t pos = n.pos;
        std::u16string out;
        EXPECT_EQ(numAt(n.s, &pos, &out), n.ok) << u8(n.s);
        EXPECT_EQ(out, n.num);
        EXPECT_EQ(pos, n.ok ? n.end : n.pos);
    }
    // The number of digits decides the split: eight give 4 and 4, seven 4 and 3, six 3 and 3; five
    // and nine are refused. Whether the halves make a likely screen size is not asked, so 20240101
    // is split as well. A null out stands for a refusal.
    struct R {
        const char16_t *in;
        const char16_t *out;
    } res[] = {
        {u"19201080", u"1920X1080"}, {u"1280720", u"1280X720"}, {u"800480", u"800X480"}, {u"20240101", u"2024X0101"},
        {u"123456", u"123X456"},     {u"1234567", u"1234X567"}, {u"12345", nullptr},     {u"123456789", nullptr},
    };
    for (const R &r : res) {
        std::u16string out;
        EXPECT_EQ(vc_resSplit(r.in, &out), r.out != nullptr) << u8(r.in);
        if (r.out) {
            EXPECT_EQ(out, r.out);
        }
    }
}

TEST(Values, ExtractedInSentenceOrder)
{
    // Both columns come from the same sentence, the second with unitSkipOnly. In "500尼特12V" the
    // skip as written runs on to the end and swallows 12V; with the unit skip the scan goes on
    // right after 尼特 and finds 4:12. A bare number with a decimal point counts as kind 6, so
    // "12.8" gives a value while "128" gives none.
    struct Case {
        const char16_t *s;
        const char *as_written, *unit_skip;
    } cases[] = {
        {u"分辨率1920乘1080亮度500尼特", "1:1920X1080 2:500", "1:1920X1080 2:500"},
        {u"19201080", "1:1920X1080", "1:1920X1080"},
        {u"20240101", "1:2024X0101", "1:2024X0101"},
        {u"-20度到85度", "5:-20~85", "5:-20~85"},
        {u"-20~85℃", "", ""},
        {u"7寸", "6:7", "6:7"},
        {u"12.8", "6:12.8", "6:12.8"},
        {u"128", "", ""},
        {u"70K", "7:70", "7:70"},
        {u"12V", "4:12", "4:12"},
        {u"1000比1", "3:1000:1", "3:1000:1"},
        {u"1000：1", "3:1000:1", "3:1000:1"},
        {u"1920x", "", ""}, // a separator without a second number
        {u"3:x", "", ""},
        {u"12.5x", "6:12.5", "6:12.5"}, // ... and the number is still read on its own
        {u"-5度至-1度", "5:-5~-1", "5:-5~-1"},
        // the brightness skip: to the next space or "，" as written; only the unit with unitSkipOnly
        {u"500尼特 12V", "2:500 4:12", "2:500 4:12"},
        {u"500尼特12V", "2:500", "2:500 4:12"},
        {u"亮度500尼特分辨率1920乘1080", "2:500", "2:500 1:1920X1080"},
        {u"500nits12V", "2:500", "2:500 4:12"},
        {u"", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(show(vc_values(c.s)), c.as_written) << u8(c.s);
        EXPECT_EQ(show(vc_values(c.s, true)), c.unit_skip) << u8(c.s) << " (unit skip)";
    }
}

TEST(Values, LabelKindsUnitsAndComparison)
{
    // The word that decides the kind may stand anywhere in the label: 尺寸 is found in "型号/尺寸" and
    // 亮度 in "屏幕亮度". A label without such a word gets 0.
    struct K {
        const char16_t *label;
        int kind;
    } kinds[] = {
        {u"型号/尺寸", 6}, {u"屏幕亮度", 2}, {u"客户", 0},   {u"分辨率", 1}, {u"对比度", 3},
        {u"电压", 4},      {u"工作温度", 5}, {u"年用量", 7}, {u"", 0},
    };
    for (const K &k : kinds) EXPECT_EQ(ruleKindOf(k.label), k.kind) << u8(k.label);
    // One unit is cut from the end, so "12VV" keeps a V. Kind 5 loses the degree signs of both
    // ends of its range, and kind 2 is handed back with its unit.
    struct T {
        int kind;
        const char16_t *in, *out;
    } trims[] = {
        {4, u"12V", u"12"}, {4, u"12伏", u"12"}, {4, u"12VV", u"12V"},         {6, u"7寸", u"7"},
        {6, u"7吋", u"7"},  {7, u"70k", u"70"},  {5, u"-20℃~85度", u"-20~85"}, {2, u"500尼特", u"500尼特"},
        {6, u"", u""},
    };
    for (const T &t : trims) EXPECT_EQ(trimUnit(t.kind, t.in), t.out) << u8(t.in);
    // A test of shape, not of value: a minus may stand at the front, one point is allowed, and a
    // lone "-" passes although it has no digit.
    struct W {
        const char16_t *in;
        bool num;
    } nums[] = {
        {u"", false},    {u"12", true}, {u"-12.5", true}, {u"1.2.3", false},
        {u"1-2", false}, {u"-", true},  {u"12a", false},
    };
    for (const W &w : nums) EXPECT_EQ(wIsNum(w.in), w.num) << u8(w.in);
    // v is the value from the sentence and o the text of the option. 12 equals "12.0V" as a
    // number, and 12.8 also matches "128", an option written without its point. 12 does not match
    // "12.3寸", so a common beginning is not enough. 500 fails against "500尼特", in line with
    // trimUnit leaving kind 2 alone.
    struct L {
        int kind;
        const char16_t *v, *o;
        bool like;
    } likes[] = {
        {6, u"7", u"7寸", true},
        {4, u"12", u"12.0V", true},
        {2, u"500", u"500尼特", false},
        {1, u"1920X1080", u"1920×1080", true},
        {3, u"1000:1", u"1000：1", true},
        {6, u"12.8", u"128", true},
        {6, u"12.8", u"12.8寸", true},
        {6, u"12", u"12.3寸", false},
        {5, u"-20~85", u"-20℃~85℃", true},
        {7, u"70", u"70K", true},
        {1, u"1920X1080", u"1280X720", false},
    };
    for (const L &l : likes) EXPECT_EQ(numLikeK(l.kind, l.v, l.o), l.like) << u8(l.v) << " / " << u8(l.o);
}

TEST(Similarity, EditDistanceWindowsAndParts)
{
    // Against an empty text the distance is the length of the other. Replacing a character by one
    // that sounds the same costs 0.15 (鲸 and 京), by one that sounds close 0.3 (张 and 尚), and
    // otherwise a full 1.
    EXPECT_DOUBLE_EQ(vLev(u"", u"abc"), 3);
    EXPECT_DOUBLE_EQ(vLev(u"ab", u""), 2);
    EXPECT_DOUBLE_EQ(vLev(u"蓝鲸智联", u"蓝京智联"), 0.15);
    EXPECT_DOUBLE_EQ(vLev(u"张三", u"尚三"), 0.3);
    EXPECT_DOUBLE_EQ(vLev(u"abc", u"axc"), 1);
    EXPECT_DOUBLE_EQ(vLev(u"abc", u"ac"), 1);
    // The score is 1 minus the distance of the best window in the sentence, divided by the length
    // of the option. One same-sounding character in four gives 1 - 0.15 / 4 = 0.9625. Windows that
    // are too far off or too short give a flat 0 instead of a low score.
    struct S {
        const char16_t *o, *s;
        double sim;
    } sims[] = {
        {u"蓝鲸智联", u"客户蓝鲸智联", 1.0},
        {u"蓝鲸智联", u"客户蓝京智联", 1 - 0.15 / 4},
        {u"北汽", u"主机厂北汽", 1.0},
        {u"车载前装方案", u"", 0.0}, // sentence too short
        {u"蓝鲸智联", u"ABCDEFGH", 0.0}, // no window shares an end character
        {u"北京汽车", u"北方", 0.0}, // best window too far away
        {u"长安汽车", u"长安", 0.0}, // distance 2 within the limit, but a window of 2 for 4
        // nv/nu and lv/lu sound apart: one whole edit of two characters
        {u"女装", u"怒装", 0.5},
        {u"绿色", u"路色", 0.5},
    };
    for (const S &s : sims) EXPECT_NEAR(vSim(s.o, s.s), s.sim, 1e-12) << u8(s.o) << " in " << u8(s.s);
    // Part of a long option said on its own scores 0.6 + 0.28 * p / n, where p characters of the n
    // are found at its beginning or its end. Four of six give about 0.787, three of six 0.74. The
    // score stays below the 1.0 that vSim gives for a full match.
    struct P {
        const char16_t *o, *s;
        double part;
    } parts[] = {
        {u"车载前装方案", u"车载前装", 0.6 + 0.28 * 4 / 6},
        {u"车载前装方案", u"要前装方案", 0.6 + 0.28 * 4 / 6}, // the last p characters
        {u"车载前装方案", u"车载前", 0.6 + 0.28 * 3 / 6},
        {u"蓝鲸智", u"蓝鲸智", 0.0}, // three characters or fewer
        {u"车载前装方案", u"前装", 0.0},
    };
    for (const P &p : parts) EXPECT_NEAR(vPart(p.o, p.s), p.part, 1e-12) << u8(p.o) << " in " << u8(p.s);
}

TEST(Similarity, LabelMentions)
{
    // The label is tried whole and in shortened forms: without its bracketed part, without an
    // ending such as 名称 or 时间, and piece by piece between separators. So 交付时间 is found through 交付.
    // A label that is just 名称 is matched as it stands, and a single character or nothing at all
    // gives no match.
    struct H {
        const char16_t *label, *s;
        bool hint;
    } hints[] = {
        {u"项目阶段（DV/PV）", u"项目阶段DV", true}, // bracketed part removed
        {u"客户名称", u"客户北汽", true}, // suffix 名称 cut
        {u"型号/尺寸", u"尺寸7寸", true}, // a piece between slashes
        {u"颜色、 外观", u"外观黑", true}, // piece without its space
        {u"客", u"客户", false}, // one character never matches
        {u"名称", u"名称", true},
        {u"时间", u"今天", false},
        {u"交付时间", u"交付明天", true},
        {u"（备注）", u"备注", false}, // nothing left after the bracket
        {u"", u"客户", false},
    };
    for (const H &h : hints) EXPECT_EQ(vHint(h.label, h.s), h.hint) << u8(h.label) << " in " << u8(h.s);
}
