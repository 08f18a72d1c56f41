// Rows never overlap after heights or rows change: every row starts where the
// rows above it end, every cell lies at the start of its row, on screen and
// after a save and reload alike.
#include <gtest/gtest.h>
#include <vector>
#include "testutil.h"
#include "edit/rowfit.h"
#include "edit/rowops.h"
#include "model/formfile.h"
#include "doc/formsave.h"
#include "model/load.h"
#include "doc/cellctl.h"
#include "doc/ctrl_lookup.h"

namespace {

class RowGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        tu_windows();
        tu_build({{{"S:客户", "R*:北汽", "R:上汽", "C*:加急"},
                   {"S:尺寸", "R:7寸", "R*:10寸", ""},
                   {"S:备注", "E:旧", "D:", ""},
                   {"S:末行", "E:", "", ""}},
                  {},
                  {}});
        file_type = 1;
        layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    }
    void TearDown() override
    {
        tu_teardown();
        if (!path_.empty()) vxs_remove(path_.c_str());
    }

    // every row starts where the rows above end and its cells lie at that start
    void expect_rows_consistent()
    {
        int at = 0;
        for (int r = 0; r < g_rows; r++) {
            EXPECT_EQ(mm_y[r].start, at) << "row " << r;
            at += mm_y[r].height;
            for (int c = 1; r > 0 && c < g_cols; c++) {
                EXPECT_EQ(tu_cell(r, c)->y, mm_y[r].start) << r << "," << c;
                EXPECT_EQ(tu_cell(r, c)->i, r);
            }
        }
    }

    // saves the form, reads it back into a fresh model and checks that every
    // cell and every row record is where it was
    void expect_same_after_reload()
    {
        struct Pos {
            int x, y;
            std::string text;
        };
        std::vector<Pos> before;
        std::vector<row_rec> rows(mm_y, mm_y + g_rows);
        for (int r = 0; r < g_rows; r++)
            for (int c = 0; c < g_cols; c++)
                before.push_back({tu_cell(r, c)->x, tu_cell(r, c)->y, tu_cell(r, c)->text});
        // the file keeps a cell's value on one line
        for (Pos &p : before) san_ctl_text(&p.text[0]);
        char dir[260];
        ASSERT_GT(vxs_temp_dir(dir, sizeof dir), 0);
        path_ = std::string(dir) + "vexto_rowgeom_" + std::to_string(vxs_process_id()) + ".vx";
        ASSERT_EQ(SaveFile(g_hwndMain, path_.c_str()), 1);
        int n_rows = g_rows, n_cols = g_cols;
        model_free();
        windows_initial();
        file_type = 1;
        ASSERT_EQ(getwin(path_.c_str()), 1);
        ASSERT_EQ(g_rows, n_rows);
        ASSERT_EQ(g_cols, n_cols);
        for (int r = 0; r < g_rows; r++) {
            EXPECT_EQ(mm_y[r].start, rows[r].start) << "row " << r;
            EXPECT_EQ(mm_y[r].height, rows[r].height) << "row " << r;
        }
        for (int r = 1; r < g_rows; r++)
            for (int c = 1; c < g_cols; c++) {
                const Pos &p = before[(size_t)(r * g_cols + c)];
                EXPECT_EQ(tu_cell(r, c)->y, p.y) << r << "," << c;
                EXPECT_EQ(tu_cell(r, c)->x, p.x) << r << "," << c;
                EXPECT_EQ(tu_cell(r, c)->text, p.text) << r << "," << c;
            }
    }

    std::string path_;
};

// A label given two line breaks grows its row to three units; the rows below
// and their controls move down by two units.
TEST_F(RowGeometry, FittedRowPushesTheRowsBelowDown)
{
    int y2 = tu_cell(2, 1)->y, y4 = tu_cell(4, 1)->y;
    int top2 = tu_main_ctl(2, 2)->y, top4 = tu_main_ctl(4, 2)->y;
    tu_main_ctl(1, 1)->text = "客户\r\n北京\r\n上海";
    ASSERT_EQ(row_fit_ui(g_hwndMain), 1);
    EXPECT_EQ(mm_y[1].height, 3);
    expect_rows_consistent();
    EXPECT_EQ(tu_cell(2, 1)->y, y2 + 2);
    EXPECT_EQ(tu_cell(4, 1)->y, y4 + 2);
    EXPECT_EQ(tu_main_ctl(2, 2)->y, top2 + 2 * initial.y_s);
    EXPECT_EQ(tu_main_ctl(4, 2)->y, top4 + 2 * initial.y_s);
    expect_same_after_reload();
    EXPECT_EQ(mm_y[1].height, 3);
}

// ---- geometry after rows change -------------------------------------------

// Appends one row as the row edits do: cells copied from the last row, the
// new record as tall as the previous last row.
void add_row_by_hand()
{
    int old = initial.id_q, c = g_cols, n = old + c;
    win *note = pwd[old];
    ASSERT_EQ(rowops_alloc_arrays(n), 1);
    for (int k = 0; k < c; k++) {
        win *src = pwd[old - c + k];
        if (k) win_free(pwd[old + k]); // slot old still holds the note cell
        win *w = win_new();
        w->number = old + k;
        w->i = w->y = g_rows; // where the row edits put it; the sync mends y
        w->j = src->j;
        w->x = src->x;
        w->used = 1;
        strcpy(w->type, k == 0 ? "S" : "E");
        pwd[old + k] = w;
    }
    win_free(pwd[n]);
    pwd[n] = note;
    note->number = n;
    int h = mm_y[g_rows - 1].height;
    ASSERT_EQ(rowops_resize_mm_y(g_rows + 1, g_rows), 1);
    mm_y[g_rows] = row_rec{0, h};
    ASSERT_EQ(rowops_rebuild_gtable(g_rows + 1, c), 1);
    g_rows += 1;
    initial.id_q = initial.cells = n;
    initial.mm_y_s = initial.rows = g_rows;
}

