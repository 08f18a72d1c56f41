// Undo history over the in-memory controls: its depth, its ends, the redo
// tail and what an applied snapshot restores.
#include <gtest/gtest.h>
#include "testutil.h"
#include "doc/cellctl.h"
#include "doc/undo.h"
#include "edit/rowops.h"

namespace {

// Drives the undo history through in-memory controls and checks what each step leaves in the
// cells, the controls and the message log. SetUp records the loaded form as the first state, so a
// test starts with one entry at position 0. The helpers change a control and commit, and the tests
// then walk the history with undo_do and redo_do.
class Undo : public ::testing::Test {
protected:
    void SetUp() override
    {
        tu_windows();
        tu_build({{{"S:客户", "R*:北汽", "R:上汽", "C:加急"}, {"S:备注", "E:", "D:", ""}}, {}, {}});
        layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
        // Comes after the controls are created, so the first state is the form as loaded;
        // g_modified is cleared last so that a test sees only its own changes.
        undo_init();
        g_modified = 0;
    }
    void TearDown() override { tu_teardown(); }

    // Looked up on every call, so no test holds a control pointer across an undo or a structural
    // edit.
    VxmCtrl *entry() { return tu_main_ctl(2, 2); }
    // what the user does: a click sets status and the mark, then commits
    void click(int r, int c, int on)
    {
        tu_cell(r, c)->status = on;
        tu_main_ctl(r, c)->check = on;
        undo_commit();
    }
    // Only the control's text is set, not the cell's, so the commit has to take the new text from
    // the control.
    void type(const char *s)
    {
        entry()->text = s;
        undo_commit();
    }
    // Counts over the whole log, so a test that has already caused boxes clears it first or allows
    // for them.
    size_t boxes_with(const char *text, const char *caption)
    {
        size_t n = 0;
        for (const VxmBox &b : vxm_boxes())
            if (b.text == text && b.caption == caption) n++;
        return n;
    }
};

TEST_F(Undo, HistoryKeepsTheLastFortyStates)
{
    char v[16];
    for (int k = 1; k <= 45; k++) {
        snprintf(v, sizeof v, "v%d", k);
        type(v);
    }
    // The loaded state and 45 edits make 46 states; with 40 kept the six oldest drop out, and the
    // position stays on the newest, index 39.
    EXPECT_EQ(g_undo.size(), (size_t)UNDO_MAX);
    EXPECT_EQ(g_undoPos, UNDO_MAX - 1);
    // 39 steps back from v45 reach v6 without a message; the one after that has nowhere to go.
    for (int k = 0; k < UNDO_MAX - 1; k++) undo_do(g_hwndMain);
    EXPECT_EQ(entry()->text, "v6"); // the loaded state and v1..v5 are gone
    EXPECT_EQ(boxes_with("已经是最早的一步了。", "撤销"), 0u);
    undo_do(g_hwndMain);
    EXPECT_EQ(boxes_with("已经是最早的一步了。", "撤销"), 1u);
    // The mask 0xF0 picks the icon bits out of the message box flags.
    EXPECT_EQ(vxm_boxes().back().flags & 0xF0u, (unsigned)VX_MB_ICONINFORMATION);
    EXPECT_EQ(entry()->text, "v6");
}

TEST_F(Undo, BothEndsOnlyInform)
{
    undo_do(g_hwndMain);
    redo_do(g_hwndMain);
    ASSERT_EQ(vxm_boxes().size(), 2u);
    EXPECT_EQ(boxes_with("已经是最早的一步了。", "撤销"), 1u);
    EXPECT_EQ(boxes_with("没有可以重做的下一步了。", "重做"), 1u);
    EXPECT_EQ(g_undoPos, 0);
    EXPECT_EQ(g_modified, 0);
}

TEST_F(Undo, NewChangeDropsTheRedoTail)
{
    type("a");
    type("b");
    undo_do(g_hwndMain);
    EXPECT_EQ(entry()->text, "a");
    // The history holds the loaded state, a and b, and stands on a; committing c puts it in the
    // place of b.
    type("c");
    vxm_clear_log();
    redo_do(g_hwndMain);
    EXPECT_EQ(boxes_with("没有可以重做的下一步了。", "重做"), 1u);
    EXPECT_EQ(entry()->text, "c");
    undo_do(g_hwndMain);
    EXPECT_EQ(entry()->text, "a");
    redo_do(g_hwndMain);
    EXPECT_EQ(entry()->text, "c");
}

TEST_F(Undo, OnlyChangesAreRecorded)
{
    // entries counts the loaded state too: 1 at the start, 2 after the tick, still 2 after the
    // repeat, 3 after the untick.
    struct Step {
        int row, col, on;
        size_t entries;
    } steps[] = {
        {1, 4, 1, 2}, // tick the check option
        {1, 4, 1, 2}, // the same state again adds nothing
        {1, 4, 0, 3}, // clicking it off is a change of its own
    };
    for (const Step &s : steps) {
        click(s.row, s.col, s.on);
        EXPECT_EQ(g_undo.size(), s.entries);
    }
}

TEST_F(Undo, UndoRestoresMarksAndStatusAndMarksModified)
{
    // choose the other radio of the family
    tu_cell(1, 2)->status = 0;
    tu_main_ctl(1, 2)->check = 0;
    // click changes only its own cell, so the sibling had to be cleared before it, or the commit
    // would come with both radios ticked.
    click(1, 3, 1);
    undo_do(g_hwndMain);
    EXPECT_EQ(tu_cell(1, 2)->status, 1);
    EXPECT_EQ(tu_cell(1, 3)->status, 0);
    EXPECT_EQ(tu_main_ctl(1, 2)->check, 1);
    EXPECT_EQ(tu_main_ctl(1, 3)->check, 0);
    EXPECT_EQ(g_modified, 1); // even though this is the loaded state
    // Left at 1, it would make later commits do nothing.
    EXPECT_EQ(g_undoBusy, 0);
    redo_do(g_hwndMain);
    EXPECT_EQ(tu_cell(1, 3)->status, 1);
    EXPECT_EQ(tu_main_ctl(1, 3)->check, 1);
}

TEST_F(Undo, DatedTickComesBackWithItsDate)
{
    tu_cell(2, 3)->status = 1;
    tu_main_ctl(2, 3)->check = 1;
    tu_text_ctl(2, 3)->text = "2026-12-21";
    // Status, mark and date are set before a single commit, so one undo takes all three back
    // together.
    undo_commit();
    undo_do(g_hwndMain);
    EXPECT_EQ(tu_cell(2, 3)->status, 0);
    EXPECT_EQ(tu_main_ctl(2, 3)->check, 0);
    EXPECT_EQ(tu_text_ctl(2, 3)->text, "");
    redo_do(g_hwndMain);
    EXPECT_EQ(tu_main_ctl(2, 3)->check, 1);
    EXPECT_EQ(tu_text_ctl(2, 3)->text, "2026-12-21");
}

TEST_F(Undo, LongEntriesComeBackWhole)
{
    std::string longer;
    for (int k = 0; k < 700; k++) longer += "长";
    type(longer.c_str());
    type("short");
    undo_do(g_hwndMain);
    EXPECT_EQ(entry()->text, longer);
}

TEST_F(Undo, NothingCommitsWhileASnapshotIsApplied)
{
    // Set by hand to stand for a snapshot being applied; the commit inside type then adds nothing
    // to the loaded state.
    g_undoBusy = 1;
    type("x");
    g_undoBusy = 0;
    EXPECT_EQ(g_undo.size(), 1u);
}

TEST_F(Undo, StructuralEditRestartsTheHistory)
{
    type("a");
    type("b");
    ASSERT_TRUE(rowops_edit_begin(g_hwndMain));
    // Nothing is changed between begin and end, yet the history restarts with the present form as
    // its only state, so a is out of reach and b stays.
    rowops_edit_end(g_hwndMain);
    EXPECT_EQ(g_undo.size(), 1u);
    vxm_clear_log();
    undo_do(g_hwndMain);
    EXPECT_EQ(boxes_with("已经是最早的一步了。", "撤销"), 1u);
    EXPECT_EQ(entry()->text, "b");
}

} // namespace
