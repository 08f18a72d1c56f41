// The one fill pipeline: the window's command, the options it takes and the
// report it gives.
#include <gtest/gtest.h>
#include <cstring>
#include "doc/undo.h"
#include "mem/seam_mem.h"
#include "voice/fill_pipeline.h"
#include "voice/vform.h"

namespace {

// One row for each thing a fill can meet: a choice with a tick to move, an empty entry, an empty
// date, and an entry whose old text the sentence does not mention.
const std::vector<std::vector<std::string>> kOrder = {
    {"S:客户", "R:北汽", "R*:上汽"},
    {"S:亮度", "E:"},
    {"S:交货日期", "D:"},
    {"S:备注", "E:旧话"},
};

TEST(FillPipeline, WindowFillWritesEntriesAndDatesInOneUndoStep)
{
    vf_build(kOrder);
    // Sets the clock to 30 March 2026, which makes 明天 the 2026-3-31 expected below on whatever day
    // the test runs.
    vxm_set_time(VxTime{2026, 3, 30, 10, 0, 0, 1});
    undo_init();
    vxm_answer_sentence("客户北汽 亮度500 交货日期明天");
    voice_fill_ui(g_hwndMain);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    // Options come first by name alone; after the semicolon come the entries and dates, each with
    // its label.
    EXPECT_EQ(vxm_boxes()[0].text, "已填：北汽；亮度 500、交货日期 2026-3-31");
    EXPECT_EQ(vf_check(1, 2), 1);
    EXPECT_STREQ(vf_cell(2, 2)->text, "500");
    // The text in the cell and the text in the control are checked apart, as both have to be
    // written.
    EXPECT_EQ(vf_ctrl_text(vf_cell(2, 2)->number), "500");
    EXPECT_STREQ(vf_cell(3, 2)->text, "2026-3-31");
    // Writing a date also ticks its control, and the undo below has to take that tick back.
    EXPECT_EQ(vf_check(3, 2), 1);
    EXPECT_EQ(g_modified, 1);
    EXPECT_EQ(g_undoBusy, 0);
    // one step: undo brings back ticks and texts together
    ASSERT_EQ(g_undo.size(), 2u);
    undo_do(g_hwndMain);
    EXPECT_EQ(vf_check(1, 2), 0);
    EXPECT_EQ(vf_check(1, 3), 1);
    EXPECT_EQ(vf_ctrl_text(vf_cell(2, 2)->number), "");
    EXPECT_EQ(vf_check(3, 2), 0);
}

TEST(FillPipeline, EntriesAloneAreStillAFill)
{
    // There is no option to pick here, so the one written entry has to be enough for the success
    // message. In the second form the sentence names no label, nothing is written, and the message
    // about missing options appears.
    vf_build({{"S:亮度", "E:"}});
    undo_init();
    vxm_answer_sentence("亮度 800");
    voice_fill_ui(g_hwndMain);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].text, "已填：亮度 800");
    EXPECT_EQ(g_undo.size(), 2u);
    vf_build({{"S:亮度", "E:"}});
    vxm_answer_sentence("客户北汽");
    voice_fill_ui(g_hwndMain);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].text, "这张表里没有可以勾选的选项。");
}

TEST(FillPipeline, OptionsClearTodayAndReport)
{
    struct Case {
        FillOptions opt;
        const char *ticked; // 北汽, 上汽
        const char *entry, *date, *note;
    };
    // Each of the four changed sets differs from the defaults in one field, so a different result
    // can be traced to that field.
    FillOptions plain, clear, rules, noNumbers, fixedDay;
    clear.clearFirst = 1;
    rules.rulesOnly = 1;
    noNumbers.numbers = 0;
    // A day given in the options goes before the clock: the day after 2030-12-31 is 2031-1-1,
    // although the clock below says March 2026.
    fixedDay.today = VxTime{2030, 12, 31, 0, 0, 0, 0};
    // The numbers switch covers dates too: with 0, both the entry and the date stay empty while
    // the option is still ticked. clearFirst is seen in the last column, where 旧话 is gone.
    const Case cases[] = {
        {plain, "10", "500", "2026-3-31", "旧话"},   {clear, "10", "500", "2026-3-31", ""},
        {rules, "10", "500", "2026-3-31", "旧话"},   {noNumbers, "10", "", "", "旧话"},
        {fixedDay, "10", "500", "2031-1-1", "旧话"},
    };
    for (const Case &c : cases) {
        vf_build(kOrder);
        vxm_set_time(VxTime{2026, 3, 30, 10, 0, 0, 1});
        undo_init();
        FillReport rep;
        int n = fill_run(g_hwndMain, "客户北汽 亮度500 交货日期明天", c.opt, &rep);
        std::string ticked = std::to_string(vf_check(1, 2)) + std::to_string(vf_check(1, 3));
        EXPECT_EQ(ticked, c.ticked);
        EXPECT_STREQ(vf_cell(2, 2)->text, c.entry);
        EXPECT_STREQ(vf_cell(3, 2)->text, c.date);
        EXPECT_STREQ(vf_cell(4, 2)->text, c.note);
        // The result counts picks and writes together: 1 + 2 = 3 with the defaults, 1 with numbers
        // off.
        EXPECT_EQ(n, int(rep.res.picks.size() + rep.writes.size()));
        ASSERT_EQ(rep.res.picks.size(), 1u);
        EXPECT_STREQ(vc_why_text(rep.res.picks[0].why), "句中说了这个选项");
        for (const AfWrite &w : rep.writes) EXPECT_FALSE(w.why.empty()) << w.label;
        // fill_run adds no undo step by itself here, while voice_fill_ui ends with two states on
        // the list.
        EXPECT_EQ(g_undo.size(), 1u); // no undo step unless asked
    }
}

TEST(FillPipeline, ClearFirstEmptiesWhatTheTemplateCarried)
{
    vf_build({{"S:客户", "R:北汽", "R*:上汽"}, {"S:方案", "C*:前装"}, {"S:亮度", "E:800"}, {"S:日期", "D:2024-1-1"}});
    // Sets the status of the date by hand, so that there is something for the clearing to take
    // back.
    vf_cell(4, 2)->status = 1;
    // This window may be absent, so its text is set and checked just when it exists.
    win *note = pwd[initial.id_q];
    if (note) win_set_text(note, "备注");
    FillOptions opt;
    opt.clearFirst = 1;
    FillReport rep;
    // An empty sentence fills nothing and the result is 0, yet the clearing is done and marks the
    // form as modified. What was cleared is not counted and does not appear in the summary.
    EXPECT_EQ(fill_run(g_hwndMain, "", opt, &rep), 0);
    EXPECT_EQ(vf_check(1, 3), 0);
    EXPECT_EQ(vf_cell(1, 3)->status, 0);
    EXPECT_EQ(vf_check(2, 2), 0);
    EXPECT_STREQ(vf_cell(3, 2)->text, "");
    EXPECT_STREQ(vf_cell(4, 2)->text, "");
    EXPECT_EQ(vf_cell(4, 2)->status, 0);
    if (note) {
        EXPECT_STREQ(note->text, "");
    }
    EXPECT_EQ(g_modified, 1);
    EXPECT_EQ(fill_summary(rep), "");
}

} // namespace
