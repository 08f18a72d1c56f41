// The /auto fill: the clearing table, the hand-over file taken at once, the
// fill, the save and the closing message, in the order of the step log.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include "doc/steplog.h"
#include "doc/undo.h"
#include "home/finder.h"
#include "mem/seam_mem.h"
#include "model/load.h"
#include "stats/autoopen.h"
#include "voice/vform.h"
#include "../home/tmpfolder.h"

namespace {

TEST(AutoOpen, ClearingTableByKind)
{
    // The rows mix options, dated ticks, entries and fixed texts, because clearing treats each
    // kind differently: options lose their tick but keep their text, dates and entries lose their
    // text, and fixed texts stay.
    vf_build({{"S:客户", "R*:北汽", "R:上汽"},
              {"S:功能", "C*:导航", "C:蓝牙"},
              {"S:完成", "D*:2026-1-2", "E:旧值"},
              {"G:框", "T:pic", "S:标签"}});
    // The slot just past the last cell holds a text and an edit control of its own. It belongs to
    // no row of the table below, so it is checked separately at the end.
    tu_set(&pwd[initial.id_q]->text, "备注");
    panniu[initial.id_q] = vxs_create_control(hwndCanvas, "Edit", "备注", VX_WS_CHILD, 0, 0, 0, 80, 20, initial.id_q);
    struct C {
        int r, c;
        const char *text;
        int status; // -1: as it was
    } cells[] = {
        {1, 1, "客户", -1}, {1, 2, "北汽", 0}, {1, 3, "上汽", 0}, {2, 2, "导航", 0},  {3, 2, "", 0},
        {3, 3, "", -1},     {4, 1, "框", -1},  {4, 2, "pic", -1}, {4, 3, "标签", -1},
    };
    // The statuses are taken before the clearing, since a cell marked -1 must keep whatever the
    // form builder gave it.
    std::vector<int> before;
    for (const C &c : cells) before.push_back(vf_cell(c.r, c.c)->status);
    fill_clear_values(g_hwndMain);
    for (size_t k = 0; k < std::size(cells); k++) {
        const C &c = cells[k];
        EXPECT_STREQ(vf_cell(c.r, c.c)->text, c.text) << c.r << "," << c.c;
        EXPECT_EQ(vf_cell(c.r, c.c)->status, c.status < 0 ? before[k] : c.status) << c.r << "," << c.c;
    }
    // The tick shown in the window is a state apart from the cell's status, so both have to be
    // reset.
    EXPECT_EQ(vf_check(1, 2), 0);
    EXPECT_EQ(vf_check(2, 2), 0);
    EXPECT_EQ(vf_check(3, 2), 0);
    EXPECT_EQ(vf_ctrl_text(vf_cell(3, 2)->number + initial.id_q), ""); // the date box
    EXPECT_EQ(vf_ctrl_text(vf_cell(3, 3)->number), "");
    EXPECT_EQ(vf_ctrl_text(vf_cell(1, 2)->number + initial.id_q), "北汽"); // option texts stay
    EXPECT_STREQ(pwd[initial.id_q]->text, "");
    EXPECT_EQ(vf_ctrl_text(initial.id_q), "");
}

// Returns the auto steps of the log in the order they were written. Only lines with this process's
// number count, as other processes may write to the same log.
std::vector<std::string> auto_tags()
{
    std::vector<std::string> tags;
    std::string log = get_file(step_log_path());
    std::string me = "[pid " + std::to_string(vxs_process_id()) + "] ";
    for (size_t at = 0; (at = log.find(me, at)) != std::string::npos;) {
        at += me.size();
        // A tag runs from the process mark to the carriage return. If that is missing, the
        // subtraction gives a huge length and substr takes the rest of the log.
        std::string tag = log.substr(at, log.find('\r', at) - at);
        if (tag.compare(0, 5, "auto:") == 0) tags.push_back(tag);
    }
    return tags;
}

TEST(AutoOpen, FillsSavesAndTellsFromTheHandOverFile)
{
    TmpFolder d("autoopen");
    vf_build({{"S:客户", "R*:北汽", "R:上汽"}, {"S:分辨率", "E:800X600"}, {"S:备注", "E:旧"}});
    // The form's name has to lie in the test's folder, because the hand-over file is looked for
    // beside the form.
    std::string form = d / "2026_03_05_14_07_09.vx";
    snprintf(filename, sizeof filename, "%s", form.c_str());
    put_file(handover_path(d.path.c_str()), "客户上汽 分辨率1920乘1080");
    // All tests of this program share one process number, so steps left by an earlier test would
    // be counted as this run's if the log stayed.
    vxs_remove(step_log_path());
    FillReport rep;
    auto_fill_run(g_hwndMain, &rep);

    EXPECT_FALSE(file_exists(handover_path(d.path.c_str())));
    EXPECT_EQ(vf_cell(1, 2)->status, 0);
    EXPECT_EQ(vf_cell(1, 3)->status, 1);
    // The template's 800X600 has to be cleared first, because the number fill writes only into an
    // empty entry.
    EXPECT_STREQ(vf_cell(2, 2)->text, "1920X1080");
    EXPECT_STREQ(vf_cell(3, 2)->text, ""); // not said: stays empty
    EXPECT_EQ(g_modified, 0);
    // Two values were filled, but only one counts as a pick: the number written into the entry is
    // not among them.
    ASSERT_EQ(rep.res.picks.size(), 1u);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].caption, "语音找表");
    EXPECT_EQ(vxm_boxes()[0].text, "已新建 " + form + " 并填好，只填了这句话里说到的字段（没说的保持空白）。");
    EXPECT_EQ(vxm_boxes()[0].flags, (unsigned)(VX_MB_OK | VX_MB_ICONINFORMATION));
    // The whole list is compared in order, so a step added, dropped or moved fails the test.
    // Clearing comes before every fill, and the save before the step that announces the message.
    std::vector<std::string> want = {"auto:enter",   "auto:folder",  "auto:cleared", "auto:note",   "auto:blocks",
                                     "auto:filled",  "auto:applied", "auto:numbers", "auto:dates",  "auto:nostats",
                                     "auto:presave", "auto:saved",   "auto:logpre",  "auto:logged", "auto:msgpre"};
    EXPECT_EQ(auto_tags(), want);

    // the file on disk already holds the fill when the message shows
    model_free();
    // The model was freed just before, so what is found now can only come from the file.
    ASSERT_TRUE(form_load(form.c_str()));
    bool saw_res = false;
    for (int k = 0; k < initial.id_q; k++)
        if (pwd[k]->text && !strcmp(pwd[k]->text, "1920X1080")) saw_res = true;
    EXPECT_TRUE(saw_res);
    model_free();
}

