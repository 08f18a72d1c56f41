// The rebuild core: arrays, tables and records, the controls re-created from
// the model, and the geometry recomputed after rows change.
#include <gtest/gtest.h>
#include "testutil.h"
#include "edit/rowops.h"
#include "doc/cellctl.h"
#include "doc/undo.h"

namespace {

// Each test gets a small form built into the global model with its controls, then changes the
// model, the controls or both and runs an edit or a single rowops step. An edit pairs
// rowops_edit_begin with rowops_edit_end: typed texts go into the model, the controls are created
// anew from it and one undo entry is made. A control pointer taken before an edit is therefore
// dead after it and must be fetched again. The model, the handles and the view are globals, so
// SetUp rebuilds them for each test.
class Rebuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        tu_windows();
        // The letter before the colon is the cell's type and a star marks a ticked option. Row 0
        // and column 0 are the frame, so "R*:北汽" is cell (1, 2), and four rows of four make a
        // table of 5 by 5 with 25 slots.
        tu_build({{{"S:客户", "R*:北汽", "R:上汽", "C*:加急"},
                   {"S:尺寸", "R:7寸", "R*:10寸", ""},
                   {"S:备注", "E:旧", "D*:2026-1-2", ""},
                   {"S:末行", "E:", "", ""}},
                  {},
                  {}});
        layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
        // Undo and the modified flag are reset last, so what a test finds there comes from its own
        // edit and not from building the form.
        undo_init();
        g_modified = 0;
    }
    void TearDown() override { tu_teardown(); }
    // A failed ASSERT leaves only this helper, not the test that called it; the end is then not
    // run without its begin.
    void edit()
    {
        ASSERT_TRUE(rowops_edit_begin(g_hwndMain));
        rowops_edit_end(g_hwndMain);
    }
};

// The texts are put into the controls only, so they reach the model just if the edit reads the
// controls before destroying them.
TEST_F(Rebuild, TypedTextsSurviveExceptInRowZero)
{
    tu_main_ctl(3, 2)->text = "新值"; // an entry
    tu_text_ctl(1, 3)->text = "广汽"; // an option's name box
    vxm_ctrl(vxs_child_by_id(hwndCanvas, initial.id_q))->text = "便条"; // the note box
    // row 0 has no controls; a stray one with a frame cell's id is not read
    vxs_create_control(hwndCanvas, "Edit", "99", 0, 0, 0, 0, 1, 1, tu_cell(0, 1)->number);
    edit();
    EXPECT_STREQ(tu_cell(3, 2)->text, "新值");
    EXPECT_STREQ(tu_cell(1, 3)->text, "广汽");
    EXPECT_STREQ(pwd[initial.id_q]->text, "便条");
    EXPECT_STREQ(tu_cell(0, 1)->text, "");
    // and the new controls show them
    EXPECT_EQ(tu_main_ctl(3, 2)->text, "新值");
    EXPECT_EQ(tu_text_ctl(1, 3)->text, "广汽");
    EXPECT_EQ(vxm_ctrl(vxs_child_by_id(hwndCanvas, initial.id_q))->text, "便条");
}

TEST_F(Rebuild, ControlsAreNewAndChecksStay)
{
    // The old handle is kept to show that this control is destroyed and not reused.
    vx_hwnd before = vxs_child_by_id(hwndCanvas, tu_cell(1, 2)->number);
    size_t count = vxm_children(hwndCanvas).size();
    edit();
    EXPECT_FALSE(vxs_is_window(before));
    EXPECT_EQ(vxm_children(hwndCanvas).size(), count);
    struct Case {
        int r, c, checked;
    } cases[] = {
        {1, 2, 1}, {1, 3, 0}, {1, 4, 1}, {2, 2, 0}, {2, 3, 1}, {3, 3, 1},
    };
    for (const Case &k : cases) {
        VxmCtrl *b = tu_main_ctl(k.r, k.c);
        ASSERT_TRUE(b) << k.r << "," << k.c;
        EXPECT_EQ(b->check, k.checked) << k.r << "," << k.c;
        // panniu is indexed by the cell's number and must hold the new handle, as the old one is
        // no window any more.
        EXPECT_EQ(panniu[tu_cell(k.r, k.c)->number], (vx_hwnd)b);
    }
    EXPECT_EQ(g_modified, 1);
    // The whole edit is one undo step, however many controls it replaces.
    EXPECT_EQ(g_undo.size(), 1u);
    EXPECT_EQ(vxm_ctrl(hwndCanvas)->redraw, 1);
}

// As in Win32, a radio group runs from one marked control to the next marked one. Without the mark
// on (2, 2) row 2 would join row 1's group; with one on (1, 3) both options of row 1 could be
// ticked at once.
TEST_F(Rebuild, EachRadioGroupStartsWithOneGroupMark)
{
    edit();
    struct Case {
        int r, c;
        unsigned mark;
    } cases[] = {
        {1, 2, VX_WS_GROUP},
        {1, 3, 0},
        {2, 2, VX_WS_GROUP},
        {2, 3, 0},
    };
    for (const Case &k : cases) EXPECT_EQ(tu_main_ctl(k.r, k.c)->style & VX_WS_GROUP, k.mark) << k.r << "," << k.c;
}

