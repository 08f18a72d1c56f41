// The number and date fill with the wider understanding: the rules' cases
// write alike, and every class of numbers and dates people say.
#include <gtest/gtest.h>
#include <cstring>
#include "base/gbk.h"
#include "mem/seam_mem.h"
#include "stats/autofill.h"
#include "stats/autofill_cases.h"
#include "voice/voice_fill.h"
#include "voice/vform.h"

namespace {

// a Wednesday
const VxTime kToday = {2026, 3, 25, 9, 0, 0, 3};

std::vector<AfWrite> wideFill(const char *sentence)
{
    std::vector<AfWrite> log;
    AfRun run{sentence, &kToday, &log, 0};
    af_numbers_wide(run);
    af_dates_wide(g_hwndMain, run);
    return log;
}

std::string u8(const char *gbk) { return gbk_to_utf8(gbk); }

TEST(AutoFillWide, WritesLikeTheRulesOnEveryRulesCase)
{
    for (const NumberCase &c : kNumberCases) {
        vf_build(c.form);
        AfRun run{c.sentence, nullptr, nullptr, 0};
        af_numbers_wide(run);
        for (size_t r = 0; r < c.texts.size(); r++)
            EXPECT_STREQ(vf_cell(int(r) + 1, 2)->text, c.texts[r]) << u8(c.sentence) << " row " << r + 1;
    }
    const VxTime day = {2024, 2, 28, 12, 0, 0, 3};
    for (const DateCase &c : kDateCases) {
        vf_build({{"S:日期", "D:", "D:"}});
        AfRun run{c.sentence, &day, nullptr, 0};
        af_dates_wide(g_hwndMain, run);
        EXPECT_STREQ(vf_cell(1, 2)->text, c.first) << u8(c.sentence);
        // two dates joined by 、 fill both ticks: the one case where the rules leave the second empty
        bool joined = strstr(c.sentence, "、") != nullptr;
        EXPECT_STREQ(vf_cell(1, 3)->text, joined ? "2024-3-8" : c.second) << u8(c.sentence);
    }
}

struct EntryCase {
    std::vector<std::vector<std::string>> form;
    const char *sentence;
    int row, col; // the cell that gets the text (from 1)
    const char *text;
};

void check(const std::vector<EntryCase> &cases)
{
    for (const EntryCase &c : cases) {
        vf_build(c.form);
        std::vector<AfWrite> log = wideFill(c.sentence);
        win *w = vf_cell(c.row, c.col);
        EXPECT_STREQ(w->text, c.text) << u8(c.sentence);
        bool logged = false;
        for (const AfWrite &a : log) logged = logged || (a.cell == w && a.text == c.text && !a.why.empty());
        EXPECT_TRUE(logged) << u8(c.sentence);
        if (w->style == K_D) {
            EXPECT_EQ(w->status, 1) << u8(c.sentence);
            EXPECT_EQ(vf_ctrl_text(w->number + initial.id_q), c.text);
        } else {
            EXPECT_EQ(vf_ctrl_text(w->number), c.text);
        }
    }
}

TEST(AutoFillWide, QuantitiesKeepTheirMultipliers)
{
    check({
        {{{"S:年用量", "E:"}}, "年用量3万片", 1, 2, "30000"}, // the rules write 3
        {{{"S:年用量", "E:"}}, "年用量七十K", 1, 2, "70000"},
        {{{"S:数量", "E:"}}, "数量两千", 1, 2, "2000"},
        {{{"S:数量", "E:"}}, "数量 两万五", 1, 2, "25000"},
        {{{"S:年份", "E:"}}, "年份一九二零", 1, 2, "1920"},
        {{{"S:预算", "E:"}}, "预算1.5万", 1, 2, "15000"},
    });
}

TEST(AutoFillWide, MoneyAndPercentages)
{
    check({
        {{{"S:单价", "E:"}}, "单价三块五", 1, 2, "3.5"},
        {{{"S:单价", "E:"}}, "单价 3块5", 1, 2, "3.5"}, // the rules write 3
        {{{"S:单价", "E:"}}, "单价五毛", 1, 2, "0.5"},
        {{{"S:单价", "E:"}}, "单价十二元", 1, 2, "12"},
        {{{"S:折扣", "E:"}}, "折扣百分之五", 1, 2, "5%"},
        {{{"S:良率", "E:"}}, "良率百分之九十九点五", 1, 2, "99.5%"},
    });
}

TEST(AutoFillWide, EntriesByTheirOwnLabelOrAPartOfTheRowLabel)
{
    check({
        // two entries in one row, each after its own label
        {{{"S:年用量", "E:", "S:单价", "E:"}}, "年用量5000 单价三块五", 1, 4, "3.5"},
        {{{"S:年用量", "E:", "S:单价", "E:"}}, "单价12 年用量5000", 1, 2, "5000"},
        {{{"S:型号/尺寸", "E:"}}, "尺寸 15", 1, 2, "15"},
        {{{"S:报价数量/个数", "E:"}}, "个数是20", 1, 2, "20"},
        // a spoken range or a number below zero
        {{{"S:工作温度", "E:"}}, "工作温度零下四十到八十五度", 1, 2, "-40~85"},
        {{{"S:温度", "E:"}}, "温度负二十至七十", 1, 2, "-20~70"},
        {{{"S:最低温度", "E:"}}, "最低温度零下三十", 1, 2, "-30"},
    });
}

TEST(AutoFillWide, DatesOfEveryKind)
{
    // 2026-3-25 is a Wednesday
    const std::vector<std::vector<std::string>> tick = {{"S:交期", "D:"}};
    const std::vector<std::vector<std::string>> entry = {{"S:交期", "E:"}};
    check({
        {tick, "交期下周五", 1, 2, "2026-4-3"},
        {tick, "交期这周五", 1, 2, "2026-3-27"},
        {tick, "交期下下周一", 1, 2, "2026-4-6"},
        {tick, "交期星期一", 1, 2, "2026-3-30"}, // the next Monday to come
        {tick, "交期礼拜天", 1, 2, "2026-3-29"},
        {tick, "交期下个星期三", 1, 2, "2026-4-1"},
        {tick, "交期月底", 1, 2, "2026-3-31"},
        {tick, "交期下个月初", 1, 2, "2026-4-1"},
        {tick, "交期下个月5号", 1, 2, "2026-4-5"},
        {tick, "交期4月1号", 1, 2, "2026-4-1"},
        {tick, "交期四月一日", 1, 2, "2026-4-1"},
        {tick, "交期是明天", 1, 2, "2026-3-26"},
        {entry, "交期下周五", 1, 2, "2026-4-3"},
        {entry, "交期4月1号", 1, 2, "2026-4-1"}, // the rules write 4
        // a dated tick named by the text left of it
        {{{"S:日期", "S:报价", "D:", "S:送样", "D:"}}, "送样下周五", 1, 5, "2026-4-3"},
        {{{"S:日期", "S:报价", "D:", "S:送样", "D:"}}, "报价明天 送样4月1号", 1, 3, "2026-3-26"},
    });
    // two dates of one row joined by 、 or 和
    for (const char *s : {"日期 3月5日、3月8日", "日期3月5日和3月8日", "交期 3月5号 和 下周一"}) {
        vf_build({{"S:日期", "D:", "D:"}, {"S:交期", "D:", "D:"}});
        wideFill(s);
        int row = strstr(s, "交期") ? 2 : 1;
        EXPECT_STREQ(vf_cell(row, 2)->text, "2026-3-5") << u8(s);
        EXPECT_STREQ(vf_cell(row, 3)->text, row == 1 ? "2026-3-8" : "2026-3-30") << u8(s);
    }
    // a time of day is no number
    vf_build({{"S:数量", "E:"}});
    wideFill("数量下午三点五十分再说");
    EXPECT_STREQ(vf_cell(1, 2)->text, "");
    // a note is no date, even when it speaks of one
    vf_build({{"S:备注", "E:"}});
    wideFill("备注 明天下午送");
    EXPECT_STREQ(vf_cell(1, 2)->text, "");
    // not dates: no month has a 32nd; a week without its day
    for (const char *s : {"交期32号", "交期下周", "交期周八", "交期13月1日"}) {
        vf_build(tick);
        wideFill(s);
        EXPECT_STREQ(vf_cell(1, 2)->text, "") << u8(s);
    }
}

} // namespace
