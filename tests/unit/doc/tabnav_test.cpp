// Moving through a form from the keyboard: the Tab order and what Enter does.
#include <gtest/gtest.h>
#include "testutil.h"
#include "doc/cellctl.h"
#include "doc/tabnav.h"

namespace {

// Checks the Tab order and the answer to Enter on a small form built in memory. SetUp builds three
// rows, creates their controls and leaves the form in the globals that tab_stops, tab_next and
// enter_action read; TearDown takes it down after each test. The last row is two units high, so
// the Enter cases can compare it with one-unit rows.
struct TabNav : ::testing::Test {
    void SetUp() override
    {
        tu_windows();
        // 客户 ●北汽 ○比亚迪 / 数量 [entry] □加急 / a label only
        tu_build({{{"S:客户", "R*:北汽", "R:比亚迪"}, {"S:数量", "E:12", "C:加急"}, {"S:备注"}}, {1, 1, 2}, {}});
        for (int k = 0; k < initial.id_q; k++) pwd[k]->w = pwd[k]->h = 1;
        layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    }
    void TearDown() override { tu_teardown(); }
    // Row and column count from 1. The number is read from the built form, so the expected values
    // hold however the cells are numbered.
    int id(int r, int c) { return tu_cell(r, c)->number; }
};

TEST_F(TabNav, StopsAreTheEntriesAndOptionsInReadingOrderWithTheNoteLast)
{
    std::vector<int> ids;
    ASSERT_EQ(tab_stops(g_hwndMain, &ids), 5);
    // The three labels are no stops: of seven cells four remain, and the note box, whose id is
    // initial.id_q, makes five.
    EXPECT_EQ(ids, (std::vector<int>{id(1, 2), id(1, 3), id(2, 2), id(2, 3), initial.id_q}));
}

TEST_F(TabNav, TabAndShiftTabFromAnyControl)
{
    int q = initial.id_q;
    struct Case {
        int from, backward, to;
        const char *what;
    };
    // From -1 no control has the focus. An option's name has its button's id plus q and comes
    // after the button, so going back from it reaches the button itself.
    const Case cases[] = {
        {-1, 0, id(1, 2), "from the window: the first stop"},
        {-1, 1, q, "Shift+Tab from the window: the last stop"},
        {id(1, 2), 0, id(1, 3), "option to option"},
        {id(1, 3), 0, id(2, 2), "end of a row: the next row"},
        {id(2, 2), 1, id(1, 3), "back to the row above"},
        {id(1, 2) + q, 0, id(1, 3), "from an option's name: the next option"},
        {id(1, 3) + q, 1, id(1, 3), "back from a name: its own option"},
        {id(2, 1), 0, id(2, 2), "from a label: the entry beside it"},
        {id(2, 3), 0, q, "last option: the note box"},
        {q, 0, id(1, 2), "past the note: round again"},
        {id(1, 2), 1, q, "before the first: the note box"},
    };
    for (const Case &c : cases) EXPECT_EQ(tab_next(g_hwndMain, c.from, c.backward), c.to) << c.what;
}

TEST_F(TabNav, EnterMovesOnInOneUnitRowsAndBreaksTallerOnes)
{
    int q = initial.id_q;
    struct Case {
        int id, ctrl, want;
        const char *what;
    };
    // Ctrl swaps the two answers in the two-unit row and the note box. In a one-unit row it gives
    // a break only in a label or an option's name; an entry moves on either way.
    const Case cases[] = {
        {id(2, 2), 0, ENTER_MOVE_ON, "entry of a one-unit row"},
        {id(2, 2), 1, ENTER_MOVE_ON, "Ctrl+Enter in an entry"},
        {id(2, 1), 0, ENTER_MOVE_ON, "label of a one-unit row"},
        {id(2, 1), 1, ENTER_INSERT_BREAK, "Ctrl+Enter in a label: a line break"},
        {id(1, 2) + q, 1, ENTER_INSERT_BREAK, "Ctrl+Enter in an option's name: a line break"},
        {id(3, 1), 0, ENTER_BREAK, "label of a two-unit row keeps its line break"},
        {id(3, 1), 1, ENTER_MOVE_ON, "Ctrl+Enter in a taller row moves on"},
        {q, 0, ENTER_BREAK, "the note box takes line breaks"},
        {q, 1, ENTER_MOVE_ON, "Ctrl+Enter leaves the note box"},
    };
    for (const Case &c : cases) EXPECT_EQ(enter_action(c.id, c.ctrl), c.want) << c.what;
}

} // namespace
