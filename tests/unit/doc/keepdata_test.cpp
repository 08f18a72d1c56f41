// What the user typed or ticked survives: an emptied control saves empty, and
// a form larger than the window budget keeps every cell that got no control
// through saves, rebuilds and undo. The one-pass radio rules give exactly the
// results of the earlier scans, and controls are made in reading order.
#include <gtest/gtest.h>
#include <map>
#include <random>
#include "testutil.h"
#include "model/form_bytes.h"
#include "model/load.h"
#include "doc/cellctl.h"
#include "doc/ctrl_lookup.h"
#include "doc/formsave.h"
#include "doc/undo.h"
#include "edit/rowops.h"
#include "ui/startup.h"

namespace {

// the form on the in-memory seam as the program shows it after an open
void show_form(int budget)
{
    tu_windows();
    vxm_set_window_budget(budget);
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    apply_family_groups();
    radio_cleanup();
    set_check_marks();
}

struct KeepData : ::testing::Test {
    std::string path = tmp_path("keep.vx");
    void TearDown() override
    {
        tu_teardown();
        vxs_remove(path.c_str());
    }
    void reload()
    {
        tu_teardown();
        ASSERT_EQ(form_load(path.c_str()), 1);
    }
};

TEST_F(KeepData, AnEmptiedEntryOptionNameAndNoteSaveEmpty)
{
    tu_build({{{"S:年用量", "E:1200", "R*:北汽", "C:加急", "D*:2026-1-2", "S:备注"}}, {}, {}});
    win_set_text(pwd[initial.id_q], "old note");
    show_form(0);
    tu_main_ctl(1, 2)->text = "";
    tu_text_ctl(1, 3)->text = "";
    tu_text_ctl(1, 4)->text = "";
    tu_text_ctl(1, 5)->text = "";
    tu_main_ctl(1, 6)->text = "";
    vxm_ctrl(vxs_child_by_id(hwndCanvas, initial.id_q))->text = "";
    // what a rebuild copies into the model reads the same
    rowops_capture_text();
    EXPECT_STREQ(tu_cell(1, 2)->text, "");
    EXPECT_STREQ(tu_cell(1, 3)->text, "");
    EXPECT_STREQ(pwd[initial.id_q]->text, "");
    ASSERT_EQ(SaveFile(g_hwndMain, path.c_str()), 1);
    reload();
    EXPECT_STREQ(tu_cell(1, 2)->text, "");
    EXPECT_EQ(kind_index(tu_cell(1, 2)->type), K_E);
    EXPECT_STREQ(tu_cell(1, 3)->text, "");
    EXPECT_EQ(tu_cell(1, 3)->status, 1);
    EXPECT_STREQ(tu_cell(1, 4)->text, "");
    EXPECT_STREQ(tu_cell(1, 5)->text, "");
    EXPECT_STREQ(pwd[initial.id_q]->text, "");
    EXPECT_STREQ(tu_cell(1, 6)->text, "");
    EXPECT_STREQ(tu_cell(1, 1)->text, "年用量"); // untouched labels stay
}

TEST_F(KeepData, ControlsThatCannotBeTypedIntoStillFallBack)
{
    tu_build({{{"S:a", "R:opt"}}, {}, {}});
    tu_windows();
    char buf[64];
    // an option whose name box was never made: the text is the model's
    vx_hwnd b = vxs_create_control(hwndCanvas, "Button", "", VX_WS_CHILD, 0, 0, 0, 5, 5, tu_cell(1, 2)->number);
    panniu[tu_cell(1, 2)->number] = b;
    cell_text_of(g_hwndMain, tu_cell(1, 2), buf, sizeof buf);
    EXPECT_STREQ(buf, "opt");
}

// A form of `rows` rows: a label, `opts` radios of one group shared by every
// row (one family per row, every third row ticked), an entry.
void build_big(int rows, int opts)
{
    std::vector<std::vector<std::string>> body;
    for (int r = 0; r < rows; r++) {
        std::vector<std::string> row = {"S:项目" + std::to_string(r)};
        for (int k = 0; k < opts; k++)
            row.push_back(std::string(r % 3 == 0 && k == r % opts ? "R*" : "R") + std::to_string(r + 1) + ":选" +
                          std::to_string(r) + "_" + std::to_string(k));
        row.push_back("E:值" + std::to_string(r));
        body.push_back(row);
    }
    tu_build({body, {}, {}});
    int group = tu_cell(1, 2)->group;
    for (int r = 1; r <= rows; r++)
        for (int k = 0; k < opts; k++) tu_cell(r, 2 + k)->group = group;
}

struct Seen {
    std::vector<int> status;
    std::vector<std::string> text;
    bool operator==(const Seen &o) const { return status == o.status && text == o.text; }
};

Seen seen()
{
    Seen s;
    for (int k = 0; k <= initial.id_q; k++) {
        const win *c = pwd[k];
        if (k != initial.id_q && (!c->used || c->i == 0 || c->j == 0)) continue;
        s.status.push_back(is_option(c) ? c->status : -1);
        s.text.push_back(c->text ? c->text : "");
    }
    return s;
}

TEST_F(KeepData, AFormOverTheWindowBudgetKeepsEveryTickAndText)
{
    const int rows = 40, opts = 6, budget = 300;
    build_big(rows, opts);
    win_set_text(pwd[initial.id_q], "note");
    const Seen before = seen();

    show_form(budget);
    int shown = cellctl_rows_shown();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, rows);
    // reading order: every row before the first incomplete one has all its
    // controls, so the labels of the shown rows are never the ones left out
    for (int r = 1; r <= shown; r++) {
        EXPECT_NE(tu_main_ctl(r, 1), nullptr) << r;
        EXPECT_NE(tu_text_ctl(r, 1 + opts), nullptr) << r;
        EXPECT_NE(tu_main_ctl(r, 2 + opts), nullptr) << r;
    }
    EXPECT_EQ(tu_main_ctl(rows, 1), nullptr);