// Deletes table row r (r >= 1), moving the rows below up by one slot row.
void delete_row_by_hand(int r)
{
    int c = g_cols, old = initial.id_q;
    for (int k = 0; k < c; k++) win_free(pwd[r * c + k]);
    for (int k = r * c; k + c <= old; k++) {
        pwd[k] = pwd[k + c];
        pwd[k]->number = k;
    }
    for (int k = old - c + 1; k <= old; k++) pwd[k] = win_new();
    for (int rr = r; rr + 1 < g_rows; rr++) mm_y[rr] = mm_y[rr + 1];
    ASSERT_EQ(rowops_resize_mm_y(g_rows - 1, g_rows - 1), 1);
    ASSERT_EQ(rowops_rebuild_gtable(g_rows - 1, c), 1);
    g_rows -= 1;
    initial.id_q = initial.cells = old - c;
    initial.mm_y_s = initial.rows = g_rows;
    // the row edits leave y at the new row index
    for (int rr = r; rr < g_rows; rr++)
        for (int cc = 1; cc < c; cc++) tu_cell(rr, cc)->y = tu_cell(rr, cc)->i = rr;
}

TEST_F(RowGeometry, RowAddedBelowATallRowLiesBelowIt)
{
    ASSERT_TRUE(rowops_edit_begin(g_hwndMain));
    mm_y[4].height = 2; // the last row is two units high
    add_row_by_hand();
    rowops_edit_end(g_hwndMain);
    expect_rows_consistent();
    EXPECT_EQ(mm_y[5].height, 2);
    EXPECT_EQ(tu_cell(5, 1)->y, tu_cell(4, 1)->y + 2);
    VxmCtrl *above = tu_main_ctl(4, 2), *added = tu_main_ctl(5, 2);
    ASSERT_TRUE(above && added);
    EXPECT_EQ(added->y, above->y + 2 * initial.y_s);
    EXPECT_STREQ(tu_cell(5, 0)->raw, "2"); // kept by the next save
    expect_same_after_reload();
}

TEST_F(RowGeometry, DeletingATallMiddleRowMovesTheRestUp)
{
    mm_y[2].height = 2;
    ASSERT_TRUE(rowops_edit_begin(g_hwndMain));
    rowops_edit_end(g_hwndMain);
    int y_last = tu_cell(4, 1)->y;
    ASSERT_TRUE(rowops_edit_begin(g_hwndMain));
    delete_row_by_hand(2);
    rowops_edit_end(g_hwndMain);
    expect_rows_consistent();
    EXPECT_EQ(tu_cell(3, 1)->y, y_last - 2);
    EXPECT_STREQ(tu_cell(3, 1)->text, "末行");
    VxmCtrl *e = tu_main_ctl(3, 2);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->y, (y_last - 2) * initial.y_s);
    expect_same_after_reload();
}

} // namespace

namespace {

// The same through the program's own loader, on the sample form.
TEST(RowGeometryLoaded, FittedLabelOfTheSampleFormSurvivesASaveAndReload)
{
    tu_windows();
    ASSERT_EQ(form_load(VEXTO_FIXTURES "/basic.vx"), 1);
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    // row 1 holds the label "客户:" and the radios of its family
    win *label = nullptr;
    for (int c = 1; c < g_cols && !label; c++)
        if (!strcmp(tu_cell(1, c)->type, "S") && tu_cell(1, c)->text[0]) label = tu_cell(1, c);
    ASSERT_TRUE(label);
    std::vector<int> tops;
    for (int r = 0; r < g_rows; r++) tops.push_back(mm_y[r].start);
    vxm_ctrl(vxs_child_by_id(hwndCanvas, label->number))->text = "客户:\r\n车厂\r\n品牌";
    ASSERT_EQ(row_fit_ui(g_hwndMain), 1);
    EXPECT_EQ(mm_y[1].height, 3);
    for (int r = 2; r < g_rows; r++) {
        EXPECT_EQ(mm_y[r].start, tops[(size_t)r] + 2) << "row " << r;
        for (int c = 1; c < g_cols; c++) EXPECT_EQ(tu_cell(r, c)->y, mm_y[r].start);
    }
    std::vector<int> ys;
    for (int k = 0; k < initial.id_q; k++) ys.push_back(pwd[k]->y);

    char dir[260];
    ASSERT_GT(vxs_temp_dir(dir, sizeof dir), 0);
    std::string path = std::string(dir) + "vexto_rowgeom_sample_" + std::to_string(vxs_process_id()) + ".vx";
    ASSERT_EQ(SaveFile(g_hwndMain, path.c_str()), 1);
    model_free();
    ASSERT_EQ(form_load(path.c_str()), 1);
    vxs_remove(path.c_str());
    ASSERT_EQ((size_t)initial.id_q, ys.size());
    EXPECT_EQ(mm_y[1].height, 3);
    for (int k = 0; k < initial.id_q; k++) EXPECT_EQ(pwd[k]->y, ys[(size_t)k]) << "slot " << k;
    tu_teardown();
}

} // namespace
