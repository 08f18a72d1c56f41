// The wider understanding: the rules' own cases decide alike, and every
// class of what people say to a form, as sentences on small forms.
#include <gtest/gtest.h>
#include <cstring>
#include "base/gbk.h"
#include "mem/seam_mem.h"
#include "voice/fill_pipeline.h"
#include "voice/rules_cases.h"
#include "voice/vc_text.h"
#include "voice/vc_wide.h"
#include "voice/vform.h"

namespace {

std::string g(const std::u16string &w) { return w2gbk(w); }
std::string u8(const std::string &gbk) { return gbk_to_utf8(gbk.c_str()); }

// "label=option/source" of the rules (wide = false) or the wider fill
std::string picks(const char16_t *sentence, bool wide, std::vector<std::string> *unsure = nullptr,
                  std::vector<int> *whys = nullptr)
{
    std::vector<VBlock> blocks;
    std::vector<win *> cells;
    voice_build_blocks(&blocks, &cells);
    VResult r;
    std::vector<std::string> u;
    if (wide)
        vc_fill_wide(sentence, blocks, &r, &u);
    else
        vc_fill(sentence, blocks, &r);
    std::string out;
    for (const VPick &p : r.picks) {
        out += (out.empty() ? "" : " ") + g(blocks[p.block].label) + "=" + g(blocks[p.block].options[p.option].text) +
            "/" + std::to_string(p.source);
        if (whys) whys->push_back(p.why);
    }
    if (unsure) *unsure = u;
    return out;
}

TEST(WideFill, DecidesLikeTheRulesOnEveryRulesCase)
{
    for (const auto *table : {&kExactCases, &kDuplicateCases, &kMeasuredCases, &kFuzzyCases}) {
        for (const RulesCase &c : *table) {
            vf_build(c.form);
            EXPECT_EQ(picks(c.sentence, true), c.picks) << g(c.sentence);
        }
    }
    // sentences the rules decide on a form of every kind of row
    vf_build({
        {"S:客户", "R:北汽", "R:上汽", "R:蓝鲸智联"},
        {"S:尺寸", "R:7寸", "R:10.1寸", "R:12.3寸"},
        {"S:分辨率", "R:1024X600", "R:1920X1080"},
        {"S:亮度", "R:500", "R:800"},
        {"S:对比度", "R:1000:1", "R:800:1"},
        {"S:温度", "R:-20~85℃", "R:-40~85℃"},
        {"S:方案", "C:前装", "C:车载前装", "C:后装"},
    });
    const char16_t *sentences[] = {
        u"客户 北汽 尺寸 7 寸 分辨率 1920 乘 1080",
        u"客户北汽，尺寸七寸，分辨率一九二零乘一零八零",
        u"亮度800尼特 对比度1000比1",
        u"温度-20度到85度 方案车载前装",
        u"客户蓝京智联 尺寸十点一",
        u"分辨率19201080 尺寸十二点三",
        u"天气不错",
        u"",
    };
    for (const char16_t *s : sentences) {
        EXPECT_EQ(picks(s, true), picks(s, false)) << g(s);
        // and the values it reads are the rules' values
        std::u16string s0, s1, st, w0, w1, wt;
        vc_norm(s, &s0, &s1, &st);
        vc_norm_wide(s, &w0, &w1, &wt);
        std::string rules, wide;
        for (const VKV &v : vc_values(s1, true)) rules += std::to_string(v.kind) + ":" + g(v.value) + " ";
        for (const VKV &v : vc_values_wide(w1)) wide += std::to_string(v.kind) + ":" + g(v.value) + " ";
        EXPECT_EQ(wide, rules) << g(s);
    }
}

struct WideCase {
    std::vector<std::vector<std::string>> form;
    const char16_t *sentence;
    const char *picks; // of the wider fill
    int why; // of its last pick (-1: none)
};

void check(const std::vector<WideCase> &cases)
{
    for (const WideCase &c : cases) {
        vf_build(c.form);
        std::vector<int> whys;
        std::string wide = picks(c.sentence, true, nullptr, &whys), rules = picks(c.sentence, false);
        std::string said = u8(g(c.sentence)) + " wide: " + u8(wide) + " rules: " + u8(rules);
        EXPECT_EQ(wide, c.picks) << said;
        if (c.why >= 0 && !whys.empty()) {
            EXPECT_EQ(whys.back(), c.why) << said;
        }
        // what the rules made of it differs: these are the widenings
        EXPECT_NE(rules, c.picks) << "rules alone already: " << said;
    }
}

TEST(WideFill, UnitWordsAndLetterCase)
{
    check({
        {{{"S:亮度", "R:500nit", "R:800nit"}}, u"亮度800尼特", "亮度=800nit/0", VWHY_UNIT},
        {{{"S:亮度", "R:500 nits", "R:800 nits"}}, u"亮度八百尼特", "亮度=800nits/0", VWHY_UNIT},
        {{{"S:亮度", "R:500nit", "R:800nit"}}, u"亮度800cd/m2", "亮度=800nit/0", VWHY_UNIT},
        {{{"S:尺寸", "R:7寸", "R:10.1寸"}}, u"尺寸7英寸", "尺寸=7寸/0", VWHY_UNIT},
        {{{"S:尺寸", "R:7inch", "R:10inch"}}, u"尺寸十寸", "尺寸=10inch/0", VWHY_UNIT},
        {{{"S:刷新率", "R:60Hz", "R:120Hz"}}, u"刷新率一百二十赫兹", "刷新率=120Hz/0", VWHY_UNIT},
        {{{"S:功率", "R:50W", "R:100W"}}, u"功率一百瓦", "功率=100W/0", VWHY_UNIT},
        {{{"S:厚度", "R:3mm", "R:5mm"}}, u"厚度五毫米", "厚度=5mm/0", VWHY_UNIT},
        {{{"S:接口", "R:DP", "R:AV"}}, u"接口用dp", "接口=DP/0", VWHY_UNIT},
    });
}

TEST(WideFill, RangesSaidAnyWay)
{
    const std::vector<std::vector<std::string>> form = {{"S:温度", "R:-20~70℃", "R:-40~85℃"}};
    check({
        {form, u"温度零下四十到八十五度", "温度=-40~85℃/0", VWHY_RANGE},
        {form, u"温度负四十至八十五", "温度=-40~85℃/0", VWHY_RANGE},
        {form, u"温度-20～70°C", "温度=-20~70℃/0", VWHY_RANGE},
        {form, u"温度负二十到七十", "温度=-20~70℃/0", VWHY_RANGE},
        {{{"S:工作温度", "R:-40~85℃", "R:0~70℃"}}, u"工作温度零到七十度", "工作温度=0~70℃/0", VWHY_RANGE},
    });
}

TEST(WideFill, OptionWordsPrefixesShortOptionsAndNoneOf)
{
    check({
        // the beginning of exactly one option replaces a sound-alike pick
        {{{"S:客户", "R:长安", "R:长城汽车", "R:北汽"}}, u"客户长城", "客户=长城汽车/0", VWHY_PREFIX},
        {{{"S:项目阶段", "R:样品", "R:小批量", "R:量产"}}, u"项目阶段小批", "项目阶段=小批量/0", VWHY_PREFIX},
        // a one-character option right after its row label
        {{{"S:触摸", "R:有", "R:无"}}, u"触摸无", "触摸=无/0", VWHY_SHORT},
        {{{"S:加急", "R:是", "R:否"}}, u"加急是，客户北汽", "加急=是/0", VWHY_SHORT},
        {{{"S:加急", "R:是", "R:否"}}, u"加急 为 否", "加急=否/0", VWHY_SHORT},
        // 不要 + row label: the row's 无 / 否
        {{{"S:触摸", "R:电阻", "R:电容", "R:无"}}, u"不要触摸", "触摸=无/0", VWHY_NONE_OF},
        {{{"S:加急", "R:是", "R:否"}}, u"这单不需要加急", "加急=否/0", VWHY_NONE_OF},
    });
}

TEST(WideFill, NegatedOptionsAreNeverTicked)
{
    const std::vector<std::vector<std::string>> form = {{"S:客户", "R:北汽", "R:广汽", "R:长安"}};
    check({
        {form, u"客户不是北汽是广汽", "客户=广汽/0", VWHY_EXACT},
        {form, u"客户 别选北汽 要长安", "客户=长安/0", VWHY_EXACT},
        {form, u"不要北汽", "", -1},
        {form, u"除了北汽都行", "", -1},
        {{{"S:方案", "C:前装", "C:后装"}}, u"方案前装，没有后装", "方案=前装/0", VWHY_EXACT},
    });
    // the 别 of 特别 and 类别 denies nothing
    vf_build(form);
    EXPECT_EQ(picks(u"特别北汽", true), picks(u"特别北汽", false));
    EXPECT_EQ(picks(u"类别北汽", true), "客户=北汽/0");
}

TEST(WideFill, TimesOfDayAreNoMeasurements)
{
    const std::vector<std::vector<std::string>> form = {{"S:尺寸", "R:3寸", "R:7寸", "R:10寸"}, {"S:客户", "R:北汽"}};
    check({
        {form, u"明天下午三点钟来拿货", "", -1},
        {form, u"客户北汽，上午十点半来", "客户=北汽/0", VWHY_EXACT},
        {form, u"晚上八点半送，三点钟也行", "", -1},
    });
    // a decimal point is still a decimal point
    vf_build(form);
    EXPECT_EQ(picks(u"尺寸三点零", true), picks(u"尺寸三点零", false));
}

TEST(WideFill, NearestLabelWhenTwoRowsShareAKind)
{
    const std::vector<std::vector<std::string>> form = {{"S:亮度", "R:500", "R:800"}, {"S:背光亮度", "R:500", "R:800"}};
    check({
        // the rules give the first brightness to the first row
        {form, u"背光亮度800尼特 亮度500尼特", "背光亮度=800/0 亮度=500/0", VWHY_MEASURED},
        // a plain number right after its label
        {form, u"背光亮度800 亮度500", "亮度=500/0 背光亮度=800/0", VWHY_NEAREST},
        {{{"S:型号/尺寸", "R:7寸", "R:10寸"}}, u"尺寸 10", "型号/尺寸=10寸/0", VWHY_NEAREST},
        // a row label that holds the spoken one
        {{{"S:屏幕尺寸", "R:7寸", "R:10寸"}}, u"尺寸 10", "屏幕尺寸=10寸/0", VWHY_NEAREST},
    });
}

TEST(WideFill, ABeginningInsideAnotherMentionNamesNothing)
{
    // 车载 is the beginning of 车载后装, but here it belongs to 车载前装 of the other row
    vf_build({{"S:方案", "R:车载前装", "R:家用"}, {"S:类型", "R:车载后装", "R:改装"}});
    EXPECT_EQ(picks(u"方案车载前装", true), picks(u"方案车载前装", false));
    // and a beginning that is a row label names nothing either
    vf_build({{"S:客户", "R:北汽"}, {"S:类型", "R:客户定制", "R:通用"}});
    EXPECT_EQ(picks(u"客户北汽", true), "客户=北汽/0");
    vf_build({{"S:方案", "R:车载前装", "R:家用"}, {"S:类型", "R:车载后装机", "R:通用"}});
    EXPECT_EQ(picks(u"方案车载前装", true), "方案=车载前装/0");
}

TEST(WideFill, NumbersSaidApartStayApart)
{
    const std::vector<std::vector<std::string>> form = {
        {"S:尺寸", "R:10.1寸", "R:12.3寸"},
        {"S:分辨率", "R:1920X720", "R:1920X1080"},
    };
    // the rules join 12.3 and 1920 into one number once the comma is gone
    check({
        {form, u"尺寸12.3，一九二零乘七二零", "尺寸=12.3寸/0 分辨率=1920X720/0", VWHY_MEASURED},
    });
}

TEST(WideFill, TwoEquallyLikelyOptionsTickNothingAndSaySo)
{
    vf_build({{"S:客户", "R:长城汽车", "R:长城电子", "R:长安"}});
    std::vector<std::string> unsure;
    EXPECT_EQ(picks(u"客户长城", true, &unsure), "");
    ASSERT_EQ(unsure.size(), 1u);
    EXPECT_EQ(unsure[0], "「客户」没有勾：「长城」可以是长城汽车或长城电子，请说全。");
    vf_build({{"S:刷新率", "R:60Hz", "R:120Hz"}, {"S:帧率", "R:30Hz", "R:60Hz"}});
    EXPECT_EQ(picks(u"六十赫兹", true, &unsure), "");
    ASSERT_EQ(unsure.size(), 1u);
    EXPECT_NE(unsure[0].find("请说出行名"), std::string::npos);
    // with the row named it is no longer unsure
    EXPECT_EQ(picks(u"帧率六十赫兹", true, &unsure), "帧率=60Hz/0");
    EXPECT_TRUE(unsure.empty());

    // the window says so in its message
    vf_build({{"S:客户", "R:长城汽车", "R:长城电子", "R:长安"}});
    vxm_answer_sentence("客户长城");
    voice_fill_ui(g_hwndMain);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].text, "「客户」没有勾：「长城」可以是长城汽车或长城电子，请说全。");
    EXPECT_EQ(vf_check(1, 2) + vf_check(1, 3) + vf_check(1, 4), 0);
}

