// Row heights follow the lines of labels and options; rows below move down.
#include <gtest/gtest.h>
#include "testutil.h"
#include "edit/rowfit.h"
#include "edit/rowops.h"
#include "doc/cellctl.h"

namespace {

TEST(RowLineCount, CountsLineFeedsOnly)
{
    struct Case {
        const char *text;
        int lines;
    } cases[] = {
        {nullptr, 1}, {"", 1}, {"客户", 1}, {"a\r\nb\r\nc", 3}, {"a\rb\rc", 1}, {"a\n", 2}, {"\n\n\n", 4},
    };
    for (const Case &c : cases) EXPECT_EQ(row_line_count(c.text), c.lines) << (c.text ? c.text : "(null)");
}

class RowFit : public ::testing::Test {
protected:
    void SetUp() override { tu_windows(); }
    void TearDown() override { tu_teardown(); }
};

TEST_F(RowFit, OnlyLabelsAndOptionsOutsideTheFrameCount)
{
    struct Case {
        const char *what;
        int r, c; // table position of the multi-line cell
        const char *type;
        int before, after; // height of row 1
        int grew;
    } cases[] = {
        {"label", 1, 1, "S", 1, 3, 1},          {"radio", 1, 2, "R", 1, 3, 1}, {"continued radio", 1, 2, "K", 1, 3, 1},
        {"check", 1, 2, "C", 1, 3, 1},          {"entry", 1, 2, "E", 1, 1, 0}, {"dated tick", 1, 2, "D", 1, 1, 0},
        {"picture", 1, 2, "T", 1, 1, 0},        {"row 0", 0, 1, "S", 1, 1, 0}, {"column 0", 1, 0, "S", 1, 1, 0},
        {"already taller", 1, 1, "S", 4, 4, 0},
    };
    for (const Case &k : cases) {
        tu_build({{{"S:客户", "R:北汽"}, {"S:尺寸", "R:7寸"}}, {k.before}, {}});
        win *c = tu_cell(k.r, k.c);
        strcpy(c->type, k.type);
        rowops_set_str(&c->text, "一\r\n二\r\n三");
        EXPECT_EQ(rowops_fit_heights(), k.grew) << k.what;
        EXPECT_EQ(mm_y[1].height, k.after) << k.what;
        EXPECT_EQ(tu_cell(2, 1)->y, mm_y[1].start + mm_y[1].height) << k.what;
        model_free();
    }
}

TEST_F(RowFit, CarriageReturnsAloneAreOneLine)
{
    tu_build({{{"S:a\rb\rc", "R:北汽"}}, {}, {}});
    EXPECT_EQ(rowops_fit_heights(), 0);
    EXPECT_EQ(mm_y[1].height, 1);
}

TEST_F(RowFit, HeightStopsAtWhatAFormFileKeeps)
{
    tu_build({{{"S:1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12", ""}}, {}, {}});
    EXPECT_EQ(rowops_fit_heights(), 1);
    EXPECT_EQ(mm_y[1].height, ROW_FIT_MAX);
}

TEST_F(RowFit, NothingWithoutAForm)
{
    EXPECT_EQ(rowops_fit_heights(), 0);
    EXPECT_EQ(row_fit_ui(g_hwndMain), 0);
}

// A label given two line breaks in its box grows its row to 3 units, and the
// next row's controls move down by two row units.
TEST_F(RowFit, TypedLinesGrowTheRowAndMoveTheRowsBelow)
{
    tu_build({{{"S:客户", "R*:北汽", "R:上汽"}, {"S:尺寸", "R:7寸", "E:"}, {"S:备注", "E:x", ""}}, {}, {}});
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    int y2 = tu_main_ctl(2, 2)->y, y3 = tu_main_ctl(3, 2)->y;
    int note_y = initial.note_y;
    tu_main_ctl(1, 1)->text = "客户\r\n北京\r\n上海";
    g_modified = 0;
    EXPECT_EQ(row_fit_ui(g_hwndMain), 1);
    EXPECT_EQ(mm_y[1].height, 3);
    EXPECT_EQ(tu_main_ctl(2, 2)->y, y2 + 2 * initial.y_s);
    EXPECT_EQ(tu_text_ctl(2, 2)->y, y2 + 2 * initial.y_s);
    EXPECT_EQ(tu_main_ctl(3, 2)->y, y3 + 2 * initial.y_s);
    // the button keeps its one-unit size at the top; its name box grows
    EXPECT_EQ(tu_main_ctl(1, 2)->h, initial.y_s - 3);
    EXPECT_EQ(tu_main_ctl(1, 2)->y, tu_text_ctl(1, 2)->y);
    EXPECT_EQ(tu_text_ctl(1, 2)->h, 3 * initial.y_s);
    EXPECT_GE(initial.note_y, note_y + 2 * initial.y_s);
    EXPECT_EQ(tu_main_ctl(1, 2)->check, 1);
    for (int r = 1; r < g_rows; r++)
        for (int c = 1; c < g_cols; c++) EXPECT_EQ(tu_cell(r, c)->y, mm_y[r].start);
    EXPECT_STREQ(tu_cell(1, 0)->raw, "3");
    EXPECT_EQ(g_modified, 0); // the caller decides that

    // a second fit finds nothing and leaves the controls alone
    vx_hwnd before = vxs_child_by_id(hwndCanvas, tu_cell(2, 2)->number);
    EXPECT_EQ(row_fit_ui(g_hwndMain), 1);
    EXPECT_EQ(vxs_child_by_id(hwndCanvas, tu_cell(2, 2)->number), before);
}

} // namespace
