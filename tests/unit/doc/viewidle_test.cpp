// The window's way of keeping controls for the cells in view: what is in
// sight is made at once and the margin around it while the program is idle;
// after a zoom the controls out of sight are placed again later, never where
// the view is; controls made by a scroll keep the reading order Windows
// groups radio buttons by; an emptied label keeps its control.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>
#include "testutil.h"
#include "viewshow.h"
#include "doc/cellctl.h"
#include "doc/ctrl_lookup.h"
#include "model/family.h"
#include "ui/startup.h"

namespace {

// rows of a label, two radios of one family (a family spans two rows) and a
// check box
void form_of(int rows)
{
    std::vector<std::vector<std::string>> body;
    for (int r = 0; r < rows; r++) {
        std::string n = std::to_string(r), f = std::to_string(1 + r / 2);
        // now and then a label without text, which gets no control
        body.push_back({r % 7 == 3 ? "S:" : "S:项目" + n, "R" + f + ":甲" + n, "R" + f + ":乙" + n, "C:急" + n});
    }
    tu_build({body, {}, {}});
}

void settle()
{
    for (int k = 0; k < 1000 && cellctl_view_step(hwndCanvas, 1000); k++) {}
    ASSERT_FALSE(cellctl_view_pending());
}

std::set<int> live_ids()
{
    std::set<int> ids;
    for (VxmCtrl *c : vxm_children(hwndCanvas)) ids.insert(c->id);
    return ids;
}

bool shows_in(const VxmCtrl *c, int cw, int ch) { return c->x < cw && c->x + c->w > 0 && c->y < ch && c->y + c->h > 0; }

struct ViewIdle : ::testing::Test {
    void TearDown() override
    {
        cellctl_set_deferred(0);
        tu_teardown();
    }
};

TEST_F(ViewIdle, OpenMakesWhatIsInSightAndIdleStepsTheMargin)
{
    form_of(300);
    view_show(400, 200);
    std::set<int> whole = live_ids();
    tu_teardown();

    cellctl_set_deferred(1);
    form_of(300);
    view_show(400, 200);
    int unit = mm_y[1].height * initial.y_s;
    ASSERT_GT(unit, 0);
    int below = 200 / unit + 3; // a row of the margin under the view
    EXPECT_TRUE(vxs_child_by_id(hwndCanvas, tu_cell(1, 2)->number));
    EXPECT_FALSE(vxs_child_by_id(hwndCanvas, tu_cell(below, 2)->number));
    // known to have none: lookups do not ask the system
    EXPECT_TRUE(ctrl_off_view(tu_cell(below, 2)->number));
    EXPECT_TRUE(cellctl_view_pending());
    EXPECT_LT(live_ids().size(), whole.size());
    settle();
    // in the end the same controls as made all at once
    EXPECT_EQ(live_ids(), whole);

    // a scroll makes only what comes into sight; the idle steps then take
    // what left the margin
    g_scrollY = 150 * unit;
    cellctl_view_update(hwndCanvas);
    EXPECT_TRUE(vxs_child_by_id(hwndCanvas, tu_cell(151, 3)->number));
    EXPECT_TRUE(vxs_child_by_id(hwndCanvas, tu_cell(1, 2)->number));
    EXPECT_TRUE(cellctl_view_pending());
    settle();
    EXPECT_FALSE(vxs_child_by_id(hwndCanvas, tu_cell(1, 2)->number));
    EXPECT_TRUE(vxs_child_by_id(hwndCanvas, tu_cell(150 + below, 2)->number));
}

TEST_F(ViewIdle, JumpsWithoutIdleTimeKeepTheControlsBounded)
{
    cellctl_set_deferred(1);
    form_of(1990);
    view_show(400, 1000);
    int unit = mm_y[1].height * initial.y_s;
    // a thumb dragged down the form: every stop makes what is in sight, and
    // the program never gets idle on the way
    size_t most = 0;
    for (int row = 60; row < 1900; row += 60) {
        g_scrollY = row * unit;
        cellctl_view_update(hwndCanvas);
        most = std::max(most, live_ids().size());
        ASSERT_TRUE(vxs_child_by_id(hwndCanvas, tu_cell(row + 1, 2)->number)) << row;
    }
    // what left the margin went before the windows piled up
    EXPECT_LT(most, 2u * 1500 + 2 * 1000 / unit * 8);
    settle();
    EXPECT_LT(live_ids().size(), 3u * 1000 / unit * 8);
}

TEST_F(ViewIdle, AfterAZoomNoControlShowsAtItsOldPlace)
{
    cellctl_set_deferred(1);
    form_of(200);
    const int cw = 400, ch = 200;
    for (float zoom : {1.6f, 0.6f}) {
        view_show(cw, ch);
        settle();
        g_fScale = zoom;
        cellctl_zoom_controls(hwndCanvas);
        int placed = 0, later = 0;
        for (int k = 0; k < initial.id_q; k++) {
            win *c = pwd[k];
            VxmCtrl *b = c ? vxm_ctrl(vxs_child_by_id(hwndCanvas, c->number)) : nullptr;
            if (!b || !b->alive) continue;
            bool right = b->y == cell_scale_px(c->rect0[1], zoom) - g_scrollY;
            right ? placed++ : later++;
            // a control not yet placed for the zoom is never in sight
            if (!right) {
                EXPECT_FALSE(shows_in(b, cw, ch)) << "row " << c->i << " zoom " << zoom;
            }
        }
        EXPECT_GT(placed, 0);
        EXPECT_GT(later, 0);
        settle();
        for (int k = 0; k < initial.id_q; k++) {
            win *c = pwd[k];
            VxmCtrl *b = c ? vxm_ctrl(vxs_child_by_id(hwndCanvas, c->number)) : nullptr;
            if (!b || !b->alive) continue;
            EXPECT_EQ(b->y, cell_scale_px(c->rect0[1], zoom) - g_scrollY) << "row " << c->i;
            EXPECT_EQ(b->font, cellctl_scaled_font());
        }
        tu_teardown();
        form_of(200);
    }
}

TEST_F(ViewIdle, ScrollsKeepTheReadingOrderAndOneSystemGroupPerFamily)
{
    form_of(300);
    view_show(400, 200);
    int unit = mm_y[1].height * initial.y_s;
    for (int y : {120, 40, 0, 7, 260, 3}) {
        g_scrollY = y * unit;
        cellctl_view_update(hwndCanvas);
        std::map<int, const win *> by_id;
        for (int k = 0; k < initial.id_q; k++)
            if (pwd[k]) by_id[pwd[k]->number] = pwd[k];
        // the canvas' children come in reading order (an option's box right
        // after its button), and every run of radios between two group marks
        // is of one family, and each family's buttons are one run
        int last = -1, run_fam = -1;
        std::set<int> fams_done;
        for (VxmCtrl *c : vxm_children(hwndCanvas)) {
            if (c->id >= initial.id_q) continue; // option boxes and the note box
            const win *cell = by_id[c->id];
            ASSERT_TRUE(cell);
            EXPECT_GT(cell->i * 100 + cell->j, last) << "at scroll row " << y;
            last = cell->i * 100 + cell->j;
            if (!is_radio(cell)) continue;
            if (c->style & VX_WS_GROUP) {
                if (run_fam >= 0) fams_done.insert(run_fam);
                run_fam = cell->fam;
                EXPECT_FALSE(fams_done.count(cell->fam)) << "family split, scroll row " << y;
            } else {
                EXPECT_EQ(cell->fam, run_fam) << "row " << cell->i << " joins another family, scroll row " << y;
            }
        }
    }
}

TEST_F(ViewIdle, AnEmptiedLabelGetsItsControlBackInView)
{
    form_of(300);
    view_show(400, 200);
    int unit = mm_y[1].height * initial.y_s;
    tu_main_ctl(2, 1)->text = "";
    g_scrollY = 250 * unit;
    cellctl_view_update(hwndCanvas);
    EXPECT_FALSE(vxs_child_by_id(hwndCanvas, tu_cell(2, 1)->number));
    g_scrollY = 0;
    cellctl_view_update(hwndCanvas);
    // the user can type into it again
    VxmCtrl *label = vxm_ctrl(vxs_child_by_id(hwndCanvas, tu_cell(2, 1)->number));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "");
}

} // namespace