TEST(WideText, SpokenNumbersWithMultipliersMoneyAndPercent)
{
    struct N {
        const char16_t *said;
        const char *text; // null: not a number here
    } cases[] = {
        {u"3万", "30000"},
        {u"七十K", "70000"},
        {u"两千", "2000"},
        {u"两万五", "25000"},
        {u"1.5万", "15000"},
        {u"3千5", "3500"},
        {u"一九二零", "1920"},
        {u"三块五", "3.5"},
        {u"12块", "12"},
        {u"五毛", "0.5"},
        {u"三块二毛五", "3.25"},
        {u"百分之五", "5%"},
        {u"百分之十二点五", "12.5%"},
        {u"零下四十", "-40"},
        {u"十二点八", "12.8"},
        {u"三星", nullptr},
        {u"一汽", nullptr},
        {u"千瓦", nullptr},
        {u"5kg", "5"},
    };
    for (const N &c : cases) {
        VwNumber n;
        bool ok = vw_number(c.said, 0, &n);
        EXPECT_EQ(ok, c.text != nullptr) << g(c.said);
        if (ok && c.text) {
            EXPECT_EQ(g(n.text), c.text) << u8(g(c.said));
        }
    }
    // a run of digits longer than any quantity stays as it was typed
    std::u16string longRun(60, u'3');
    VwNumber big;
    EXPECT_FALSE(vw_number(longRun, 0, &big));
    EXPECT_FALSE(vw_number(longRun + u"万", 0, &big));
    size_t end;
    long day;
    EXPECT_FALSE(vw_int_at(longRun + u"号", 0, &end, &day));
    EXPECT_EQ(vw_spoken_numbers(longRun + u"万", nullptr), longRun + u"万");
    std::vector<std::u16string> widened;
    EXPECT_EQ(g(vw_spoken_numbers(u"年用量3万片，单价三块五，三星", &widened)), "年用量30000片，单价3.5，三星");
    ASSERT_EQ(widened.size(), 2u);
    EXPECT_EQ(g(widened[0]), "30000");
    int changed = 0;
    EXPECT_EQ(vw_blank_times(u"十二点八寸", &changed), u"十二点八寸");
    EXPECT_EQ(changed, 0);
    EXPECT_NE(vw_blank_times(u"下午三点来", &changed), u"下午三点来");
    EXPECT_EQ(changed, 1);
}

} // namespace