TEST_F(Rebuild, ViewStaysWhereItWas)
{
    g_fScale = 2.0f;
    g_scrollX = 30;
    g_scrollY = 40;
    // The controls are moved to the new scale and scroll first, so the positions noted below
    // already include both.
    MoveAllControlsByScale(hwndCanvas);
    VxmCtrl *e = tu_main_ctl(3, 2);
    int x = e->x, y = e->y, w = e->w;
    edit();
    EXPECT_FLOAT_EQ(g_fScale, 2.0f);
    EXPECT_EQ(g_scrollX, 30);
    EXPECT_EQ(g_scrollY, 40);
    e = tu_main_ctl(3, 2);
    EXPECT_EQ(e->x, x);
    EXPECT_EQ(e->y, y);
    EXPECT_EQ(e->w, w);
}

TEST_F(Rebuild, TinyNoteBoxGrowsToEightPixels)
{
    initial.note_w = 5;
    initial.note_h = 7;
    // without a text cell the width is not taken from the cells
    for (int k = 0; k < initial.id_q; k++) rowops_set_str(&pwd[k]->text, "");
    // The controls are emptied along with the model, since the edit would otherwise read their
    // texts back into the cells.
    for (VxmCtrl *c : vxm_children(hwndCanvas)) c->text.clear();
    for (int r = 1; r < g_rows; r++)
        for (int c = 1; c < g_cols; c++) strcpy(tu_cell(r, c)->type, "S");
    edit();
    EXPECT_EQ(initial.note_w, 8);
    EXPECT_EQ(initial.note_h, 8);
}

TEST_F(Rebuild, RefusesABrokenModel)
{
    // The note's slot must come right after the last cell: 5 rows of 5 make it 25, and 24 is
    // refused.
    initial.id_q -= 1;
    EXPECT_EQ(rowops_edit_begin(g_hwndMain), 0);
    initial.id_q += 1;
    // The same call succeeds once the number fits, so the refusal left nothing behind that blocks
    // an edit.
    EXPECT_EQ(rowops_edit_begin(g_hwndMain), 1);
}

TEST(RowopsStrings, DupAndSet)
{
    // Null gives an allocated empty string, which the caller frees like any other.
    char *a = rowops_dup(nullptr);
    ASSERT_TRUE(a);
    EXPECT_STREQ(a, "");
    char *b = rowops_dup("客户");
    EXPECT_STREQ(b, "客户");
    EXPECT_STREQ(rowops_set_str(&b, "尺寸"), "尺寸");
    EXPECT_STREQ(b, "尺寸");
    EXPECT_EQ(rowops_set_str(nullptr, "x"), nullptr);
    free(a);
    free(b);
}

TEST_F(Rebuild, ArraysCarryCellsAndHandles)
{
    int old = initial.id_q;
    win *first = pwd[0], *note = pwd[old];
    vx_hwnd h = panniu[tu_cell(1, 2)->number];
    ASSERT_TRUE(h);
    // Room for one more row: 25 + 5 = 30, which gives 2 * 30 + 2 = 62 slots. The win pointers are
    // carried over as they are, so pointers held elsewhere stay valid.
    ASSERT_EQ(rowops_alloc_arrays(old + g_cols), 1);
    EXPECT_EQ(g_slots, 2 * (old + g_cols) + 2);
    EXPECT_EQ(pwd[0], first);
    EXPECT_EQ(pwd[old], note);
    EXPECT_EQ(panniu[tu_cell(1, 2)->number], h);
    for (int k = old + 1; k < g_slots; k++) {
        ASSERT_TRUE(pwd[k]);
        EXPECT_STREQ(pwd[k]->type, "S");
        EXPECT_EQ(pwd[k]->w, 1);
        EXPECT_EQ(panniu[k], nullptr);
    }
    // put the model back into shape for the teardown
    ASSERT_EQ(rowops_rebuild_gtable(g_rows, g_cols), 1);
}

TEST_F(Rebuild, TableAndRecordsFollowTheSlots)
{
    ASSERT_EQ(rowops_rebuild_gtable(g_rows, g_cols), 1);
    // The table is a row-by-row view of pwd: cell (2, 3) is slot 2 * 5 + 3 = 13.
    for (int r = 0; r < g_rows; r++)
        for (int c = 0; c < g_cols; c++) EXPECT_EQ(g_table[r][c], pwd[r * g_cols + c]);
    mm_y[2].height = 3;
    // Seven records with the first five kept: record 2 still has its 3, and the new record 6
    // starts with height 1.
    ASSERT_EQ(rowops_resize_mm_y(g_rows + 2, g_rows), 1);
    EXPECT_EQ(mm_y[2].height, 3);
    EXPECT_EQ(mm_y[g_rows + 1].height, 1);
    // Shrinking to three keeps records 0 to 2, so index 2 is the last one that may be read.
    ASSERT_EQ(rowops_resize_mm_y(3, 3), 1);
    EXPECT_EQ(mm_y[2].height, 3);
    EXPECT_EQ(g_mm_y_cap, 3);
    EXPECT_EQ(rowops_rebuild_gtable(0, g_cols), 0);
    EXPECT_EQ(rowops_resize_mm_y(0, 0), 0);
}

TEST_F(Rebuild, SyncLeavesALoadedFormAlone)
{
    EXPECT_EQ(rowops_sync_geometry(), 0);
    EXPECT_STREQ(tu_cell(2, 0)->raw, "1");
    // Only the width is changed; the sync has to work out the later starts, the cells' x and the
    // frame's raw text from it.
    mm[2].width = 4;
    EXPECT_EQ(rowops_sync_geometry(), 1);
    EXPECT_EQ(tu_cell(1, 3)->x, mm[1].start + mm[1].width + 4);
    EXPECT_EQ(mm[3].start, mm[2].start + 4);
    EXPECT_STREQ(tu_cell(0, 2)->raw, "4");
    EXPECT_EQ(tu_cell(0, 2)->x, 0); // the frame stays where the loader puts it
}

} // namespace