TEST(AutoOpen, AFailedSaveSaysSoAndLeavesTheFormModified)
{
    TmpFolder d("autoopen_fail");
    vf_build({{"S:客户", "R:北汽", "R:上汽"}});
    std::string form = d / "taken.vx";
    std::filesystem::create_directories(form); // the name is taken by a folder
    snprintf(filename, sizeof filename, "%s", form.c_str());
    put_file(handover_path(d.path.c_str()), "客户上汽");
    vxs_remove(step_log_path());
    // A successful save sets this flag to 0, as the first fill test shows. Starting from 1 proves
    // that a failed one leaves it alone.
    g_modified = 1;
    auto_fill_run(g_hwndMain, nullptr);
    EXPECT_EQ(g_modified, 1);
    // The failure message comes first and the run still goes on to a second box.
    ASSERT_EQ(vxm_boxes().size(), 2u);
    EXPECT_EQ(vxm_boxes()[0].text, "保存文件失败.");
    std::vector<std::string> tags = auto_tags();
    EXPECT_NE(std::find(tags.begin(), tags.end(), "auto:savefail"), tags.end());
    EXPECT_EQ(std::find(tags.begin(), tags.end(), "auto:saved"), tags.end());
    model_free();
}

TEST(AutoOpen, TheSentenceTakenAtStartIsTheOneFilled)
{
    TmpFolder d("autoopen_early");
    vf_build({{"S:客户", "R:北汽", "R:上汽"}});
    std::string form = d / "a.vx";
    snprintf(filename, sizeof filename, "%s", form.c_str());
    put_file(handover_path(d.path.c_str()), "客户上汽");
    // The early call reads the sentence and deletes the file at once, which frees the name for the
    // next form made in the same folder.
    auto_take_handover_early(form.c_str());
    EXPECT_FALSE(file_exists(handover_path(d.path.c_str())));
    // a second 新建 in the folder leaves its own sentence meanwhile
    put_file(handover_path(d.path.c_str()), "客户北汽");
    // With the shared voice text emptied, the ticks checked below can come only from the sentence
    // kept by the early call, not from this buffer.
    g_voiceText[0] = 0;
    auto_fill_run(g_hwndMain, nullptr);
    EXPECT_EQ(vf_cell(1, 3)->status, 1);
    EXPECT_EQ(vf_cell(1, 2)->status, 0);
    EXPECT_EQ(get_file(handover_path(d.path.c_str())), "客户北汽"); // left for its own instance
    model_free();
}

