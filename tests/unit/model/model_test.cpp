// Model defaults, slot normalisation and the group renumbering after a load.
#include <gtest/gtest.h>
#include "model/load.h"
#include "testutil.h"

namespace {

// Checks the in-memory form model: the defaults of a cell and of the settings, the filling and
// numbering of slots, the group shift after a table load, export ordinals and the folder part of a
// path. Tests that need cells build them with tu_build, alter the shared globals directly, call
// the model function and drop the form with tu_teardown.
TEST(Model, DefaultsOfCellAndSettings)
{
    win *c = win_new();
    EXPECT_EQ(c->w, 1);
    EXPECT_EQ(c->h, 1);
    EXPECT_STREQ(c->type, "S");
    EXPECT_STREQ(c->text, "");
    EXPECT_STREQ(c->raw, "");
    // The OR is 0 only if all five fields are 0, so one check covers them.
    EXPECT_EQ(c->used | c->group | c->fam | c->status | c->number, 0);
    win_set_text(c, "abc");
    // text_len is not the string length: 3 characters still give 20, while 30 characters give 30.
    EXPECT_EQ(c->text_len, 20);
    win_set_text(c, std::string(30, 'x').c_str());
    EXPECT_EQ(c->text_len, 30);
    win_free(c);

    windows_initial();
    EXPECT_EQ(initial.u_w, 70);
    EXPECT_EQ(initial.u_h, 22);
    EXPECT_EQ(initial.x_s, 18);
    EXPECT_EQ(initial.y_s, 22);
    EXPECT_EQ(initial.mm_s, 50);
    EXPECT_EQ(initial.mm_y_s, 50);
    EXPECT_EQ(initial.ziti, 18);
    EXPECT_EQ(initial.w_rgb[0], 255);
    EXPECT_STREQ(initial.font_name, "宋体");
    EXPECT_STREQ(g_picture_dir, "D:\\program files (x86)\\vx\\picture\\");
    EXPECT_EQ(kind_index("T"), 9);
    EXPECT_EQ(kind_index("X"), -1);
}

TEST(Model, PwdNormalizeFillsHolesAndNumbers)
{
    tu_build({{{"S:a", "R:b"}}, {}, {}});
    int q = initial.id_q;
    win_free(pwd[q]);
    pwd[q] = nullptr;
    free(tu_cell(1, 1)->text);
    tu_cell(1, 1)->text = nullptr;
    tu_cell(1, 2)->type[0] = 0;
    pwd[3]->number = 99;
    ASSERT_EQ(pwd_normalize(q), 1);
    for (int k = 0; k <= q; k++) {
        ASSERT_NE(pwd[k], nullptr);
        EXPECT_EQ(pwd[k]->number, k);
        EXPECT_NE(pwd[k]->text, nullptr);
    }
    EXPECT_STREQ(tu_cell(1, 2)->type, "S");
    tu_teardown();
    // With the form torn down there is nothing to number, and the call answers 0.
    EXPECT_EQ(pwd_normalize(3), 0);
}

TEST(Model, GroupIncreasedFiresOncePerImportedTable)
{
    tu_build({{{"S:a", "R:b", "R:c", "T:p"}}, {}, {}});
    tu_cell(1, 1)->group = 1001;
    tu_cell(1, 2)->group = 1002;
    tu_cell(1, 3)->group = 0;
    tu_cell(1, 4)->group = 1003;
    file_type = 0;
    group_increased();
    // 1002 + 10000; a group of 0 stays 0 instead of becoming 10000.
    EXPECT_EQ(tu_cell(1, 2)->group, 11002);
    EXPECT_EQ(tu_cell(1, 3)->group, 0);
    EXPECT_EQ(tu_cell(1, 1)->group, 0); // labels and pictures lose their group
    EXPECT_EQ(tu_cell(1, 4)->group, 0);
    group_increased();
    // The second call must not add again, which would give 21002.
    EXPECT_EQ(tu_cell(1, 2)->group, 11002);
    file_type = 1;
    tu_cell(1, 3)->group = 5;
    group_increased();
    EXPECT_EQ(tu_cell(1, 3)->group, 5);
    tu_teardown();
}

TEST(Model, ExportOrdinalsSkipGroupsZeroAndOne)
{
    tu_build({{{"R:a", "R:b", "R:c", "R:d", "R:e"}}, {}, {}});
    const int groups[] = {1, 30, 7, 30, 0};
    for (int c = 1; c <= 5; c++) tu_cell(1, c)->group = groups[c - 1];
    ASSERT_EQ(fileNoutput_initial(pwd), 1);
    // Ordinals follow group value, not position: 7 gets 1 and both 30s get 2, although a 30 comes
    // first.
    const int want[] = {0, 2, 1, 2, 0};
    for (int c = 1; c <= 5; c++) {
        EXPECT_EQ(tu_cell(1, c)->output, want[c - 1]) << c;
        EXPECT_EQ(tu_cell(1, c)->out_index, want[c - 1]) << c;
    }
    EXPECT_EQ(max_group(groups, 5), 30);
    EXPECT_EQ(max_group(nullptr, 0), 0);
    EXPECT_EQ(max_int(-3, -7), -3);
    tu_teardown();
}

TEST(Model, DirectoryOfAPathIsGbkAware)
{
    struct Case {
        const char *path, *dir;
    };
    const Case cases[] = {
        {"C:\\f\\a.vx", "C:\\f\\"},
        {"C:\\f\\\xB0\x5C.vx", "C:\\f\\"}, // the second byte of 癨 is a backslash
        {"a.vx", "a.vx"}, // no backslash: the whole name
    };
    for (const Case &c : cases) {
        char dir[260];
        // A plain byte search for the last backslash would cut inside the two-byte character and
        // return part of the file name.
        dir_of_path(c.path, dir, sizeof dir);
        EXPECT_STREQ(dir, c.dir) << c.path;
    }
}

} // namespace
