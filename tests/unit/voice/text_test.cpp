// Chinese text primitives: pinyin table, sound-alike score, classes, numerals.
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <thread>
#include "seam.h"
#include "voice/vc_text.h"

static std::string u8(const std::u16string &w)
{
    std::string out;
    vxs_wide_to_mb(VX_CP_UTF8, w.data(), w.size(), &out);
    return out;
}

TEST(Pinyin, TableFollowsGb2312OrderAndEverySyllableIsUsedOnce)
{
    // every entry is the hanzi of its GB2312 row and cell, in code order
    int k = 0;
    for (int row = 16; row <= 87; row++)
        for (int cell = 1; cell <= 94; cell++) {
            if (row == 55 && cell > 89) continue;
            ASSERT_LT(k, VPY_COUNT);
            std::string gbk;
            ASSERT_TRUE(vxs_wide_to_mb(VX_CP_GBK, &VPY_WCH[k], 1, &gbk)) << k;
            ASSERT_EQ(gbk, std::string({char(0xA0 + row), char(0xA0 + cell)})) << k;
            ASSERT_LT(VPY_SID[k], VPY_SYL_COUNT) << k;
            k++;
        }
    EXPECT_EQ(k, VPY_COUNT);
    vc_init();
    ASSERT_EQ(int(g_pySyl->size()), VPY_SYL_COUNT);
    EXPECT_TRUE(std::is_sorted(g_pySyl->begin(), g_pySyl->end()));
    EXPECT_EQ(std::set<std::string>(g_pySyl->begin(), g_pySyl->end()).size(), g_pySyl->size());
    EXPECT_EQ(g_pySyl->front(), "a");
    EXPECT_EQ(g_pySyl->back(), "zuo");
    EXPECT_EQ(g_pyMap->size(), size_t(VPY_COUNT));
}

TEST(Pinyin, ReadingsOfTellingCharacters)
{
    struct Case {
        char16_t ch;
        const char *py;
    } cases[] = {
        {u'啊', "a"},    {u'阿', "a"},    {u'埃', "ai"},    {u'抱', "bao"},   {u'狠', "hen"},  {u'削', "xue"},
        {u'齄', "zha"},  {u'行', "xing"}, {u'长', "zhang"}, {u'重', "zhong"}, {u'还', "hai"},  {u'都', "dou"},
        {u'乐', "le"},   {u'参', "can"},  {u'单', "dan"},   {u'调', "diao"},  {u'朝', "chao"}, {u'省', "sheng"},
        {u'鲸', "jing"}, {u'京', "jing"}, {u'略', "lve"},   {u'虐', "nve"},   {u'女', "nv"},   {u'绿', "lv"},
        {u'旅', "lv"},   {u'律', "lv"},   {u'吕', "lv"},    {u'驴', "lv"},    {u'滤', "lv"}, // a toned u-umlaut stays v
        {u'A', ""},      {u'1', ""},      {0x3400, ""}, // not among the GB2312 hanzi
    };
    for (const Case &c : cases) EXPECT_EQ(pyOf(c.ch), c.py) << u8(std::u16string(1, c.ch));
}

TEST(Pinyin, FirstUseFromManyThreadsBuildsOneTable)
{
    // the tables may already exist in this process; what matters is that
    // concurrent first users all see one complete table
    std::vector<std::thread> ts;
    std::vector<std::string> got(8);
    for (int t = 0; t < 8; t++) ts.emplace_back([t, &got] { got[t] = pyOf(u'长'); });
    for (auto &t : ts) t.join();
    for (const std::string &g : got) EXPECT_EQ(g, "zhang");
}