    // a rebuild (every structure edit) and an undo step keep them too
    ASSERT_EQ(rowops_edit_begin(g_hwndMain), 1);
    rowops_edit_end(g_hwndMain);
    EXPECT_EQ(seen(), before);
    tu_cell(1, 3)->status = 1; // a click on a shown radio, then its undo
    undo_commit();
    undo_do(g_hwndMain);
    EXPECT_EQ(seen(), before);

    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        ASSERT_EQ(SaveFile(g_hwndMain, path.c_str()), 1);
        reload();
        EXPECT_EQ(seen(), before);
        show_form(budget);
    }
    // a form within the budget has every control
    tu_teardown();
    build_big(2, 2);
    show_form(budget);
    EXPECT_EQ(cellctl_rows_shown(), -1);
}

// ---- the radio rules in one pass, against the scans they replace ------------

// before a save: of the checked R/K of one family only the last stays
void old_exclusive(std::vector<win *> &cells)
{
    for (size_t k = 0; k < cells.size(); k++) {
        win *c = cells[k];
        if (!c || !is_radio(c) || c->status != 1 || c->fam <= 0) continue;
        for (size_t m = k + 1; m < cells.size(); m++) {
            win *d = cells[m];
            if (d && is_radio(d) && d->status == 1 && d->fam == c->fam) {
                c->status = 0;
                break;
            }
        }
    }
}

// at start: the same, comparing the letter
void old_cleanup(std::vector<win *> &cells)
{
    for (size_t k = 0; k < cells.size(); k++) {
        win *c = cells[k];
        if (!c || !is_radio(c) || c->status != 1 || c->fam <= 0) continue;
        for (size_t m = k + 1; m < cells.size(); m++) {
            win *o = cells[m];
            if (o && o->type[0] == c->type[0] && o->status == 1 && o->fam == c->fam) {
                c->status = 0;
                break;
            }
        }
    }
}

// a table of random forms: kinds R, K, C, S; families 0..5; ticks at random
void random_form(std::mt19937 &rng, int rows, int cols)
{
    std::vector<std::vector<std::string>> body((size_t)rows);
    const char *kinds[] = {"R", "R", "C", "S"};
    for (auto &row : body)
        for (int c = 0; c < cols; c++) {
            std::string k = kinds[rng() % 4];
            bool on = rng() % 2;
            if (k != "S") k += (on ? "*" : "") + std::to_string(1 + rng() % 5);
            row.push_back(k + ":x" + std::to_string(rng() % 100));
        }
    tu_build({body, {}, {}});
    for (int k = 0; k < initial.id_q; k++) {
        win *c = pwd[k];
        if (is_radio(c) && rng() % 4 == 0) strcpy(c->type, "K");
        if (is_radio(c) && rng() % 6 == 0) c->fam = 0;
        if (is_option(c) && rng() % 7 == 0) c->status = 5; // damaged: not 1
    }
}

