// Families (exclusive choice sets) and option groups.
#include <gtest/gtest.h>
#include "form_bytes.h"
#include "model/family.h"
#include "doc/formsave.h"
#include "testutil.h"

namespace {

TEST(SameFamily, StripsDigitsAndMatchesPrefixes)
{
    struct Case {
        const char *a, *b;
        int want;
    };
    const Case cases[] = {
        {"\xD1\xD5\xC9\xAB"
         "1",
         "\xD1\xD5\xC9\xAB"
         "2",
         1}, // 颜色1 / 颜色2
        {"\xBA\xEC\xC9\xAB", "\xBA\xEC\xC9\xAB\xBF\xEE", 1}, // 红色 / 红色款
        {"a", "ab", 0}, // one byte is no prefix
        {"ab", "abc", 1},
        {"ab 12", "ab", 1},
        {"12", "12", 0}, // nothing left after stripping
        {"", "a", 0},
        {"abc", "abd", 0},
        {"a", "a", 1},
    };
    for (const Case &c : cases) EXPECT_EQ(same_family(c.a, c.b), c.want) << c.a << " " << c.b;
    EXPECT_EQ(same_family(nullptr, "a"), 0);
}

struct FamilyTest : ::testing::Test {
    void TearDown() override { tu_teardown(); }
    int fam(int r, int c) { return tu_cell(r, c)->fam; }
};

TEST_F(FamilyTest, RowOfOptionsUnderALabelIsOneFamily)
{
    // 尺寸:, ●7寸, ○10寸, ○12寸
    tu_build({{{"S:\xB3\xDF\xB4\xE7:", "R*:7", "R:10", "R:12"}}, {}, {}});
    ASSERT_EQ(assign_families(), 1);
    EXPECT_GT(fam(1, 2), 0);
    EXPECT_EQ(fam(1, 2), fam(1, 3));
    EXPECT_EQ(fam(1, 2), fam(1, 4));
    EXPECT_EQ(fam(1, 1), 0);
    char label[64];
    fam_row_label(1, label, sizeof label);
    EXPECT_STREQ(label, "\xB3\xDF\xB4\xE7:"); // the row label keeps its colon
    char key[64];
    fam_cell_label(tu_cell(1, 3), label, key, sizeof key);
    EXPECT_STREQ(key, "\xB3\xDF\xB4\xE7:");
}

TEST_F(FamilyTest, NearestLabelKeysTheOptionsAfterIt)
{
    // 颜色, ●红, ○蓝, 款式:, ○A, ○B
    tu_build({{{"S:\xD1\xD5\xC9\xAB", "R*:r", "R:b", "S:\xBF\xEE\xCA\xBD:", "R:A", "R:B"}}, {}, {}});
    assign_families();
    char key[64], row[64];
    fam_row_label(1, row, sizeof row);
    fam_cell_label(tu_cell(1, 5), row, key, sizeof key);
    EXPECT_STREQ(key, "\xBF\xEE\xCA\xBD"); // 款式 without the colon
    EXPECT_EQ(fam(1, 2), fam(1, 3));
    EXPECT_EQ(fam(1, 5), fam(1, 6));
    EXPECT_NE(fam(1, 2), fam(1, 5));
}

TEST_F(FamilyTest, ChainsAcrossRowsAndBreaksOnKindEntryOrEmptyRow)
{
    tu_build({{
                  {"S:L", "R:a", "R:b"},
                  {"", "R:c", "R:d"}, // no label: continues L
                  {"S:M", "R:e", "C:f"}, // a check option starts a new family
                  {"", "E:x", "R:g"}, // an entry between options splits
                  {}, // an empty row ends every chain
                  {"", "R:h"},
              },
              {},
              {}});
    assign_families();
    EXPECT_EQ(fam(1, 2), fam(2, 2));
    EXPECT_EQ(fam(1, 2), fam(2, 3));
    EXPECT_NE(fam(3, 2), fam(3, 3));
    EXPECT_NE(fam(3, 2), fam(1, 2));
    EXPECT_EQ(fam(4, 2), 0);
    EXPECT_GT(fam(4, 3), 0);
    EXPECT_GT(fam(6, 2), 0);
    EXPECT_NE(fam(6, 2), fam(4, 3));
    // families count 1, 2, 3 ... in reading order
    EXPECT_EQ(fam(1, 2), 1);
    EXPECT_EQ(fam(3, 2), 2);
    EXPECT_EQ(fam(3, 3), 3);
}

TEST_F(FamilyTest, UnlabelledOptionsAreKeyedByTheCellBeforeThem)
{
    // no label anywhere: options after the same non-option cell share a family
    tu_build({{{"R:a", "R:b", "D:", "R:c", "R:d"}}, {}, {}});
    assign_families();
    EXPECT_EQ(fam(1, 1), fam(1, 2));
    EXPECT_EQ(fam(1, 3), 0); // a dated tick is never in a family
    EXPECT_EQ(fam(1, 4), fam(1, 5));
    EXPECT_NE(fam(1, 1), fam(1, 4));
}

TEST_F(FamilyTest, GroupsOnLoadFollowKindAndNameStem)
{
    // 颜色1, an entry, x on one row and 颜色2 on the next: one group; a D gets its own
    std::string p = tmp_path("groups.vx");
    tu_build({{
                  {"S:L",
                   "R:\xD1\xD5\xC9\xAB"
                   "1",
                   "E:mid", "R:x"},
                  {"",
                   "R:\xD1\xD5\xC9\xAB"
                   "2",
                   "C:y", "D:"},
                  {"", "R:other", "T:pic"},
              },
              {},
              {}});
    ASSERT_EQ(SaveFile(nullptr, p.c_str()), 1);
    ASSERT_EQ(form_load(p.c_str()), 1);
    int g = tu_cell(1, 2)->group;
    EXPECT_EQ(tu_cell(1, 4)->group, g); // same kind in the row, an entry between
    EXPECT_EQ(tu_cell(2, 2)->group, g); // the row above's first option, same stem
    EXPECT_NE(tu_cell(2, 3)->group, g);
    EXPECT_NE(tu_cell(2, 4)->group, tu_cell(2, 3)->group);
    EXPECT_NE(tu_cell(3, 2)->group, g); // other stem
    EXPECT_EQ(tu_cell(3, 3)->group, 0); // pictures and labels carry no group
    EXPECT_EQ(tu_cell(1, 1)->group, 0);
    EXPECT_EQ(tu_cell(1, 1)->output, 0);
    // export ordinals ascend with the groups
    EXPECT_EQ(tu_cell(1, 2)->output, 1);
    EXPECT_EQ(tu_cell(1, 3)->output, 2);
    EXPECT_EQ(tu_cell(2, 2)->output, 1);
    EXPECT_EQ(tu_cell(2, 3)->output, 3);
    EXPECT_EQ(tu_cell(2, 4)->output, 4);
    EXPECT_EQ(tu_cell(3, 2)->output, 5);
    vxs_remove(p.c_str());
}

TEST_F(FamilyTest, RadioButtonsGetTheGroupStyleByFamily)
{
    tu_build({{{"S:L", "R:a", "R:b"}, {"S:M", "R:c", "C:d"}}, {}, {}});
    tu_windows();
    assign_families();
    std::vector<vx_hwnd> b;
    for (int r = 1; r <= 2; r++)
        for (int c = 2; c <= 3; c++) {
            vx_hwnd h = vxs_create_control(hwndCanvas, "BUTTON", "", VX_WS_CHILD | VX_WS_GROUP, 0, 0, 0, 5, 5,
                                           tu_cell(r, c)->number);
            panniu[tu_cell(r, c)->number] = h;
            b.push_back(h);
        }
    s_lastRFamily = 5;
    EXPECT_EQ(apply_family_groups(), 3);
    EXPECT_TRUE(vxs_get_style(b[0]) & VX_WS_GROUP);
    EXPECT_FALSE(vxs_get_style(b[1]) & VX_WS_GROUP);
    EXPECT_TRUE(vxs_get_style(b[2]) & VX_WS_GROUP);
    EXPECT_TRUE(vxs_get_style(b[3]) & VX_WS_GROUP); // a check box is left alone
    assign_families();
    EXPECT_EQ(s_lastRFamily, -1);
}

} // namespace