// The new form's history starts filled: an undo right after the fill (or
// after a later fill of the window) never goes back to the template's values.
TEST(AutoOpen, HistoryStartsWithTheFilledForm)
{
    TmpFolder d("autoopen_undo");
    vf_build({{"S:客户", "R*:北汽", "R:上汽"}, {"S:数量", "E:500"}});
    // At this point the history holds the template's values, 北汽 ticked and 500. The fill has to
    // replace that first state, or the undo below would bring them back.
    undo_init(); // as the window does when the form opens
    std::string form = d / "2026_03_05_14_07_10.vx";
    snprintf(filename, sizeof filename, "%s", form.c_str());
    put_file(handover_path(d.path.c_str()), "客户上汽");
    auto_fill_run(g_hwndMain, nullptr);
    ASSERT_EQ(vf_cell(1, 3)->status, 1);
    // the user types a quantity, then takes it back
    vxs_set_text(panniu[vf_cell(2, 2)->number], "700");
    // The typed 700 is so far only in the control; the commit makes it a step that can be undone.
    // Going back one step then gives an empty quantity, not 500.
    undo_commit();
    undo_do(g_hwndMain);
    EXPECT_EQ(vf_ctrl_text(vf_cell(2, 2)->number), "");
    EXPECT_EQ(vf_cell(1, 3)->status, 1);
    EXPECT_EQ(vf_cell(1, 2)->status, 0);
    EXPECT_EQ(vf_check(1, 3), 1);
    // Boxes are counted from here, since the fill has already shown its own message.
    size_t shown = vxm_boxes().size();
    // No earlier step is left, so this undo changes nothing and only tells the user.
    undo_do(g_hwndMain);
    EXPECT_EQ(vf_cell(1, 3)->status, 1);
    ASSERT_EQ(vxm_boxes().size(), shown + 1);
    EXPECT_EQ(vxm_boxes().back().text, "已经是最早的一步了。");
    model_free();
}

TEST(AutoOpen, WithoutHandOverFileTheFormIsClearedAndSaved)
{
    TmpFolder d("autoopen_none");
    vf_build({{"S:客户", "R*:北汽"}, {"S:数量", "E:500"}});
    std::string form = d / "new.vx";
    snprintf(filename, sizeof filename, "%s", form.c_str());
    // Without a sentence the run does not stop: the template's tick and the 500 are cleared, the
    // form is written and the closing message still comes.
    auto_fill_run(g_hwndMain, nullptr);
    EXPECT_EQ(vf_cell(1, 2)->status, 0);
    EXPECT_STREQ(vf_cell(2, 2)->text, "");
    EXPECT_TRUE(file_exists(form));
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].caption, "语音找表");

    // a path without a folder part, or a form without cells: nothing happens
    vf_build({{"S:客户", "R*:北汽"}});
    snprintf(filename, sizeof filename, "bare.vx");
    auto_fill_run(g_hwndMain, nullptr);
    // The name has no folder in which a hand-over file could lie, so the run ends before the
    // clearing and the tick survives.
    EXPECT_EQ(vf_cell(1, 2)->status, 1);
    EXPECT_TRUE(vxm_boxes().empty());
    model_free();
}

} // namespace
