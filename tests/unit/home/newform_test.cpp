// 新建 from the open form: the sentence box, the choice by the menu's order,
// the dated copy beside the open form, the /auto start and every message.
#include <gtest/gtest.h>
#include <cstring>
#include "home/home.h"
#include "mem/seam_mem.h"
#include "model/model.h"
#include "tmpfolder.h"

namespace {

// Runs voice_find_ui against the in-memory seam and checks the files, message boxes and started
// programs it leaves behind. Each test has its own temporary folder, while SetUp clears the seam,
// makes the main window, sets the clock to 2026-12-21 08:00:01 and points the global filename at
// open.vx there. A test writes its forms and queues the sentence before calling voice_find_ui,
// because the call looks for both. The fixed clock is what makes the name of the copy predictable.
struct NewForm : ::testing::Test {
    TmpFolder d{"newform"};
    vx_hwnd main = nullptr;
    void SetUp() override
    {
        vxm_reset();
        main = vxm_new_window("form.vx", 800, 600);
        vxm_set_time(VxTime{2026, 12, 21, 8, 0, 1, 1});
        snprintf(filename, sizeof filename, "%s", (d / "open.vx").c_str());
    }
    void TearDown() override { vxm_set_time(VxTime{0, 0, 0, 0, 0, 0, 0}); }
    // Gives an empty text when no box was shown, as back() must not be called on an empty list.
    std::string last_box() const { return vxm_boxes().empty() ? "" : vxm_boxes().back().text; }
};

TEST_F(NewForm, CopiesTheBestFormAndStartsTheAutoInstance)
{
    // The sentence mentions 客户, 北汽 and 年用量. open.vx holds one of them and 报价单.vx all three, so the
    // copy must come from the latter although the former is open.
    put_file(d / "open.vx", "\x01客户\x01");
    put_file(d / "报价单.vx", "\x01客户\x01北汽\x01年用量\x01");
    vxm_answer_sentence("客户北汽 年用量70K");
    voice_find_ui(main);
    std::string made = d / "2026_12_21_08_00_01.vx";
    EXPECT_EQ(get_file(made), get_file(d / "报价单.vx"));
    EXPECT_EQ(get_file(handover_path(d.path.c_str())), "客户北汽 年用量70K");
    char prog[260];
    vxs_program_path(prog, sizeof prog);
    ASSERT_EQ(vxm_started().size(), 1u);
    EXPECT_EQ(vxm_started()[0], std::string("\"") + prog + "\" /auto \"" + made + "\"");
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].caption, "语音找表");
    EXPECT_NE(last_box().find(d / "报价单.vx"), std::string::npos);
    EXPECT_NE(last_box().find(made), std::string::npos);
    EXPECT_EQ(std::string(filename), d / "open.vx"); // this instance keeps its form
}

TEST_F(NewForm, RefusesWithItsMessages)
{
    struct C {
        const char *what;
        const char *sentence; // null: the box is cancelled
        bool forms;
        const char *box; // null: nothing shown
    } cases[] = {
        {"cancelled", nullptr, true, nullptr},
        {"empty", "", true, "没有听到内容。可以这样说：客户名称北汽，报价编号BL0001，年用量70K"},
        {"no forms", "客户北汽", false, "这个文件夹里没有 .vx。\n把表单放在当前这张表旁边再来一次。"},
    };
    for (const C &c : cases) {
        // Drops the boxes and starts of the previous case, so the counts below belong to this one.
        vxm_reset();
        if (c.forms)
            put_file(d / "open.vx", "\x01客户\x01");
        else
            vxs_remove((d / "open.vx").c_str());
        // With nothing queued the box counts as cancelled and stays silent; a queued empty string
        // must bring the hint.
        if (c.sentence) vxm_answer_sentence(c.sentence);
        voice_find_ui(main);
        if (c.box) {
            ASSERT_EQ(vxm_boxes().size(), 1u) << c.what;
            EXPECT_EQ(last_box(), c.box) << c.what;
            EXPECT_EQ(vxm_boxes()[0].flags, (unsigned)(VX_MB_OK | VX_MB_ICONINFORMATION)) << c.what;
        } else {
            EXPECT_TRUE(vxm_boxes().empty()) << c.what;
        }
        EXPECT_TRUE(vxm_started().empty()) << c.what;
        EXPECT_FALSE(file_exists(handover_path(d.path.c_str()))) << c.what;
    }
}

TEST_F(NewForm, EveryNameOfTheSecondTakenIsRefusedWithoutOverwriting)
{
    put_file(d / "open.vx", "\x01客户\x01");
    put_file(d / "2026_12_21_08_00_01.vx", "taken");
    // Together with the plain name this takes 99 names, the suffixes running from _2 to _99.
    for (int k = 2; k <= 99; k++) put_file(d / ("2026_12_21_08_00_01_" + std::to_string(k) + ".vx"), "taken");
    vxm_answer_sentence("客户");
    voice_find_ui(main);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(last_box(), kFindNoNameMsg);
    EXPECT_EQ(vxm_boxes()[0].flags, (unsigned)(VX_MB_OK | VX_MB_ICONERROR));
    EXPECT_EQ(get_file(d / "2026_12_21_08_00_01.vx"), "taken");
    EXPECT_TRUE(vxm_started().empty());
}

} // namespace
