// Finding a cell's controls and reading what the cell shows.
#include <gtest/gtest.h>
#include "testutil.h"
#include "doc/ctrl_lookup.h"

namespace {

// Every test starts with a built form and bare windows but no cell controls, since the layout step
// is not run. A test adds just the controls it needs through make, so each lookup step can be seen
// alone.
struct CtrlLookup : ::testing::Test {
    void SetUp() override
    {
        tu_build({{{"S:lab", "R:opt", "D:", "E:val"}}, {}, {}});
        tu_windows();
    }
    void TearDown() override { tu_teardown(); }
    // Creates the control without entering it in panniu; a test that wants the slot route must
    // fill the slot itself.
    vx_hwnd make(vx_hwnd parent, const char *text, int id)
    {
        return vxs_create_control(parent, "Edit", text, VX_WS_CHILD, 0, 0, 0, 5, 5, id);
    }
};

// An option's text sits in the box beside its button, whose id is the cell number plus id_q. One
// row of four cells plus the frame row and column gives id_q 10, so option n maps to n + 10.
TEST_F(CtrlLookup, IdsByKind)
{
    int q = initial.id_q;
    EXPECT_EQ(ctrl_id_of(tu_cell(1, 1)), tu_cell(1, 1)->number);
    EXPECT_EQ(ctrl_id_of(tu_cell(1, 2)), tu_cell(1, 2)->number + q);
    EXPECT_EQ(ctrl_id_of(tu_cell(1, 3)), tu_cell(1, 3)->number + q);
    EXPECT_EQ(ctrl_id_of(tu_cell(1, 4)), tu_cell(1, 4)->number);
    EXPECT_EQ(ctrl_id_of(pwd[q]), q);
    strcpy(tu_cell(1, 1)->type, "X");
    EXPECT_EQ(ctrl_id_of(tu_cell(1, 1)), -1);
    EXPECT_EQ(ctrl_id_of(nullptr), -1);
}

// Two controls share id 7, so only the search order decides. Destroying the first leaves its stale
// handle in panniu[7], and the lookup must pass over it to the canvas.
TEST_F(CtrlLookup, FindPrefersTheSlotThenCanvasThenMain)
{
    vx_hwnd in_slot = make(hwndCanvas, "slot", 7);
    vx_hwnd on_canvas = make(hwndCanvas, "canvas", 7);
    vx_hwnd on_main = make(g_hwndMain, "main", 8);
    panniu[7] = in_slot;
    EXPECT_EQ(find_ctrl(g_hwndMain, 7), in_slot);
    vxs_destroy(in_slot);
    EXPECT_NE(find_ctrl(g_hwndMain, 7), nullptr);
    EXPECT_EQ(find_ctrl(g_hwndMain, 7), on_canvas);
    EXPECT_EQ(find_ctrl(g_hwndMain, 8), on_main);
    EXPECT_EQ(find_ctrl(g_hwndMain, -1), nullptr);
    EXPECT_EQ(find_ctrl(g_hwndMain, 1000000), nullptr);
}

// Controls are added from least to most preferred, so each new one must override the last: model
// text, then the button, then the box beside it.
TEST_F(CtrlLookup, CellTextFallsBackThroughTheSlots)
{
    int q = initial.id_q;
    char buf[512];
    win *opt = tu_cell(1, 2), *dated = tu_cell(1, 3), *entry = tu_cell(1, 4);
    // nothing on screen: the cell's own text
    cell_text_of(g_hwndMain, opt, buf, sizeof buf);
    EXPECT_STREQ(buf, "opt");
    make(hwndCanvas, "on button", opt->number);
    cell_text_of(g_hwndMain, opt, buf, sizeof buf);
    EXPECT_STREQ(buf, "on button");
    make(hwndCanvas, "beside", opt->number + q);
    cell_text_of(g_hwndMain, opt, buf, sizeof buf);
    EXPECT_STREQ(buf, "beside");
    make(hwndCanvas, "2026-1-2", dated->number + q);
    cell_text_of(g_hwndMain, dated, buf, sizeof buf);
    EXPECT_STREQ(buf, "2026-1-2");
    make(hwndCanvas, "\xE6\x96\xB0", entry->number); // 新 typed as UTF-8
    cell_text_of(g_hwndMain, entry, buf, sizeof buf);
    EXPECT_STREQ(buf, "\xD0\xC2");
    // Two bytes of text and the terminator fit in four.
    cell_text_of(g_hwndMain, entry, buf, 4);
    EXPECT_STREQ(buf, "\xD0\xC2");
    // one byte of room takes nothing of the first character, never half of it
    cell_text_of(g_hwndMain, entry, buf, 2);
    EXPECT_STREQ(buf, "");
}

// Each control character becomes one blank in place, so the length holds and "\r\n" gives two
// blanks.
TEST(SanCtlText, BlanksForControlCharacters)
{
    char t[] = "a\tb\r\nc";
    san_ctl_text(t);
    EXPECT_STREQ(t, "a b  c");
    san_ctl_text(nullptr);
}

} // namespace
