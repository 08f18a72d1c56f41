// 修改成组名称: splitting the sentence, renaming and adding option cells in
// place, the messages, the trace and the start-up hooks.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "testutil.h"
#include "doc/cellctl.h"
#include "doc/formsave.h"
#include "doc/undo.h"
#include "model/load.h"
#include "voice/group_rename.h"

namespace {

TEST(GroupRenameParse, KeyAndNames)
{
    struct Case {
        const char *sentence, *key;
        std::vector<std::string> names;
    } cases[] = {
        {"销售按我这个最新的名单来：张三、李四、王五", "销售", {"张三", "李四", "王五"}},
        {"请把销售这一组改成张三，李四", "销售", {"张三", "李四"}},
        {"客户是：北汽，上汽", "客户", {"北汽", "上汽"}},
        {"销售名单是分别是张三/李四|王五", "销售", {"张三", "李四", "王五"}},
        {"将尺寸选项换成 7寸；10寸　12寸", "尺寸", {"7寸", "10寸", "12寸"}},
        {"  销售：  ", "销售", {}},
        {"销售 张三 李四", "", {"销售", "张三", "李四"}}, // no separator: the caller finds the row label
        {"按销售来", "", {"按销售来"}}, // a separator at the very start names no row
        // the comma before the separator belongs to the sentence, not the key
        {"销售，改成：张三、李四", "销售", {"张三", "李四"}},
        {"客户, 换成北汽", "客户", {"北汽"}},
    };
    for (const Case &k : cases) {
        VgParse p;
        vg_parse(k.sentence, &p);
        EXPECT_EQ(p.key, k.key) << k.sentence;
        EXPECT_EQ(p.names, k.names) << k.sentence;
    }
}

TEST(GroupRenameParse, LimitsAreKeptOnCharacters)
{
    // 80 names are given; the first 64 fill the list and the rest are dropped without an error.
    std::string many = "销售：";
    for (int k = 0; k < 80; k++) many += "甲" + std::to_string(k) + "、";
    VgParse p;
    vg_parse(many.c_str(), &p);
    EXPECT_EQ(p.names.size(), 64u);
    std::string longName = "销售：";
    // 60 characters are 120 bytes in GBK. The limit of 79 bytes falls inside the 40th character,
    // so 39 whole ones, 78 bytes, are kept.
    for (int k = 0; k < 60; k++) longName += "长";
    vg_parse(longName.c_str(), &p);
    ASSERT_EQ(p.names.size(), 1u);
    EXPECT_EQ(p.names[0].size(), 78u); // 79 bytes would split a character
    std::string longKey;
    // 70 characters are 140 bytes; the key is cut to 100 bytes, 50 whole characters.
    for (int k = 0; k < 70; k++) longKey += "组";
    vg_parse((longKey + "：甲").c_str(), &p);
    EXPECT_EQ(p.key.size(), 100u);
}

TEST(GroupRenameText, Helpers)
{
    // A writable array, because vg_chop_tail shortens the text in place.
    char s[64] = "销售这一组";
    EXPECT_EQ(vg_endswith(s, "这一组"), 1);
    EXPECT_EQ(vg_chop_tail(s, "这一组"), 1);
    EXPECT_STREQ(s, "销售");
    // "\xB0\xA1" ends with the byte A1 but no character "\xA1..." ends it
    EXPECT_EQ(vg_endswith("\xB0\xA1\xA1", "\xA1\xA1"), 0);
    // Wide commas, semicolons, list marks and the wide space all become a plain comma, while the
    // wide colon becomes a plain colon and so can still divide key from names. The text shrinks in
    // place, two bytes to one for each mark.
    char t[64] = "甲、乙，丙；丁　戊：己";
    vg_norm_seps(t);
    EXPECT_STREQ(t, "甲,乙,丙,丁,戊:己");
    // Just enough for the longest marker: two bytes of GBK, one space and the closing zero.
    char m[4];
    struct Case {
        const char *text, *marker;
    } cases[] = {{"○ 张三", "○ "}, {"●张三", "●"}, {"□x", "□"}, {"张三", ""}, {"", ""}, {"a", ""}};
    for (const Case &k : cases) {
        vg_marker_prefix(k.text, m, sizeof m);
        EXPECT_STREQ(m, k.marker) << k.text;
    }
}

// The rows are built for the cases below: blank cells right of the options leave room for added
// ones, row 3 has two families of different size, and row 4 has an entry but no option to rename.
const TuForm kForm = {{{"S:客户", "R*:北汽", "R:上汽", "", ""},
                       {"S:销售", "R:甲", "R:乙", "", ""},
                       {"S:尺寸", "R:小", "R5:中", "R5:大", ""},
                       {"S:备注", "E:旧", "", "", ""}},
                      {},
                      {}};

class GroupRename : public ::testing::Test {
protected:
    void SetUp() override { open(kForm); }
    void TearDown() override
    {
        // The trace switch and the automatic text are globals that outlive a test, so they are
        // cleared before the next one starts.
        g_vgLog = 0;
        g_vgAuto[0] = 0;
        tu_teardown();
    }
    void open(const TuForm &f)
    {
        // The order matters: the controls need both the windows and the form, and the undo list
        // has to start from the finished form. g_modified is cleared last, so a 1 found later
        // comes from the rename.
        tu_windows();
        tu_build(f);
        layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
        undo_init();
        g_modified = 0;
    }
    std::string say(const char *sentence)
    {
        // Clears the log first, so the message returned belongs to this call. With a null sentence
        // nothing is scripted and the dialog counts as cancelled. An empty result means that no
        // box was shown.
        vxm_clear_log();
        if (sentence) vxm_answer_sentence(sentence);
        voice_group_ui(g_hwndMain);
        return vxm_boxes().empty() ? "" : vxm_boxes().back().text;
    }
};

TEST_F(GroupRename, LongerListAddsCellsRightOfTheGroup)
{
    EXPECT_EQ(say("销售按我这个最新的名单来：张三、李四、王五"),
              "已换成：张三、李四、王五\n（名单多，补建了 1 个格子）\n例：甲→张三  乙→李四  ");
    EXPECT_EQ(vxm_boxes().back().caption, "修改成组名称");
    EXPECT_STREQ(tu_cell(2, 2)->text, "张三");
    EXPECT_EQ(tu_text_ctl(2, 2)->text, "张三");
    // Column 4 was blank in the form. The third name turns it into an option of type R with the
    // family of its neighbours and no tick.
    win *added = tu_cell(2, 4);
    EXPECT_STREQ(added->type, "R");
    EXPECT_STREQ(added->text, "王五");
    EXPECT_EQ(added->fam, tu_cell(2, 2)->fam);
    EXPECT_EQ(added->status, 0);
    ASSERT_TRUE(tu_main_ctl(2, 4));
    ASSERT_TRUE(tu_text_ctl(2, 4));
    EXPECT_EQ(tu_text_ctl(2, 4)->text, "王五");
    EXPECT_EQ(tu_main_ctl(2, 4)->style & VX_WS_GROUP, 0u); // joins the radio group
    // the names are in the text boxes; the buttons stay without text
    EXPECT_EQ(tu_main_ctl(2, 2)->text, "");
    EXPECT_EQ(tu_main_ctl(2, 4)->text, "");
    EXPECT_EQ(tu_cell(2, 5)->used, 0); // nothing beyond the list
    EXPECT_EQ(g_modified, 1);

    // the save writes it as the window shows it
    char dir[260];
    // The process id in the name keeps test processes that run at the same time from writing the
    // same file.
    ASSERT_GT(vxs_temp_dir(dir, sizeof dir), 0);
    std::string path = std::string(dir) + "vexto_vg_" + std::to_string(vxs_process_id()) + ".vx";
    g_fScale = 1.0f;
    ASSERT_EQ(SaveCurrentFile(g_hwndMain, path.c_str()), 1);
    // The form in memory is dropped before loading, so the values checked below come from the
    // file.
    model_free();
    ASSERT_EQ(form_load(path.c_str()), 1);
    vxs_remove(path.c_str());
    EXPECT_STREQ(tu_cell(2, 4)->text, "王五");
    EXPECT_STREQ(tu_cell(2, 4)->type, "R");
    EXPECT_EQ(tu_cell(2, 4)->fam, tu_cell(2, 2)->fam);
}

TEST_F(GroupRename, ShorterListKeepsTheRest)
{
    // One name for two options: 甲 is replaced, 乙 keeps its text, and the examples list just the
    // changed cell.
    EXPECT_EQ(say("请把销售这一组改成张三"), "已换成：张三\n例：甲→张三  ");
    EXPECT_STREQ(tu_cell(2, 2)->text, "张三");
    EXPECT_STREQ(tu_cell(2, 3)->text, "乙");
}

TEST_F(GroupRename, KeyFromTheRowLabelAtTheStart)
{
    // Without a separator the parser gives no key and three names. The first one equals the label
    // of row 2, so it is taken as the key and the other two become the new names.
    EXPECT_EQ(say("销售 张三 李四"), "已换成：张三、李四\n例：甲→张三  乙→李四  ");
}

// Row labels that end with a colon, as forms usually write them: every way of
// saying it that the hint names works.
TEST_F(GroupRename, RowLabelsWithAColon)
{
    const TuForm colon = {{{"S:客户:", "R*:北汽", "R:上汽", "", ""}, {"S:触摸：", "R:无", "R:电阻", "", ""}}, {}, {}};
    struct Case {
        const char *sentence, *row2, *row3;
        int r;
    } cases[] = {
        {"客户 长安、吉利", "长安", "吉利", 1},        {"客户：长安、吉利", "长安", "吉利", 1},
        {"客户，改成：长安、吉利", "长安", "吉利", 1}, {"触摸 有、无", "有", "无", 2},
        {"客户: 长安 吉利", "长安", "吉利", 1},
    };
    for (const Case &k : cases) {
        tu_teardown();
        open(colon);
        // rfind with position 0 finds the text at the very start or not at all, so this checks how
        // the message begins.
        EXPECT_EQ(say(k.sentence).rfind("已换成：", 0), 0u) << k.sentence;
        EXPECT_STREQ(tu_cell(k.r, 2)->text, k.row2) << k.sentence;
        EXPECT_STREQ(tu_cell(k.r, 3)->text, k.row3) << k.sentence;
        // The colon is ignored when labels are compared, but it stays in the label cell.
        EXPECT_STREQ(tu_cell(k.r, 1)->text, k.r == 1 ? "客户:" : "触摸：") << k.sentence;
    }
}

TEST_F(GroupRename, TheLargerFamilyOfARowIsRenamed)
{
    // 小 is alone in the plain R family and 中 and 大 share R5, so the two names go to R5 and column
    // 2 stays as it was.
    say("尺寸：M、L");
    EXPECT_STREQ(tu_cell(3, 2)->text, "小");
    EXPECT_STREQ(tu_cell(3, 3)->text, "M");
    EXPECT_STREQ(tu_cell(3, 4)->text, "L");
}

TEST_F(GroupRename, MarkerIsKept)
{
    // The old text is freed and the new one comes from strdup, so the cell again holds a heap
    // string that can be freed like the one before.
    win *w = tu_cell(2, 2);
    free(w->text);
    w->text = strdup("○ 甲");
    say("销售：张三");
    EXPECT_STREQ(tu_cell(2, 2)->text, "○ 张三");
}

TEST_F(GroupRename, TwoMatchingRowsAreBothRenamed)
{
    // The key 销售 also matches the longer label 销售二部, and the whole list goes to each matching row.
    // Row 1 has one option and needs one cell more; row 2 has two and needs none. The examples run
    // on over both rows and leave out the added cell, as it had no old text.
    open({{{"S:销售", "R:甲", ""}, {"S:销售二部", "C:乙", "C:丙"}}, {}, {}});
    EXPECT_EQ(say("销售：张三，李四"),
              "已换成：张三、李四\n（名单多，补建了 1 个格子）\n例：甲→张三  乙→张三  丙→李四  ");
    EXPECT_STREQ(tu_cell(1, 3)->text, "李四"); // added in the first row
    EXPECT_STREQ(tu_cell(2, 2)->text, "张三");
    EXPECT_STREQ(tu_cell(2, 3)->text, "李四");
}

TEST_F(GroupRename, FailuresLeaveTheFormAlone)
{
    // 备注 is among the labels read, yet it is answered as not found, because its row has an entry
    // and no options.
    struct Case {
        const char *sentence, *message;
    } cases[] = {
        {"", "没收到文字（输入框是空的）。\n请重新点「编辑 → 修改成组名称」，在里面打字再确定。"},
        {"张三李四",
         "没说清是哪一组。\n\n你输入的是：张三李四\n\n三种说法都行：\n① 销售：张三、李四、王五\n② "
         "销售，改成：张三、李四\n③ 销售 张三、李四"},
        {"销售：", "没听出名单。\n请这样说：销售按我这个最新的名单来：张三、李四、王五"},
        {"财务：张三",
         "表里没有叫「财务」的这一组。\n\n你输入的是：财务：张三\n\n表里读到的行标签：\n客户、销售、尺寸、备注"},
        {"备注：张三",
         "表里没有叫「备注」的这一组。\n\n你输入的是：备注：张三\n\n表里读到的行标签：\n客户、销售、尺寸、备注"},
    };
    for (const Case &k : cases) {
        EXPECT_EQ(say(k.sentence), k.message) << k.sentence;
        // The form is not rebuilt between the cases, so a change made by one of them would also
        // show in those after it.
        EXPECT_EQ(g_modified, 0);
        EXPECT_STREQ(tu_cell(2, 2)->text, "甲");
    }
    EXPECT_EQ(say(nullptr), ""); // cancelled: nothing shown
}

TEST(GroupRenameNoForm, AsksToOpenOne)
{
    // Windows are made but no form is built; the command has to stop with a message before it asks
    // for a sentence.
    tu_windows();
    voice_group_ui(g_hwndMain);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].text, "先打开一张表。");
    tu_teardown();
}

