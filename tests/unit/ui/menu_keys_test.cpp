// Menu items with their access letters and shortcuts; the window at open
// inside the monitor's work area.
#include <gtest/gtest.h>
#include <set>
#include "ui/commands.h"
#include "ui/mainwnd.h"

namespace {

// Looks each item up by id and compares the whole text: title, letter in brackets after "&", tab,
// shortcut. CMD_SAVE_AS has no shortcut, so its text ends without a tab. The result of
// command_find is dereferenced at once, so an id listed here has to be in the command table.
TEST(MenuText, ItemsShowTheirAccessLetterAndShortcut)
{
    struct Case {
        int id;
        const char *text;
    };
    const Case cases[] = {
        {CMD_SAVE, "保存(&S)\tCtrl+S"}, {CMD_NEW, "新建(&N)\tCtrl+N"},  {CMD_VOICE_FILL, "输入填表(&V)\tCtrl+F"},
        {CMD_UNDO, "撤销(&U)\tCtrl+Z"}, {CMD_REDO, "重做(&R)\tCtrl+Y"}, {CMD_SAVE_AS, "另存为(&A)"},
    };
    for (const Case &c : cases) EXPECT_EQ(command_menu_text(*command_find(c.id)), c.text) << c.id;
    // every menu item has a letter, none used twice in one pop-up
    for (int m = 0; m < g_menu_count; m++) {
        // A fresh set for each pop-up: two menus may share a letter, two items of one menu may
        // not.
        std::set<char> seen;
        for (int k = 0; k < g_command_count; k++) {
            const CmdDef &c = g_commands[k];
            // Entries with id 0 are passed over, so they need no letter.
            if (c.menu != m || !c.id) continue;
            EXPECT_NE(c.access, 0) << c.id;
            EXPECT_TRUE(seen.insert(c.access).second) << c.id;
        }
    }
}

TEST(MainWindowFit, ShrinksIntoTheWorkArea)
{
    // work holds left, top, right, bottom; want holds x, y, width, height. Example: 900 + 800
    // passes the right edge 1280, so x becomes 1280 - 800 = 480, and 500 + 600 passes 770, so y
    // becomes 170.
    struct Case {
        int work[4];
        int x, y, w, h;
        int want[4];
        const char *what;
    };
    const Case cases[] = {
        {{0, 0, 1280, 770}, 20, 20, 1312, 700, {0, 20, 1280, 700}, "32 pixels too wide for 1280"},
        {{0, 0, 1024, 738}, 20, 20, 1056, 900, {0, 0, 1024, 738}, "too wide and too tall for 1024x768"},
        {{0, 0, 1280, 770}, 20, 20, 500, 5, {20, 20, 800, 600}, "small: raised to 800 x 600"},
        {{0, 0, 1280, 770}, 900, 500, 800, 600, {480, 170, 800, 600}, "fits when moved back"},
        {{1280, 0, 2560, 1024}, 1300, 10, 900, 700, {1300, 10, 900, 700}, "a second monitor"},
        {{0, 0, 0, 0}, 20, 20, 1312, 700, {20, 20, 1312, 700}, "no work area known"},
    };
    for (const Case &c : cases) {
        // The fit changes its arguments in place, so it works on copies of the constant case.
        int x = c.x, y = c.y, w = c.w, h = c.h;
        main_window_fit(c.work, &x, &y, &w, &h);
        EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>(c.want, c.want + 4))) << c.what;
    }
}

} // namespace
