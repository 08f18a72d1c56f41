// Mining the voice records step by step with small record sets, the bounds
// of the analysis, and the check with its questions and the added row.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "edit/editform.h"
#include "folder.h"
#include "mem/seam_mem.h"
#include "stats/records.h"
#include "stats/stats.h"

namespace {

TEST(MiningText, UnitsEdgesAndOverlap)
{
    // Lengths are in units of two bytes, and an odd last byte counts as one more: three letters
    // make two units, two Chinese characters also two.
    EXPECT_EQ(0, vgb_len(""));
    EXPECT_EQ(1, vgb_len("a"));
    EXPECT_EQ(2, vgb_len("abc"));
    EXPECT_EQ(2, vgb_len("北汽"));
    EXPECT_EQ("北", vfirst("北汽"));
    EXPECT_EQ("汽", vlast("北汽"));
    EXPECT_EQ("a", vfirst("a"));
    // A filler word spoils a value only at its first or last character; in the middle it is part
    // of the value.
    const struct {
        const char *text;
        bool bad;
    } edges[] = {{"的北汽", true}, {"北汽了", true}, {"啊", true}, {"北汽", false}, {"a", false}, {"北的汽", false}};
    for (const auto &e : edges) EXPECT_EQ(e.bad, vbad_edge(e.text)) << e.text;
    // The share is the common units divided by the length of the shorter text. 长安汽车 and 长城汽车 have
    // three of four in common, so 0.75; 北汽集团 and 上汽 share one of two, so 0.5. A text of a single
    // unit gives 0 even when the other contains it.
    const struct {
        const char *a, *b;
        double want;
    } overlaps[] = {
        {"北汽", "北汽集团", 1.0}, {"比亚迪", "比亚", 1.0},        {"北", "北汽", 0.0},
        {"abc", "北汽", 0.0},      {"长安汽车", "长城汽车", 0.75}, {"北汽集团", "上汽", 0.5},
    };
    for (const auto &o : overlaps) EXPECT_DOUBLE_EQ(o.want, voverlap(o.a, o.b)) << o.a << " " << o.b;
    EXPECT_TRUE(vhas("北汽集团", "汽集"));
    EXPECT_FALSE(vhas("北汽", "集团"));
}

TEST(MiningText, ValueAfterALabel)
{
    // A value starts after the separators and ends at a space or an ASCII character, while
    // full-width marks inside it are kept. It needs at least two characters and is cut after
    // fourteen. The full-width colon is not skipped as a separator, unlike the full-width comma.
    const struct {
        const char *text;
        const char *want; // null: no value
    } cases[] = {
        {"客户 北汽 尺寸12.8", "北汽"},
        {"客户北汽，项目DV", "北汽，项目"},
        {"客户：北汽", "：北汽"},
        {"客户:= 北汽", "北汽"},
        {"客户，，北汽", "北汽"},
        {"客户、　（北汽）", "北汽）"},
        {"客户 小鹏", "小鹏"}, // a character whose second byte is low is no mark
        {"客户 丁四", "丁四"},
        {"客户 \x81\x40\x81\x41",
         "\x81\x40\x81\x41"}, // GBK's own characters       {"客户 12寸", nullptr}, // a value that starts with a digit is empty
        {"客户 北", nullptr},
        {"客户", nullptr},
        {"客户#北汽", nullptr},
        {"客户一二三四五六七八九十一二三四五", "一二三四五六七八九十一二三四"},
    };
    for (const auto &c : cases) {
        std::string v;
        // The 4 is the offset just behind 客户, two characters of two bytes each.
        EXPECT_EQ(c.want != nullptr, vvalue_after(c.text, 4, &v)) << c.text;
        if (c.want) {
            EXPECT_EQ(c.want, v) << c.text;
        }
    }
}

TEST(MiningText, RunsOfMoreThanTwoHanzi)
{
    // Here a full-width comma ends a run, unlike in the value after a label, and runs of one or
    // two characters are dropped.
    const struct {
        const char *text;
        std::vector<std::string> want;
    } cases[] = {
        {"北汽 比亚迪集团 下单", {"比亚迪集团"}},
        {"ab宁德时代", {"宁德时代"}},
        {"一二三，四五六", {"一二三", "四五六"}},
        {"北汽", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        std::vector<std::string> got;
        vruns(c.text, &got);
        EXPECT_EQ(c.want, got) << c.text;
    }
}

TEST(MiningText, CountingKeepsValuesDistinct)
{
    // Values and counts are parallel lists in the order of first hearing. Adding a value leaves
    // the heard number alone; that is raised by the collecting code.
    VGroup g;
    vg_add(&g, "北汽");
    vg_add(&g, "上汽");
    vg_add(&g, "北汽");
    EXPECT_EQ((std::vector<std::string>{"北汽", "上汽"}), g.values);
    EXPECT_EQ((std::vector<int>{2, 1}), g.counts);
    EXPECT_EQ(0, g.heard);
}

// Writes each group as name, values with their counts, then the number of times heard, such as
// "客户:北汽=2,比亚迪=1/3;". No groups give an empty text, which is how the cases state that nothing was
// found.
std::string show(const std::vector<VGroup> &gs)
{
    std::string s;
    for (const VGroup &g : gs) {
        s += g.name + ":";
        for (size_t k = 0; k < g.values.size(); k++)
            s += (k ? "," : "") + g.values[k] + "=" + std::to_string(g.counts[k]);
        s += "/" + std::to_string(g.heard) + ";";
    }
    return s;
}

// The first text of each row names a category, and the options behind it are the values already
// known. 项目阶段 serves the cases in which only part of a category is said, or a value lies inside a
// label.
const TuForm kForm = {{{"S:客户", "R:长安", "R:吉利"},
                       {"S:尺寸", "R:7寸", "R:10寸"},
                       {"S:项目阶段", "R:样品", ""},
                       {"S:接口", "C:LVDS", "C:MIPI"}},
                      {},
                      {}};

// Every test starts from a reset platform, no form and an empty folder named after the test, so
// neither records nor a dictionary carry over.
struct Mining : ::testing::Test {
    std::string dir;
    void SetUp() override
    {
        vxm_reset();
        model_free();
        dir = tf_folder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override
    {
        tu_teardown();
        tf_remove(dir);
    }
    // The file name is fixed, so a test that needs a second record file writes it itself under
    // another date.
    void records(const std::string &text) { tf_write(dir + "语音记录_2026-01-01_00-00-00.txt", text); }
    std::string dict() const { return tf_read(dir + "类别词典.txt"); }
};

// An empty dictionary before means that no file is written at all. The text afterwards is compared
// byte for byte, so it also shows that damaged lines are left as they were.
struct MineCase {
    const char *what;
    std::string dict_before, records, groups;
    int lines;
    std::string dict_after;
};

TEST_F(Mining, EachStepWithASmallRecordSet)
{
    // Only a value said right after a category is learnt. One recognised by a dictionary key, a
    // shared ending or its likeness to an earlier value joins the group but is not written to the
    // dictionary. In the long run of twelve characters the first nine contain 宁德时代 and the last
    // nine start at 代, so only the first piece is matched.
    const MineCase cases[] = {
        {"a value after a row label, learnt", "", "2026-01-01 08:00:00\t客户 北汽 尺寸12.8\r\n", "客户:北汽=1/1;", 1,
         "客户\t北汽\r\n"},
        {"a value the form offers is no new value", "", "x\t客户 长安\r\n", "", 1, ""},
        {"a value inside a form text is not taken", "", "x\t客户 阶段\r\n", "", 1, ""},
        {"gathering goes on over full-width marks", "", "x\t客户北汽，项目DV\r\n", "客户:北汽，项目=1/1;", 1,
         "客户\t北汽，项目\r\n"},
        {"a prefix of a category", "", "x\t项目 量产\r\n", "项目阶段:量产=1/1;", 1, "项目阶段\t量产\r\n"},
        {"a value with a filler at its edge is rejected", "", "x\t客户 的北汽\r\n", "", 1, ""},
        {"no TAB: the whole line; an empty line is not counted", "", "客户 北汽\r\n\r\nx\t\r\n客户 北汽\n客户 比亚迪",
         "客户:北汽=2,比亚迪=1/3;", 3, "客户\t北汽\r\n客户\t北汽\r\n客户\t比亚迪\r\n"},
        {"a known dictionary value is not written again", "客户\t北汽\r\n", "x\t客户 北汽\r\n", "客户:北汽=1/1;", 1,
         "客户\t北汽\r\n"},
        {"the dictionary brings its categories", "供应商\t京东方\r\n", "x\t供应商 天马\r\n", "供应商:天马=1/1;", 1,
         "供应商\t京东方\r\n供应商\t天马\r\n"},
        {"a dictionary key inside a piece", "客户\t宁德时代\r\n", "x\t宁德时代集团 下单\r\n", "客户:宁德时代集团=1/1;",
         1, "客户\t宁德时代\r\n"},
        {"a company ending shared with a known value", "供应商\t京东方光电\r\n", "x\t天马光电 到了\r\n",
         "供应商:天马光电=1/1;", 1, "供应商\t京东方光电\r\n"},
        {"like a value heard before", "", "x\t客户 比亚迪\r\nx\t比亚迪汽车 来了\r\n", "客户:比亚迪=1,比亚迪汽车=1/2;",
         2, "客户\t比亚迪\r\n"},
        {"a long run gives its first and last nine units", "客户\t宁德时代\r\n", "x\t宁德时代一二三四五六七八\r\n",
         "客户:宁德时代一二三四五=1/1;", 1, "客户\t宁德时代\r\n"},
        {"a dictionary line of a megabyte teaches nothing",
         "客户\t" + std::string(1 << 20, 'a') + "\r\n供应商\t" + std::string(1 << 19, '\xB1') + "\r\n",
         "x\t供应商 天马\r\n", "", 1,
         "客户\t" + std::string(1 << 20, 'a') + "\r\n供应商\t" + std::string(1 << 19, '\xB1') + "\r\n"},
        {"damaged dictionary lines teach nothing", "\t北汽\r\n客户\r\n客\x01户\t北汽集团\r\n客户\t北\r\n",
         "x\t北汽集团 来了\r\n", "", 1, "\t北汽\r\n客户\r\n客\x01户\t北汽集团\r\n客户\t北\r\n"},
    };
    for (const MineCase &c : cases) {
        // The folder is renewed for each case, because a dictionary learnt in one would make the
        // next one's values known.
        tf_remove(dir);
        dir = tf_folder("mine");
        model_free();
        tu_build(kForm);
        if (!c.dict_before.empty()) tf_write(dir + "类别词典.txt", c.dict_before);
        records(c.records);
        std::vector<VGroup> gs;
        // The starting value is one that no count can have, so a call that never sets it fails the
        // comparison.
        int lines = -1;
        voice_group_collect(dir.c_str(), &gs, &lines);
        EXPECT_EQ(c.groups, show(gs)) << c.what;
        EXPECT_EQ(c.lines, lines) << c.what;
        EXPECT_EQ(c.dict_after, dict()) << c.what;
    }
}

TEST_F(Mining, WithoutAFormOnlyTheDictionaryIsKnown)
{
    tf_write(dir + "类别词典.txt", "客户\t北汽\r\n");
    records("x\t客户 上汽\r\n");
    std::vector<VGroup> gs;
    int lines = 0;
    // The clock is passed in, and the final 0 keeps the dictionary from being written. No form was
    // built, so the category 客户 comes from the dictionary line alone.
    voice_group_collect_clock(dir.c_str(), &gs, &lines, vxs_tick_count, 0);
    EXPECT_EQ("客户:上汽=1/1;", show(gs));
    EXPECT_EQ("客户\t北汽\r\n", dict()); // nothing learnt when asked not to
}

TEST_F(Mining, NewestTwentyFilesAndTwoHundredLines)
{
    std::string many;
    for (int k = 0; k < 250; k++) many += "x\t客户 北汽\r\n";
    records(many);
    tu_build(kForm);
    std::vector<VGroup> gs;
    int lines = 0;
    voice_group_collect_clock(dir.c_str(), &gs, &lines, vxs_tick_count, 0);
    EXPECT_EQ(201, lines); // the line over the bound is counted, not analysed
    EXPECT_EQ("客户:北汽=200/200;", show(gs));

    tf_remove(dir);
    dir = tf_folder("twenty");
    // The day in the name grows in the order of writing, so the first two files are the oldest by
    // either measure. They alone hold 上汽, which must therefore be missing from the result.
    for (int k = 0; k < 22; k++) {
        char name[64];
        snprintf(name, sizeof name, "语音记录_2026-01-%02d_00-00-00.txt", k + 1);
        tf_write(dir + name, k < 2 ? "x\t客户 上汽" : "x\t客户 北汽"); // no LF at the end: joined with one
    }
    // The lists still hold the 200 hits of the first half; the call has to replace them, or the
    // counts below would be too high.
    voice_group_collect_clock(dir.c_str(), &gs, &lines, vxs_tick_count, 0);
    EXPECT_EQ(20, lines);
    EXPECT_EQ("客户:北汽=20/20;", show(gs));
}

uint32_t s_now = 0;
// Time passes only when the clock is read, so the stopping point depends on the number of looks
// and not on the speed of the machine.
uint32_t slow_clock() { return s_now += 100; } // every look 100 ms later

TEST_F(Mining, TheAnalysisStopsFourHundredMillisecondsAfterItStarted)
{
    std::string many;
    for (int k = 0; k < 10; k++) many += "x\t客户 北汽\r\n";
    records(many);
    tu_build(kForm);
    std::vector<VGroup> gs;
    int lines = 0;
    // The first look gives 0xFFFFFF64 and the third 0x2C, past the wrap. The elapsed time has to
    // be an unsigned difference: 0x2C less 0xFFFFFF64 is 200, while comparing the two values
    // directly would go wrong.
    s_now = 0xFFFFFF00u; // the tick count wraps meanwhile
    voice_group_collect_clock(dir.c_str(), &gs, &lines, slow_clock, 0);
    EXPECT_EQ(5, lines); // lines 1..4 at 100..400 ms, line 5 at 500 ms stops
    EXPECT_EQ("客户:北汽=4/4;", show(gs));
}

// ---- the check -----------------------------------------------------------------------

struct Check : Mining {
    // Opens the form in memory only and names it in the test's folder, where the records lie. The
    // form file does not exist yet, so finding it later proves a save.
    void open_form()
    {
        ef_open(kForm);
        snprintf(filename, sizeof filename, "%s报价单.vx", dir.c_str());
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        for (const VxmBox &b : vxm_boxes()) t.push_back(b.caption + "|" + b.text);
        return t;
    }
};

const char kAsk[] = "语音记录|语音记录里「客户」这一类，说过 3 次，出现了这些新值（表里没有）：\n北汽、比亚迪、上汽\n\n"
                    "要不要在表尾加一行「单选」放这些？";
// This second question comes only after a yes to the first. Its answer chooses the kind of option
// and cannot call off the row.
const char kKind[] = "加一行|用「复选框」而不是单选吗？\n（确定=复选，取消=单选）";

TEST_F(Check, NoFormOpen)
{
    vxm_reset();
    voice_record_check_ui(nullptr);
    ASSERT_EQ(1u, vxm_boxes().size());
    EXPECT_EQ("语音记录|先打开一张表，再用这个。", texts()[0]);
}

TEST_F(Check, NoAnswersAddNothingAndAskNoMoreUntilNewRecords)
{
    records("x\t客户 北汽\r\nx\t客户 比亚迪\r\nx\t客户 上汽\r\n");
    open_form();
    int rows = g_rows;
    // Answers are queued before the call and used up in the order of the boxes, so each test gives
    // as many as it expects questions.
    vxm_answer_box(VX_IDNO);
    voice_record_check_ui(g_hwndMain);
    EXPECT_EQ((std::vector<std::string>{kAsk}), texts());
    EXPECT_EQ(VX_MB_YESNO | VX_MB_ICONQUESTION, vxm_boxes()[0].flags);
    EXPECT_EQ(rows, g_rows);
    EXPECT_EQ(0, g_modified);
    EXPECT_FALSE(tf_exists(filename));
    // The statistics file is written even after a no. It is what lets the next call see that the
    // records are unchanged and stay silent.
    EXPECT_TRUE(tf_exists(dir + "统计数据.txt"));

    vxm_clear_log();
    voice_record_check_ui(g_hwndMain); // the records are unchanged: not a word
    EXPECT_TRUE(vxm_boxes().empty());

    // A further record file changes the set of records, and that alone brings the question back
    // after the earlier no.
    tf_write(dir + "语音记录_2026-01-02_00-00-00.txt", "x\t客户 吉利汽车\r\n");
    vxm_answer_box(VX_IDYES);
    vxm_answer_box(VX_IDNO);
    voice_record_check_ui(g_hwndMain);
    ASSERT_EQ(3u, vxm_boxes().size());
    EXPECT_EQ(kKind, texts()[1]);
}

TEST_F(Check, YesAddsARowOfTheHeardValuesAndSavesTheForm)
{
    records("x\t客户 北汽\r\nx\t客户 比亚迪\r\nx\t客户 上汽\r\n");
    for (int check = 0; check < 2; check++) {
        tu_teardown();
        // Without this the second round would find the records unchanged and ask nothing.
        vxs_remove((dir + "统计数据.txt").c_str());
        // The form saved by the first round has to go too, or the check for a save would pass in
        // the second round without one.
        vxs_remove(filename);
        open_form();
        int rows = g_rows;
        vxm_answer_box(VX_IDYES);
        vxm_answer_box(check ? VX_IDYES : VX_IDNO);
        voice_record_check_ui(g_hwndMain);
        EXPECT_EQ((std::vector<std::string>{kAsk, kKind, "语音记录|已加了一行（记得核对后保存）。"}), texts());
        ASSERT_EQ(rows + 1, g_rows);
        // Three values were heard, but the form is three cells wide and the label takes the first,
        // so the row holds only the first two.
        EXPECT_EQ(check ? "S:客户|C:北汽|C:比亚迪" : "S:客户|R:北汽|R:比亚迪", ef_row(g_rows - 1));
        EXPECT_TRUE(tf_exists(filename)); // saved at once
    }
}

TEST_F(Check, WhichGroupIsOffered)
{
    // A group is offered from three hearings on, whether or not the values differ. In the third
    // case 客户 is heard four times and 尺寸 three, so only 客户 is asked about. With nine values the
    // question names eight but still says nine times.
    const struct {
        const char *what, *records;
        const char *ask; // "" for no question
    } cases[] = {
        {"two values heard twice: not offered", "x\t客户 北汽\r\nx\t客户 比亚迪\r\n", ""},
        {"two values heard three times", "x\t客户 北汽\r\nx\t客户 比亚迪\r\nx\t客户 北汽\r\n",
         "语音记录里「客户」这一类，说过 3 "
         "次，出现了这些新值（表里没有）：\n北汽、比亚迪\n\n要不要在表尾加一行「单选」放这些？"},
        {"the group heard most wins",
         "x\t尺寸 加大 客户 北汽\r\nx\t尺寸 加长 客户 上汽\r\nx\t尺寸 加宽\r\nx\t客户 比亚迪\r\nx\t客户 理想\r\n",
         "语音记录里「客户」这一类，说过 4 "
         "次，出现了这些新值（表里没有）：\n北汽、上汽、比亚迪、理想\n\n要不要在表尾加一行「单选」放这些？"},
        {"only the first eight values",
         "x\t客户 甲一\r\nx\t客户 乙二\r\nx\t客户 丙三\r\nx\t客户 癸十\r\nx\t客户 戊五\r\nx\t客户 己六\r\n"
         "x\t客户 庚七\r\nx\t客户 辛八\r\nx\t客户 壬九\r\n",
         "语音记录里「客户」这一类，说过 9 "
         "次，出现了这些新值（表里没有）：\n甲一、乙二、丙三、癸十、戊五、己六、庚七、辛八\n\n"
         "要不要在表尾加一行「单选」放这些？"},
        {"no records: the file gets its header lines only", "", ""},
    };
    for (const auto &c : cases) {
        tu_teardown();
        tf_remove(dir);
        // The new folder also drops the statistics file, so each case is judged as a first look at
        // its records.
        dir = tf_folder("offer");
        if (*c.records) records(c.records);
        open_form();
        vxm_answer_box(VX_IDNO);
        voice_record_check_ui(g_hwndMain);
        if (*c.ask) {
            ASSERT_EQ(1u, vxm_boxes().size()) << c.what;
            EXPECT_EQ(c.ask, vxm_boxes()[0].text) << c.what;
        } else {
            EXPECT_TRUE(vxm_boxes().empty()) << c.what;
        }
        std::string db = tf_read(dir + "统计数据.txt");
        // The file has to begin with the header, even when no question was asked. Only the start
        // of the update line is compared, since the rest of it varies.
        EXPECT_EQ(0u, db.find("#vexto 统计数据 v1\n#更新\t")) << c.what;
        if (!*c.records) {
            EXPECT_EQ(3, (int)std::count(db.begin(), db.end(), '\n')) << c.what;
        }
    }
}

TEST_F(Check, ARowThatCannotBeAddedIsReported)
{
    records("x\t客户 北汽\r\nx\t客户 比亚迪\r\nx\t客户 上汽\r\n");
    // Each row has a single cell, which the label fills, so there is no place left for a value.
    // Both questions are still asked, and the failure shows only when the row is to be added.
    ef_open(TuForm{{{"S:客户"}, {"S:备注"}}, {}, {}}); // no cell could hold a name
    snprintf(filename, sizeof filename, "%s报价单.vx", dir.c_str());
    vxm_answer_box(VX_IDYES);
    vxm_answer_box(VX_IDNO);
    voice_record_check_ui(g_hwndMain);
    ASSERT_EQ(3u, vxm_boxes().size());
    EXPECT_EQ("语音记录|这一行没加成（可能列数不够或这张表不允许改行）。", texts()[2]);
    EXPECT_EQ(VX_MB_OK | VX_MB_ICONWARNING, vxm_boxes()[2].flags);
    // A row that was not added must not lead to a save.
    EXPECT_FALSE(tf_exists(filename));
}

} // namespace