TEST(Pinyin, SoundAlikeScores)
{
    struct Case {
        char16_t a, b;
        double score;
    } cases[] = {
        {u'A', u'A', 1.0},    {u'张', u'张', 1.0}, {u'张', u'章', 0.85}, // zhang, zhang
        {u'张', u'尚', 0.7}, // zhang, shang -> hang
        {u'张', u'杭', 0.7}, // zhang, hang
        {u'张', u'脏', 0.0}, // zhang, zang stay apart
        {u'方', u'发', 0.7}, // fang -> fa
        {u'方', u'反', 0.0}, // fang, fan
        {u'青', u'七', 0.7}, // qing -> qi
        {u'女', u'怒', 0.0}, // nv, nu
        {u'绿', u'路', 0.0}, // lv, lu
        {u'旅', u'吕', 0.85}, // lv, lv
        {u'A', u'B', 0.0},    {u'张', u'A', 0.0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(chSame(c.a, c.b), c.score) << u8(std::u16string{c.a, u'/', c.b});
        EXPECT_DOUBLE_EQ(chSame(c.b, c.a), c.score) << "not symmetric";
    }
}

TEST(TextClasses, StripAndClasses)
{
    for (char16_t c : u"\t\n\r \u3000") EXPECT_TRUE(c == 0 || isSpace(c));
    EXPECT_FALSE(isSpace(u'a'));
    for (char16_t c : u"!,.:;?！，：；？\u3000、。") EXPECT_TRUE(c == 0 || isPunct(c));
    for (char16_t c : u"()（）~-*") EXPECT_FALSE(c != 0 && isPunct(c));
    struct Case {
        const char16_t *in, *all, *opt;
    } cases[] = {
        {u"12.8 (寸)", u"128(寸)", u"12.8寸"},
        {u"客户 北汽，尺寸：7寸。", u"客户北汽尺寸7寸", u"客户北汽，尺寸：7寸。"},
        {u"（DV/PV）\u3000、", u"（DV/PV）", u"DV/PV\u3000、"},
        {u"", u"", u""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(stripAll(c.in), c.all) << u8(c.in);
        EXPECT_EQ(stripOpt(c.in), c.opt) << u8(c.in);
    }
}

TEST(Numerals, ValuesAndIntegers)
{
    EXPECT_EQ(cnVal(u'〇'), 0);
    EXPECT_EQ(cnVal(u'两'), 2);
    EXPECT_EQ(cnVal(u'千'), 1000);
    EXPECT_EQ(cnVal(u'万'), -1);
    EXPECT_EQ(cnDigit(u'十'), -1);
    EXPECT_EQ(cnDigit(u'九'), 9);
    EXPECT_TRUE(isCnNum(u'零'));
    EXPECT_FALSE(isCnNum(u'5'));
    struct Case {
        const char16_t *in;
        int64_t v;
    } cases[] = {
        // a long run of digits is read in 64 bits on every platform, and stops
        // growing past twelve digits
        {u"一二三四五六七八九零一二", INT64_C(123456789012)},
        {u"一二三四五六七八九零一二三", INT64_C(123456789012)},
        {u"一百五", 150},
        {u"三千五", 3500},
        {u"两千", 2000},
        {u"十五", 15},
        {u"二十", 20},
        {u"三十五", 35},
        {u"十", 10},
        {u"一百零五", 105},
        {u"三千零五", 3005},
        {u"一千零五十", 1050},
        {u"一千二百", 1200},
        {u"一九二零", 1920},
        {u"八零零", 800},
        {u"两", 2},
        {u"零", 0},
    };
    for (const Case &c : cases) EXPECT_EQ(cnInt(c.in), c.v) << u8(c.in);
    EXPECT_EQ(vc_num(u"尺寸一二三四五六七八九零一二三寸"), u"尺寸123456789012寸");
    EXPECT_TRUE(unitAfter(u'寸'));
    EXPECT_TRUE(unitAfter(u':'));
    EXPECT_FALSE(unitAfter(u'点'));
    EXPECT_FALSE(unitAfter(0));
    EXPECT_TRUE(unitBefore(u'乘'));
    EXPECT_FALSE(unitBefore(u'寸'));
    EXPECT_FALSE(unitBefore(0));
}

TEST(Numerals, SpokenNumbersBecomeDigits)
{
    struct Case {
        const char16_t *in, *out;
    } cases[] = {
        {u"零下二十度", u"-20度"},
        {u"负五", u"-五"}, // a lone numeral stays a character
        {u"分辨率一九二零乘一零八零", u"分辨率1920乘1080"},
        {u"七寸", u"7寸"},
        {u"二十", u"20"},
        {u"一二三", u"一二三"},
        {u"三星", u"三星"},
        {u"十二点八", u"12.8"},
        {u"三点一四", u"3.14"},
        {u"12点5", u"12.5"},
        {u"十点零五寸", u"10.5寸"}, // the right part is read as a whole number
        {u"三点", u"三点"}, // 点 at the end is left alone
        {u"点五", u"点五"}, // 点 at the start is left alone
        {u"１２寸", u"12寸"},
        {u"一千比一", u"1000比1"},
        {u"", u""},
    };
    for (const Case &c : cases) EXPECT_EQ(u8(vc_num(c.in)), u8(c.out)) << u8(c.in);
}

TEST(Numerals, ComparisonFormAndPureNumbers)
{
    struct Case {
        const char16_t *in, *cmp;
    } cases[] = {
        {u"1920 x 1080", u"1920X1080"},
        {u"1920*1080", u"1920X1080"},
        {u"1920×1080", u"1920X1080"},
        {u"85℃", u"85"},
        {u"-20度", u"-20"},
        {u"4k", u"4K"},
        {u"12.8寸", u"128寸"},
        {u"1000：1", u"10001"},
    };
    for (const Case &c : cases) EXPECT_EQ(u8(vc_cmp(c.in)), u8(c.cmp)) << u8(c.in);
    struct P {
        const char16_t *in;
        bool pure;
    } pures[] = {
        {u"", false},    {u"1920X1080", true}, {u"-20~85", true}, {u"1920x1080", false},
        {u"12.8", true}, {u"+5:3", true},      {u"7寸", false},
    };
    for (const P &p : pures) EXPECT_EQ(isPureNum(p.in), p.pure) << u8(p.in);
    EXPECT_EQ(cnCount(u"蓝鲸AB智联12"), 4);
    EXPECT_EQ(cnCount(u"、。（）"), 0);
}

TEST(Conversion, GbkAndWideText)
{
    EXPECT_EQ(gbk2w(nullptr), u"");
    EXPECT_EQ(gbk2w(""), u"");
    EXPECT_EQ(gbk2w("客户 A1"), u"客户 A1");
    // a lead byte without its trail byte, a character GBK lacks: one stand-in
    // each, the rest kept
    EXPECT_EQ(gbk2w("\x81"), u"\uFFFD");
    EXPECT_EQ(gbk2w("A\x81"), u"A\uFFFD");
    EXPECT_EQ(w2gbk(u""), "");
    EXPECT_EQ(w2gbk(u"尺寸12.8寸"), "尺寸12.8寸");
    EXPECT_EQ(w2gbk(u"\U0001F600"), "?");
    EXPECT_EQ(w2gbk(u"好\U0001F600"), "好?");
}