std::vector<int> statuses()
{
    std::vector<int> s;
    for (int k = 0; k <= initial.id_q; k++) s.push_back(pwd[k]->status);
    return s;
}

TEST(OnePassRadios, SameResultsAsTheScans)
{
    std::mt19937 rng(20261221);
    for (int form = 0; form < 60; form++) {
        SCOPED_TRACE(form);
        int rows = 1 + (int)(rng() % 8), cols = 1 + (int)(rng() % 9);
        for (int pass = 0; pass < 2; pass++) {
            random_form(rng, rows, cols);
            std::vector<win *> cells(pwd, pwd + initial.id_q + (pass == 0 ? 1 : 0));
            std::vector<int> start = statuses();
            if (pass == 0) {
                // the headless state check: statuses by kind, then the exclusivity
                for (win *c : cells) {
                    int k = kind_index(c->type);
                    c->status = k == K_S || k == K_E ? 1 : is_option(c) ? c->status == 1 : 0;
                }
                old_exclusive(cells);
            } else {
                old_cleanup(cells);
            }
            std::vector<int> want = statuses();
            for (size_t k = 0; k < start.size(); k++) pwd[k]->status = start[k];
            if (pass == 0) {
                vxm_reset();
                g_hwndMain = hwndCanvas = nullptr;
                status_check(nullptr);
            } else {
                radio_cleanup();
            }
            EXPECT_EQ(statuses(), want) << (pass == 0 ? "state check" : "start-up clean-up");
            tu_teardown();
        }
    }
}

// a control as the old group-first loop made it: kind and styles (the new-group
// marks among them); places are the zoom pass's, tested with the layout
struct Made {
    std::string cls;
    unsigned style;
    bool operator==(const Made &o) const { return cls == o.cls && style == o.style; }
};

std::map<int, Made> made_by_id()
{
    std::map<int, Made> out;
    for (VxmCtrl *c : vxm_children(hwndCanvas)) out[c->id] = {c->cls, c->style};
    return out;
}

void old_layout()
{
    reset_radio_group_cache();
    int id_q = initial.id_q, pad = cell_left_pad(pwd, id_q, 1);
    for (int k = 0; k < id_q; k++) {
        win *c = pwd[k];
        cell_layout_rect(c, pad);
        if ((c->j == 0 && c->x == 0) || panniu[c->number] || kind_index(c->type) == K_T) continue;
        creatID(hwndCanvas, c, nullptr);
        if (kind_index(c->type) != K_R) continue;
        for (int m = k + 1; m < id_q; m++) {
            win *o = pwd[m];
            if (o->group != c->group || kind_index(o->type) != K_R) continue;
            cell_layout_rect(o, pad);
            if ((o->j == 0 && o->x == 0) || panniu[o->number]) continue;
            strcpy(o->type, "K");
            creatID(hwndCanvas, o, nullptr);
            strcpy(o->type, "R");
        }
    }
}

TEST(OnePassRadios, LayoutMakesTheSameControlsInReadingOrder)
{
    std::mt19937 rng(7);
    for (int form = 0; form < 40; form++) {
        SCOPED_TRACE(form);
        random_form(rng, 1 + (int)(rng() % 6), 1 + (int)(rng() % 7));
        // groups shared across rows, as a question spread over several rows
        for (int k = 0; k < initial.id_q; k++)
            if (is_radio(pwd[k])) pwd[k]->group = 1 + (int)(rng() % 3);
        tu_windows();
        s_lastRFamily = -1;
        old_layout();
        std::map<int, Made> want = made_by_id();
        for (VxmCtrl *c : vxm_children(hwndCanvas)) vxs_destroy(c);
        for (int k = 0; k < g_slots; k++) panniu[k] = nullptr;
        layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
        std::map<int, Made> got = made_by_id();
        got.erase(initial.id_q); // the note box, which the old loop above leaves out
        EXPECT_TRUE(got == want);
        // reading order: the cells' numbers only ever grow
        int last = -1;
        for (VxmCtrl *c : vxm_children(hwndCanvas)) {
            int cell = c->id >= initial.id_q ? c->id - initial.id_q : c->id;
            if (c->id == initial.id_q) continue;
            EXPECT_GE(cell, last);
            last = cell;
        }
        tu_teardown();
    }
}

} // namespace
