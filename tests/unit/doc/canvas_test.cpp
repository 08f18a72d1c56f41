// Canvas logic: boxes for zoom and scroll, the bitmap size, the placeholder's
// shape, picture names and the selection mark.
#include <gtest/gtest.h>
#include "testutil.h"
#include "doc/canvas.h"
#include "doc/cellctl.h"

namespace {

struct Canvas : ::testing::Test {
    void SetUp() override
    {
        model_free();
        tu_windows();
        TuForm f;
        f.rows = {{"S:客户", "T:logo", "T:x"}, {"E:", "T:sign"}};
        tu_build(f);
        initial.x_s = 10;
        initial.y_s = 20;
        layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
        mouse_over = 0;
    }
    void TearDown() override { tu_teardown(); }
};

TEST(CanvasBox, ZoomAndScroll)
{
    struct Case {
        int r[4];
        float s;
        int sx, sy;
        int box[4];
    } cases[] = {
        {{10, 20, 80, 40}, 1.0f, 0, 0, {10, 20, 70, 20}}, {{10, 20, 80, 40}, 2.0f, 5, 7, {15, 33, 140, 40}},
        {{15, 15, 16, 16}, 0.6f, 0, 0, {9, 9, 1, 1}}, // widths below 1 are raised
        {{7, 7, 7, 7}, 3.0f, 100, 0, {-79, 21, 1, 1}}, // clipped off to the left
        {{11, 11, 22, 22}, 1.5f, 0, 0, {16, 16, 17, 17}}, // each edge truncated
    };
    for (const Case &c : cases) {
        int32_t r[4] = {c.r[0], c.r[1], c.r[2], c.r[3]};
        int b[4];
        canvas_screen_box(r, c.s, c.sx, c.sy, b);
        EXPECT_EQ(std::vector<int>(b, b + 4), std::vector<int>(c.box, c.box + 4)) << c.s;
    }
}

TEST(PicNode, DotAndBar)
{
    struct Case {
        int x, y, w, h;
        int bar[4], dot[4];
    } cases[] = {
        {0, 0, 40, 40, {-4, 18, 44, 23}, {13, 13, 27, 27}}, // full dot of 14
        {0, 0, 40, 10, {-4, 3, 44, 8}, {16, 1, 24, 9}}, // 10 high: 8
        {0, 0, 40, 6, {-4, 1, 44, 6}, {17, 0, 23, 6}}, // 6 high: the minimum 6
        {0, 0, 40, 15, {-4, 5, 44, 10}, {14, 1, 26, 13}}, // 15 high: 13, halves truncated
        {10, 10, -20, 6, {6, 11, 7, 16}, {-3, 10, 3, 16}}, // empty bar
    };
    for (const Case &c : cases) {
        int bar[4], dot[4];
        picnode_geometry(c.x, c.y, c.w, c.h, bar, dot);
        EXPECT_EQ(std::vector<int>(bar, bar + 4), std::vector<int>(c.bar, c.bar + 4)) << c.h;
        EXPECT_EQ(std::vector<int>(dot, dot + 4), std::vector<int>(c.dot, c.dot + 4)) << c.h;
    }
}

TEST(PicName, FromChosenPath)
{
    struct Case {
        const char *path, *name;
    } cases[] = {
        {"D:\\pics\\logo.bmp", "logo"},
        {"logo.bmp", "logo"},
        {"C:\\a\\b\\客户签名.bmp", "客户签名"},
        {"C:\\pics\\誠.bmp", "誠"}, // the trail byte of 誠 is a backslash
        {"C:\\誠\\logo.bmp", "logo"},
        {"C:\\a\\abc", "abc"}, // three characters: kept whole
        {"C:\\a\\abcd", ""}, // four: the "extension" goes
        {"C:\\a\\", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        char name[260];
        pic_name_from_path(c.path, name, sizeof name);
        EXPECT_STREQ(name, c.name) << c.path;
    }
    char small[4];
    pic_name_from_path("C:\\longname.bmp", small, sizeof small);
    EXPECT_STREQ(small, "lon");
    pic_name_from_path("C:\\a客户.bmp", small, sizeof small);
    EXPECT_STREQ(small, "a客"); // never half a character
    pic_name_from_path("C:\\a客户", small, sizeof small);
    EXPECT_STREQ(small, "a"); // the cut of the extension never leaves half a character either
}

TEST_F(Canvas, PicturePathLookup)
{
    char path[520];
    win *logo = tu_cell(1, 2), *one = tu_cell(1, 3);
    ASSERT_EQ(canvas_picture_path(logo, path, sizeof path), 1);
    EXPECT_EQ(std::string(path), std::string(g_picture_dir) + "logo.bmp");
    // a one-character name is never looked up; a hidden picture neither
    EXPECT_EQ(canvas_picture_path(one, path, sizeof path), 0);
    logo->hidden = 1;
    EXPECT_EQ(canvas_picture_path(logo, path, sizeof path), 0);
    EXPECT_EQ(canvas_picture_path(nullptr, path, sizeof path), 0);
    // a path that does not fit is refused, not cut
    logo->hidden = 0;
    char tiny[8];
    EXPECT_EQ(canvas_picture_path(logo, tiny, sizeof tiny), 0);
}

TEST_F(Canvas, BitmapCoversZoomedCanvasAndCells)
{
    int size[2];
    g_canvasLogicW = 1200;
    g_canvasLogicH = 900;
    g_fScale = 3.0f;
    canvas_bitmap_size(800, 600, size);
    EXPECT_EQ(size[0], 3600);
    EXPECT_EQ(size[1], 2700);
    g_fScale = 0.6f;
    canvas_bitmap_size(800, 600, size);
    EXPECT_EQ(size[0], 800); // at least the client area
    EXPECT_EQ(size[1], 600);
    // a cell beyond the logical canvas widens it
    tu_cell(2, 2)->rect[2] = 5000;
    g_fScale = 1.0f;
    g_scrollX = 100;
    canvas_bitmap_size(800, 600, size);
    EXPECT_EQ(size[0], 5000 + 4 - 100);
    g_canvasLogicW = g_canvasLogicH = 0;
    tu_cell(2, 2)->rect[2] = 0;
    canvas_bitmap_size(0, 0, size);
    EXPECT_GE(size[0], 1);
    EXPECT_GE(size[1], 1);
    g_scrollX = 0;
}

TEST_F(Canvas, SelectionFollowsPoint)
{
    win *logo = tu_cell(1, 2), *sign = tu_cell(2, 2);
    logo->selected = 1;
    point_ij = {2, 2, 0};
    EXPECT_EQ(update_selection(g_hwndMain, nullptr, 0), 1);
    EXPECT_EQ(logo->selected, 0);
    EXPECT_EQ(sign->selected, 1);
    EXPECT_EQ(sign->hidden, 0);
    EXPECT_EQ(point_ij.shown, 1);
    EXPECT_EQ(mouse_over, 1);
    int selected = 0;
    for (int k = 0; k < initial.id_q; k++) selected += pwd[k]->selected;
    EXPECT_EQ(selected, 1);

    // Delete hides the selected picture
    int box[4] = {0, 0, 10, 10};
    update_selection(g_hwndMain, box, 1);
    EXPECT_EQ(sign->selected, 1);
    EXPECT_EQ(sign->hidden, 1);

    // no cell at the point: nothing selected, still 1
    point_ij = {40, 40, 0};
    EXPECT_EQ(update_selection(g_hwndMain, nullptr, 0), 1);
    EXPECT_EQ(sign->selected, 0);
    EXPECT_EQ(point_ij.shown, 0);
}

TEST_F(Canvas, ChosenPictureReplacesName)
{
    win *logo = tu_cell(1, 2);
    logo->hidden = 1;
    canvas_set_picture(logo, "D:\\pics\\新图.bmp");
    EXPECT_STREQ(logo->text, "新图");
    EXPECT_EQ(logo->text_len, 4);
    EXPECT_EQ(logo->hidden, 0);
}

} // namespace
