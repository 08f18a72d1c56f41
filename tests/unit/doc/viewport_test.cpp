// Controls only for the cells in view: scrolling makes and takes the right
// controls, what was typed survives its control, and a save, an undo, a fill
// and an export with most cells off screen equal the same with every cell
// on screen.
#include <gtest/gtest.h>
#include <random>
#include "testutil.h"
#include "viewshow.h"
#include "model/form_bytes.h"
#include "model/load.h"
#include "doc/cellctl.h"
#include "doc/cellstate.h"
#include "doc/formsave.h"
#include "doc/tabnav.h"
#include "doc/undo.h"
#include "share/export.h"
#include "ui/startup.h"
#include "voice/fill_pipeline.h"

namespace {

bool has_ctl(int r, int c) { return vxs_child_by_id(hwndCanvas, tu_cell(r, c)->number) != nullptr; }

// rows of a label, an entry, two radios of one family, a check box, a date
void long_form(int rows, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<std::vector<std::string>> body;
    for (int r = 0; r < rows; r++) {
        std::string n = std::to_string(r), f = std::to_string(1 + rng() % 7);
        bool a = rng() % 3 == 0, b = !a && rng() % 3 == 0;
        body.push_back({"S:项目" + n, "E:" + (rng() % 2 ? n : std::string()),
                        std::string(a ? "R*" : "R") + f + ":甲" + n, std::string(b ? "R*" : "R") + f + ":乙" + n,
                        std::string(rng() % 2 ? "C*" : "C") + ":急" + n,
                        rng() % 2 ? "D*:2026-1-" + std::to_string(1 + r % 28) : "D:"});
    }
    tu_build({body, {}, {}});
}

struct Viewport : ::testing::Test {
    std::string path = tmp_path("view.vx");
    void TearDown() override
    {
        g_viewAll = 0;
        tu_teardown();
        vxs_remove(path.c_str());
    }
};

TEST_F(Viewport, ScrollingMakesTheControlsInViewAndTakesTheOthers)
{
    long_form(300, 1);
    view_show(400, 200);
    int unit = mm_y[1].height * initial.y_s;
    ASSERT_GT(unit, 0);
    // the first screen and one more below it; nothing far down
    EXPECT_TRUE(has_ctl(1, 1));
    EXPECT_TRUE(has_ctl(200 / unit, 2));
    EXPECT_FALSE(has_ctl(300, 2));
    EXPECT_FALSE(has_ctl(4 * 200 / unit + 4, 1));
    size_t before = vxm_children(hwndCanvas).size();

    g_scrollY = 290 * unit;
    cellctl_view_update(hwndCanvas);
    EXPECT_FALSE(has_ctl(1, 1));
    EXPECT_FALSE(has_ctl(200, 2));
    EXPECT_TRUE(has_ctl(300, 2));
    EXPECT_TRUE(has_ctl(291, 3));
    // the number of controls follows the window, not the form
    EXPECT_LT(vxm_children(hwndCanvas).size(), before + 40);
    EXPECT_LT(before, 300u * 10 / 4);
    // a control made by a scroll sits at its place for the zoom and scroll
    VxmCtrl *e = tu_main_ctl(291, 2);
    EXPECT_EQ(e->y, tu_cell(291, 2)->rect0[1] - g_scrollY);
    EXPECT_EQ(e->x, tu_cell(291, 2)->rect0[0]);
}

TEST_F(Viewport, TabReachesTheFieldsOutOfView)
{
    long_form(120, 2);
    g_viewAll = 1;
    view_show(400, 200);
    std::vector<int> all;
    tab_stops(g_hwndMain, &all);
    tu_teardown();
    g_viewAll = 0;
    long_form(120, 2);
    view_show(400, 200);
    ASSERT_FALSE(has_ctl(120, 2));
    std::vector<int> some;
    tab_stops(g_hwndMain, &some);
    // the same stops in the same order, on screen or not
    EXPECT_EQ(some, all);
    // Tab from the last field of a row goes on into the rows below the view
    EXPECT_EQ(tab_next(g_hwndMain, tu_cell(119, 6)->number, 0), tu_cell(120, 2)->number);
}

TEST_F(Viewport, TypedTextAndTicksSurviveTheirControlAndTheFocusStays)
{
    long_form(300, 2);
    view_show(400, 200);
    int unit = mm_y[1].height * initial.y_s;
    tu_main_ctl(1, 2)->text = "typed 1";
    tu_text_ctl(1, 3)->text = "新名";
    tu_main_ctl(2, 1)->text = "";
    tu_main_ctl(3, 2)->text = "focus";
    vxm_set_focus(vxs_child_by_id(hwndCanvas, tu_cell(3, 2)->number));
    g_scrollY = 250 * unit;
    cellctl_view_update(hwndCanvas);
    EXPECT_FALSE(has_ctl(1, 2));
    EXPECT_TRUE(has_ctl(3, 2)); // the edit being typed in is never taken
    EXPECT_STREQ(tu_cell(1, 2)->text, "typed 1");
    EXPECT_STREQ(tu_cell(1, 3)->text, "新名");
    ASSERT_EQ(SaveFile(g_hwndMain, path.c_str()), 1);

    g_scrollY = 0;
    cellctl_view_update(hwndCanvas);
    EXPECT_EQ(tu_main_ctl(1, 2)->text, "typed 1");
    EXPECT_EQ(tu_text_ctl(1, 3)->text, "新名");
    tu_teardown();
    ASSERT_EQ(form_load(path.c_str()), 1);
    EXPECT_STREQ(tu_cell(1, 2)->text, "typed 1");
    EXPECT_STREQ(tu_cell(2, 1)->text, ""); // an emptied label stays empty
    EXPECT_STREQ(tu_cell(3, 2)->text, "focus");
}

// What one run of the operations gives: the saved bytes, the record line.
struct Outcome {
    std::string saved, record, undone;
};

Outcome run_ops(unsigned seed, bool all, const char *sentence)
{
    long_form(200, seed);
    g_viewAll = all;
    view_show(400, 200);
    g_scrollY = 60 * mm_y[1].height * initial.y_s;
    cellctl_view_update(hwndCanvas);
    undo_init();
    // edits through the one place, on cells in and out of view
    std::mt19937 rng(seed);
    for (int n = 0; n < 40; n++) {
        win *c = tu_cell(1 + (int)(rng() % 200), 2 + (int)(rng() % 5));
        if (is_option(c) && !is_dated(c))
            cell_set_on(c, (int)(rng() % 2));
        else if (kind_index(c->type) == K_E)
            cell_set_value_text(c, ("v" + std::to_string(rng() % 1000)).c_str());
        if (n % 10 == 9) undo_commit();
    }
    FillOptions opt;
    opt.rulesOnly = 1;
    opt.undoStep = 1;
    opt.today = VxTime{2026, 12, 21, 1, 8, 0, 0};
    FillReport rep;
    EXPECT_GT(fill_run(g_hwndMain, sentence, opt, &rep), 0);
    status_check(g_hwndMain);
    Outcome o;
    o.record = export_record_line(g_hwndMain);
    std::string p = tmp_path(all ? "all.vx" : "part.vx");
    EXPECT_EQ(SaveFile(g_hwndMain, p.c_str()), 1);
    o.saved = read_bytes(p);
    undo_do(g_hwndMain);
    undo_do(g_hwndMain);
    EXPECT_EQ(SaveFile(g_hwndMain, p.c_str()), 1);
    o.undone = read_bytes(p);
    vxs_remove(p.c_str());
    g_viewAll = 0;
    tu_teardown();
    return o;
}

TEST_F(Viewport, SaveUndoFillAndExportEqualWithEveryCellOnScreen)
{
    const char *sentences[] = {"甲3 乙150 急7", "乙199 甲0", "急100 乙5 甲60"};
    for (unsigned seed = 1; seed <= 6; seed++) {
        SCOPED_TRACE(seed);
        const char *s = sentences[seed % 3];
        Outcome all = run_ops(seed, true, s), part = run_ops(seed, false, s);
        EXPECT_FALSE(all.saved.empty());
        EXPECT_TRUE(all.saved == part.saved);
        EXPECT_TRUE(all.undone == part.undone);
        EXPECT_EQ(all.record, part.record);
    }
}

TEST_F(Viewport, ARadioTickedOffScreenClearsItsSiblingOnScreen)
{
    long_form(200, 3);
    // one family: the first row's ticked radio and one in the last row
    strcpy(tu_cell(200, 3)->type, "R");
    tu_cell(200, 3)->fam = tu_cell(1, 3)->fam = 99;
    tu_cell(1, 3)->status = 1;
    tu_cell(200, 3)->status = 0;
    tu_cell(1, 4)->fam = tu_cell(200, 4)->fam = 98;
    view_show(400, 200);
    ASSERT_TRUE(has_ctl(1, 3));
    ASSERT_FALSE(has_ctl(200, 3));
    EXPECT_EQ(tu_main_ctl(1, 3)->check, 1);
    FillOptions opt;
    opt.rulesOnly = 1;
    FillReport rep;
    fill_run(g_hwndMain, "甲199", opt, &rep);
    EXPECT_EQ(tu_cell(200, 3)->status, 1);
    EXPECT_EQ(tu_cell(1, 3)->status, 0);
    EXPECT_EQ(tu_main_ctl(1, 3)->check, 0);
    g_scrollY = 190 * mm_y[1].height * initial.y_s;
    cellctl_view_update(hwndCanvas);
    EXPECT_EQ(tu_main_ctl(200, 3)->check, 1);
}

} // namespace