// If the file is missing the result is empty, so the searches for trace lines fail instead of the
// read.
static std::string read_trace()
{
    char dir[260];
    vxs_temp_dir(dir, sizeof dir);
    std::ifstream f(std::string(dir) + "vexto_vg.log", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::string t = s.str(), out; // lines end as the platform's text files do
    for (char c : t)
        if (c != '\r') out += c;
    return out;
}

static void remove_trace()
{
    char dir[260];
    vxs_temp_dir(dir, sizeof dir);
    vxs_remove((std::string(dir) + "vexto_vg.log").c_str());
}

// A null value removes the variable. On Windows this is done with an empty value, which _putenv_s
// treats as removal.
static void set_env(const char *name, const char *value)
{
#ifdef _WIN32
    _putenv_s(name, value ? value : "");
#else
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
#endif
}

// one test for everything that writes the trace file (tests run side by side)
TEST_F(GroupRename, TraceAndStartUpHooks)
{
    // A file left from an earlier run could hold the very lines searched for below.
    remove_trace();
    g_vgLog = 1;
    say("销售：张三");
    std::string t = read_trace();
    remove_trace();
    EXPECT_NE(t.find("---- 修改成组名称 begin ----\n"), std::string::npos);
    EXPECT_NE(t.find("INPUT=[销售：张三]\n"), std::string::npos);
    EXPECT_NE(t.find("PARSE in=[销售：张三] gk=[销售] ni=1\n  item=[张三]\n"), std::string::npos);
    EXPECT_NE(t.find("ROW 2 lab=[销售] gk=[销售] matched\n"), std::string::npos);
    // The slot in the trace is the number of the cell, taken from the form here rather than
    // written out.
    EXPECT_NE(t.find("  SET slot=" + std::to_string(tu_cell(2, 2)->number) + " [甲] -> [张三]\n"), std::string::npos);
    EXPECT_NE(t.find("MSG: 已换成：张三"), std::string::npos);

    g_vgLog = 0;
    tu_teardown();

    open({{{"S:Sales", "R:a", "R:b", ""}, {"S:Kind", "C*:x", "C*:y", ""}}, {}, {}});
    remove_trace();
    // The variable holds the sentence for a run without a dialog. vg_debug_run switches the trace
    // off and empties g_vgAuto when it is done, so g_vgLog is set again before each run.
    set_env("VEXTO_VG", "Sales:Tom,Ann,Bob");
    g_vgLog = 1;
    vg_debug_run(g_hwndMain);
    // Removed at once, or the next vg_debug_run would carry out the same rename again.
    set_env("VEXTO_VG", nullptr);
    EXPECT_EQ(g_vgLog, 0);
    EXPECT_EQ(g_vgAuto[0], 0);
    EXPECT_TRUE(vxm_boxes().empty()); // no boxes in the start-up run
    EXPECT_STREQ(tu_cell(1, 2)->text, "Tom");
    // Two options and three names: Bob is in the blank cell that the run turned into an option.
    EXPECT_STREQ(tu_cell(1, 4)->text, "Bob");
    t = read_trace();
    EXPECT_NE(t.find("=== REQUEST [Sales:Tom,Ann,Bob]\n"), std::string::npos);
    EXPECT_NE(t.find("CHK 0 btn="), std::string::npos);
    EXPECT_NE(t.find("=== END\n"), std::string::npos);

    remove_trace();
    // Kind:0 changes the row from type C to type R. Both options were ticked, which a single
    // choice cannot keep, so x stays on and y goes off.
    set_env("VEXTO_KIND", "Kind:0");
    g_vgLog = 1;
    vg_debug_run(g_hwndMain);
    set_env("VEXTO_KIND", nullptr);
    EXPECT_EQ(g_vgLog, 0);
    EXPECT_STREQ(tu_cell(2, 2)->type, "R");
    EXPECT_EQ(tu_cell(2, 3)->status, 0);
    t = read_trace();
    remove_trace();
    EXPECT_NE(t.find("=== KIND [Kind] toCheck=0\nKIND hit=2\n"), std::string::npos);
    EXPECT_NE(t.find("  cell c=2 type=R st=1 chk=1 p=[x]\n"), std::string::npos);

    g_vgLog = 1;
    vg_debug_run(g_hwndMain); // neither set: interactive renames stay traced
    EXPECT_EQ(g_vgLog, 1);
}

} // namespace
