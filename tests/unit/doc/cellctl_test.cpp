// Cell controls over the in-memory seam: layout, creation by kind, radio
// group marks, the note box, placement for zoom and scroll, scroll ranges and
// paste cleaning.
#include <gtest/gtest.h>
#include "testutil.h"
#include "doc/cellctl.h"

namespace {

const unsigned CV = VX_WS_CHILD | VX_WS_VISIBLE;
const unsigned MULTI = VX_WS_TABSTOP | VX_ES_WANTRETURN | VX_ES_AUTOHSCROLL | VX_ES_MULTILINE;

// Builds a form with fixed unit sizes: one unit is 10 x 20 pixels, every cell
// spans one column and one row, font height 18.
using Rows = std::vector<std::vector<std::string>>;

void build(const Rows &rows)
{
    model_free(); // the form of an earlier case
    tu_windows();
    TuForm f;
    f.rows = rows;
    tu_build(f);
    initial.x_s = 10;
    initial.y_s = 20;
    initial.ziti = 18;
    for (int k = 0; k < initial.id_q; k++) pwd[k]->w = pwd[k]->h = 1;
    g_force_join_group = 0;
}

struct CellCtl : ::testing::Test {
    void TearDown() override { tu_teardown(); }
};

win mkcell(int x, const char *text)
{
    win c = {};
    c.x = x;
    c.text = const_cast<char *>(text);
    return c;
}

TEST(CellLeftPad, SmallestTextCellDecides)
{
    struct Case {
        std::vector<std::pair<int, const char *>> cells;
        int pad;
    } cases[] = {
        {{}, 0},
        {{{8, "客户"}, {15, "北汽"}}, 7},
        {{{1, "客户"}}, 0},
        {{{2, "123"}, {9, "客户"}}, 8}, // digits only do not decide
        {{{0, "客户"}, {5, "x"}}, 4}, // x 0 is not above 0
        {{{3, ""}, {6, "a1"}}, 5}, // empty text does not decide
        {{{4, "7"}}, 0},
    };
    for (const Case &c : cases) {
        std::vector<win> cells;
        for (auto &p : c.cells) cells.push_back(mkcell(p.first, p.second));
        std::vector<win *> ptrs;
        for (auto &w : cells) ptrs.push_back(&w);
        ptrs.push_back(nullptr); // missing slots are skipped
        EXPECT_EQ(cell_left_pad(ptrs.data(), (int)ptrs.size(), 1), c.pad) << c.cells.size();
    }
    EXPECT_EQ(cell_left_pad(nullptr, 3, 1), 0);
}

TEST_F(CellCtl, LayoutAppliesPadAndSpans)
{
    // widths 1 (frame) and 7: column 2 starts at x 8, so the pad is 7
    build({{"", "S:客户", "E:"}});
    pwd[0]->x = 0;
    win *wide = tu_cell(1, 3);
    wide->w = 2;
    wide->h = 1;
    mm_y[1].height = 3;
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    EXPECT_EQ(initial.id_q, 8);
    win *lab = tu_cell(1, 2);
    EXPECT_EQ(std::vector<int>(lab->rect, lab->rect + 4), (std::vector<int>{10, 20, 80, 80}));
    EXPECT_EQ(std::vector<int>(lab->rect0, lab->rect0 + 4), (std::vector<int>{10, 20, 80, 80}));
    // further left than the pad: raised to 0
    win *empty = tu_cell(1, 1);
    EXPECT_EQ(empty->rect[0], 0);
    EXPECT_EQ(std::vector<int>(wide->rect, wide->rect + 4), (std::vector<int>{80, 20, 220, 80}));
    // column 0 at x 0: an empty box
    win *frame = tu_cell(1, 0);
    EXPECT_EQ(std::vector<int>(frame->rect, frame->rect + 4), (std::vector<int>{0, 0, 0, 0}));
}

struct KindCase {
    const char *cell;
    const char *cls;
    const char *text;
    unsigned style;
    int w; // width of the main control (an option's button is square)
    const char *box_cls; // text box of an option, or null
    unsigned box_style;
    int box_dx, box_w;
};

TEST_F(CellCtl, EveryKindGetsItsControls)
{
    const KindCase cases[] = {
        {"S:客户", "EDIT", "客户", CV | MULTI, 70, nullptr, 0, 0, 0},
        {"B:按钮", "BUTTON", "按钮", CV | VX_BS_PUSHBUTTON, 70, nullptr, 0, 0, 0},
        {"M:菜单", "COMBOBOX", "菜单", CV | VX_WS_GROUP | VX_WS_TABSTOP | VX_CBS_DROPDOWNLIST, 70, nullptr, 0, 0, 0},
        // options draw no text of their own
        {"R:北汽", "Button", "", VX_WS_GROUP | CV | VX_WS_TABSTOP | VX_BS_AUTORADIOBUTTON | VX_BS_BITMAP, 17, "Edit",
         CV | MULTI, 20, 50},
        {"E:", "Edit", "", CV | VX_WS_BORDER | VX_WS_VSCROLL | MULTI, 70, nullptr, 0, 0, 0},
        {"C:加急", "BUTTON", "", CV | VX_WS_TABSTOP | VX_BS_AUTOCHECKBOX | VX_BS_BITMAP, 17, "Edit", CV | MULTI, 20,
         50},
        {"G:组", "BUTTON", "组", CV | VX_WS_GROUP | VX_BS_GROUPBOX, 70, nullptr, 0, 0, 0},
        {"D:2026-1-2", "BUTTON", "", CV | VX_WS_TABSTOP | VX_BS_AUTOCHECKBOX | VX_BS_BITMAP, 17, "Edit",
         CV | VX_ES_AUTOHSCROLL, 20, 50},
    };
    for (const KindCase &k : cases) {
        build({{k.cell}});
        initial.x_s = 10;
        layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
        win *c = tu_cell(1, 1);
        VxmCtrl *m = tu_main_ctl(1, 1);
        ASSERT_NE(m, nullptr) << k.cell;
        EXPECT_EQ(m->cls, k.cls) << k.cell;
        EXPECT_EQ(m->text, k.text) << k.cell;
        EXPECT_EQ(m->style, k.style) << k.cell;
        EXPECT_EQ(m->id, c->number) << k.cell;
        EXPECT_EQ(m->parent, vxm_ctrl(hwndCanvas)) << k.cell;
        // made once, in place for the zoom (1.0) with the zoomed font
        EXPECT_EQ(m->x, c->x * 10) << k.cell;
        EXPECT_EQ(m->y, c->y * 20) << k.cell;
        EXPECT_EQ(m->w, k.w) << k.cell;
        EXPECT_EQ(m->h, is_option(c) ? k.w : 20) << k.cell;
        EXPECT_EQ(m->font, cellctl_scaled_font()) << k.cell;
        EXPECT_EQ(panniu[c->number], (vx_hwnd)m) << k.cell;
        VxmCtrl *b = tu_text_ctl(1, 1);
        if (!k.box_cls) {
            EXPECT_EQ(b, nullptr) << k.cell;
            continue;
        }
        ASSERT_NE(b, nullptr) << k.cell;
        EXPECT_EQ(b->cls, k.box_cls) << k.cell;
        EXPECT_EQ(b->text, c->text) << k.cell;
        EXPECT_EQ(b->style, k.box_style) << k.cell;
        EXPECT_EQ(b->x, c->x * 10 + k.box_dx) << k.cell;
        EXPECT_EQ(b->w, k.box_w) << k.cell;
        EXPECT_EQ(b->h, 20) << k.cell;
        EXPECT_EQ(b->font, cellctl_scaled_font()) << k.cell;
        EXPECT_EQ(panniu[c->number + initial.id_q], (vx_hwnd)b) << k.cell;
    }
    EXPECT_EQ(vxm_font_height(cellctl_control_font()), 18);
}

TEST_F(CellCtl, CellsWithoutControls)
{
    // an empty label, a picture, and the frame row and column get none;
    // an empty entry does
    build({{"S:", "T:pic", "E:"}});
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    EXPECT_EQ(tu_main_ctl(1, 1), nullptr);
    EXPECT_EQ(tu_main_ctl(1, 2), nullptr);
    EXPECT_EQ(panniu[tu_cell(1, 2)->number], nullptr);
    EXPECT_NE(tu_main_ctl(1, 3), nullptr);
    for (int c = 0; c < g_cols; c++) EXPECT_EQ(panniu[tu_cell(0, c)->number], nullptr) << c;
    for (int r = 0; r < g_rows; r++) EXPECT_EQ(panniu[tu_cell(r, 0)->number], nullptr) << r;
    // the entry and the note box
    EXPECT_EQ(vxm_children(hwndCanvas).size(), 2u);
}

TEST_F(CellCtl, CreatIdRefusesWhatItCannotPlace)
{
    build({{"S:客户"}});
    win *c = tu_cell(1, 1);
    struct Case {
        int i, j, number;
        const char *type;
    } cases[] = {
        {0, 1, 4, "S"},
        {1, 0, 4, "S"},
        {1, 1, -1, "S"},
        {1, 1, 4, ""},
    };
    for (const Case &k : cases) {
        c->i = k.i;
        c->j = k.j;
        c->number = k.number;
        strcpy(c->type, k.type);
        EXPECT_EQ(creatID(hwndCanvas, c, nullptr), 0);
        EXPECT_TRUE(vxm_children(hwndCanvas).empty()) << k.i << k.j << k.number << k.type;
    }
    // an unknown letter is built as a label; a number past id_q uses id_q
    c->i = c->j = 1;
    c->number = 4;
    strcpy(c->type, "Z");
    creatID(hwndCanvas, c, nullptr);
    ASSERT_EQ(vxm_children(hwndCanvas).size(), 1u);
    EXPECT_EQ(vxm_children(hwndCanvas)[0]->cls, "EDIT");
    // missing record tables end the call without a control
    free(mm);
    mm = nullptr;
    strcpy(c->type, "S");
    creatID(hwndCanvas, c, nullptr);
    EXPECT_EQ(vxm_children(hwndCanvas).size(), 1u);
}

TEST_F(CellCtl, RadioGroupsAndNewGroupMarks)
{
    // row 1: groups A (cols 1, 3) and B (col 2), one family; row 2: another family
    build({{"R:a1", "R:b1", "R:a2"}, {"R:c1", "R:c2"}});
    tu_cell(1, 3)->group = tu_cell(1, 1)->group;
    int fam1 = tu_cell(1, 1)->fam;
    tu_cell(1, 2)->fam = tu_cell(1, 3)->fam = fam1;
    tu_cell(2, 2)->group = tu_cell(2, 1)->group;
    s_lastRFamily = fam1; // left over from an earlier creation: must not matter
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);

    std::vector<int> order;
    for (VxmCtrl *c : vxm_children(hwndCanvas))
        if (c->cls == "Button") order.push_back(c->id);
    auto n = [](int r, int c) { return tu_cell(r, c)->number; };
    // in reading order; only the first button of a group may carry the mark
    EXPECT_EQ(order, (std::vector<int>{n(1, 1), n(1, 2), n(1, 3), n(2, 1), n(2, 2)}));
    struct Mark {
        int r, c;
        bool group;
    } marks[] = {
        {1, 1, true}, {1, 3, false}, {1, 2, false}, {2, 1, true}, {2, 2, false},
    };
    for (const Mark &m : marks) {
        EXPECT_EQ((tu_main_ctl(m.r, m.c)->style & VX_WS_GROUP) != 0, m.group) << m.r << "," << m.c;
        EXPECT_STREQ(tu_cell(m.r, m.c)->type, "R");
    }

    // joined by force: no marks at all
    for (VxmCtrl *c : vxm_children(hwndCanvas)) vxs_destroy(c);
    for (int k = 0; k < g_slots; k++) panniu[k] = nullptr;
    g_force_join_group = 1;
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    for (VxmCtrl *c : vxm_children(hwndCanvas)) EXPECT_EQ(c->style & VX_WS_GROUP, 0u) << c->id;
    g_force_join_group = 0;
}

TEST_F(CellCtl, NoteBoxBelowTheLowestCell)
{
    build({{"", "S:客户", "E:"}, {"", "", "S:尾"}});
    initial.note_y = 10;
    initial.note_h = 40;
    g_canvasLogicH = 100;
    pwd[initial.id_q]->text = (free(pwd[initial.id_q]->text), tu_dup("备注"));
    void *nf = vxs_font_create("宋体", 18);
    layout_create_controls(g_hwndMain, hwndCanvas, nf);
    // text cells: (1,2) at 10..80 and (2,3) at 80..150; lowest bottom 60
    EXPECT_EQ(initial.note_x, 10);
    EXPECT_EQ(initial.note_w, 140);
    EXPECT_EQ(initial.note_y, 68);
    EXPECT_EQ(g_canvasLogicH, 60 + 40 + 32);
    win *note = pwd[initial.id_q];
    EXPECT_EQ(std::vector<int>(note->rect0, note->rect0 + 4), (std::vector<int>{10, 68, 150, 108}));
    VxmCtrl *nb = vxm_ctrl(vxs_child_by_id(hwndCanvas, initial.id_q));
    ASSERT_NE(nb, nullptr);
    EXPECT_EQ(nb->cls, "Edit");
    EXPECT_EQ(nb->text, "备注");
    EXPECT_EQ(nb->style, CV | VX_WS_BORDER | VX_WS_VSCROLL | MULTI);
    EXPECT_EQ(std::vector<int>({nb->x, nb->y, nb->w, nb->h}), (std::vector<int>{10, 68, 140, 40}));
    EXPECT_EQ(nb->font, cellctl_scaled_font()); // as every control after a zoom
    EXPECT_EQ(panniu[initial.id_q], (vx_hwnd)nb);

    // a note already far enough below stays; a tall canvas is kept
    tu_teardown();
    build({{"S:客户"}});
    initial.note_y = 500;
    g_canvasLogicH = 1000;
    layout_create_controls(g_hwndMain, hwndCanvas, nf);
    EXPECT_EQ(initial.note_y, 500);
    EXPECT_EQ(g_canvasLogicH, 1000);
    vxs_font_free(nf);
}

TEST_F(CellCtl, MoveAllControlsForZoomAndScroll)
{
    build({{"S:客户", "R:北汽"}});
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    g_fScale = 2.0f;
    g_scrollX = 5;
    g_scrollY = 7;
    MoveAllControlsByScale(hwndCanvas);
    // label at rect0 (10, 20, 80, 40); radio at (80, 20, 150, 40)
    VxmCtrl *lab = tu_main_ctl(1, 1), *rb = tu_main_ctl(1, 2), *box = tu_text_ctl(1, 2);
    EXPECT_EQ(std::vector<int>({lab->x, lab->y, lab->w, lab->h}), (std::vector<int>{15, 33, 140, 40}));
    EXPECT_EQ(std::vector<int>({rb->x, rb->y, rb->w, rb->h}), (std::vector<int>{155, 33, 34, 34}));
    EXPECT_EQ(std::vector<int>({box->x, box->y, box->w, box->h}), (std::vector<int>{195, 33, 100, 40}));
    void *f2 = cellctl_scaled_font();
    EXPECT_EQ(vxm_font_height(f2), 36);
    for (VxmCtrl *c : {lab, rb, box}) EXPECT_EQ(c->font, f2);
    EXPECT_EQ(vxm_ctrl(hwndCanvas)->redraw, 1);
    VxmCtrl *nb = vxm_ctrl(panniu[initial.id_q]);
    win *note = pwd[initial.id_q];
    EXPECT_EQ(nb->x, note->rect0[0] * 2 - 5);
    EXPECT_EQ(nb->font, f2);

    // a scroll alone keeps the font
    g_scrollX = 0;
    MoveAllControlsByScale(hwndCanvas);
    EXPECT_EQ(cellctl_scaled_font(), f2);
    EXPECT_EQ(lab->x, 20);
}

TEST_F(CellCtl, ControlsAreMadeWhereTheZoomPassPutsThem)
{
    struct Case {
        float zoom;
        int sx, sy;
    } cases[] = {{1.0f, 0, 0}, {2.0f, 30, 12}, {0.6f, 0, 0}, {1.25f, 7, 0}};
    for (const Case &z : cases) {
        SCOPED_TRACE(z.zoom);
        build({{"S:客户", "R:北汽", "C:加急", "D:2026-1-2", "E:x"}, {"S:尺寸", "R:7寸", "", "", ""}});
        mm_y[2].height = 2;
        g_canvasLogicW = g_canvasLogicH = 5000;
        g_fScale = z.zoom;
        g_scrollX = z.sx;
        g_scrollY = z.sy;
        layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
        std::vector<std::vector<int>> made;
        for (VxmCtrl *c : vxm_children(hwndCanvas)) made.push_back({c->x, c->y, c->w, c->h});
        void *font = cellctl_scaled_font();
        for (VxmCtrl *c : vxm_children(hwndCanvas)) EXPECT_EQ(c->font, font) << c->id;
        EXPECT_EQ(vxm_ctrl(hwndCanvas)->redraw, 1);
        MoveAllControlsByScale(hwndCanvas);
        std::vector<std::vector<int>> moved;
        for (VxmCtrl *c : vxm_children(hwndCanvas)) moved.push_back({c->x, c->y, c->w, c->h});
        EXPECT_EQ(made, moved);
        // every button fits its row and the check glyph; the font fits a row
        int row_px = cell_scale_px(initial.y_s, z.zoom);
        for (int r = 1; r <= 2; r++)
            for (int c = 2; c <= 4; c++) {
                VxmCtrl *b = tu_main_ctl(r, c), *box = tu_text_ctl(r, c);
                if (!b) continue;
                EXPECT_LE(b->h, row_px) << r << "," << c;
                EXPECT_GE(b->w, row_px < 13 ? row_px : 13) << r << "," << c;
                EXPECT_EQ(b->y, box->y) << "a button sits beside the first line";
                EXPECT_GE(box->x, b->x + b->w) << r << "," << c;
            }
        EXPECT_LE(vxm_font_height(font), row_px - 3);
        // the two-unit row: the button keeps its one-unit size
        EXPECT_EQ(tu_main_ctl(2, 2)->h, tu_main_ctl(1, 2)->h);
        EXPECT_EQ(tu_text_ctl(2, 2)->h, cell_scale_px(2 * initial.y_s, z.zoom));
        tu_teardown();
    }
}

TEST_F(CellCtl, RebuiltControlsGetTheZoomedFont)
{
    build({{"S:客户", "R:北汽"}});
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    g_fScale = 2.0f;
    MoveAllControlsByScale(hwndCanvas);
    void *f2 = cellctl_scaled_font();
    // a rebuild at the same zoom: new controls, same scaled height
    for (VxmCtrl *c : vxm_children(hwndCanvas)) vxs_destroy(c);
    for (int k = 0; k < g_slots; k++) panniu[k] = nullptr;
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    MoveAllControlsByScale(hwndCanvas);
    EXPECT_EQ(vxm_font_height(cellctl_scaled_font()), 36);
    ASSERT_FALSE(vxm_children(hwndCanvas).empty());
    for (VxmCtrl *c : vxm_children(hwndCanvas)) EXPECT_EQ(c->font, cellctl_scaled_font()) << c->id;
    EXPECT_EQ(cellctl_scaled_font(), f2); // the font itself is not made again
}

TEST_F(CellCtl, ScaledFontRule)
{
    struct Case {
        float set, kept;
        int height;
    } cases[] = {
        // rows of 20 pixels: the font fits 3 pixels less than a zoomed row
        {0.6f, 0.6f, 9},  {3.0f, 3.0f, 54}, {1.0f, 1.0f, 17}, {0.7f, 0.7f, 10},
        {1.5f, 1.5f, 27}, {9.0f, 3.0f, 54}, {0.1f, 0.6f, 9},
    };
    build({{"S:客户"}});
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    for (const Case &c : cases) {
        g_fScale = c.set;
        MoveAllControlsByScale(hwndCanvas);
        EXPECT_FLOAT_EQ(g_fScale, c.kept) << c.set;
        EXPECT_EQ(vxm_font_height(cellctl_scaled_font()), c.height) << c.set;
        EXPECT_EQ(tu_main_ctl(1, 1)->font, cellctl_scaled_font()) << c.set;
    }
    // the program's rows of 22 pixels: zoom 1.0 and above keep ziti x zoom
    EXPECT_EQ(cell_scaled_font_height(18, 1.0f, 22), 18);
    EXPECT_EQ(cell_scaled_font_height(18, 0.6f, 22), 10);
    EXPECT_EQ(cell_scaled_font_height(18, 0.8f, 22), 14);
    EXPECT_EQ(cell_scaled_font_height(18, 3.0f, 22), 54);
    // without a row unit: ziti x zoom, at least 14
    EXPECT_EQ(cell_scaled_font_height(18, 0.6f, 0), 14);
    EXPECT_EQ(cell_scaled_font_height(30, 0.6f, 0), 18);
}

TEST_F(CellCtl, ScrollRangeClampsThePosition)
{
    // client 800 x 600, logical canvas 1000 x 1000
    struct Case {
        float scale;
        int sx, sy;
        int max_x, max_y, pos_x, pos_y;
    } cases[] = {
        {1.0f, 0, 0, 1000, 1000, 0, 0},
        {1.0f, 500, 500, 1000, 1000, 200, 400},
        {1.0f, -5, -9, 1000, 1000, 0, 0},
        {2.0f, 900, 1300, 2000, 2000, 900, 1300},
        {2.0f, 5000, 5000, 2000, 2000, 1200, 1400},
        {0.6f, 100, 100, 600, 600, 0, 0}, // smaller than the window
    };
    build({{"S:客户"}});
    VxmCtrl *m = vxm_ctrl(g_hwndMain);
    for (const Case &c : cases) {
        g_fScale = c.scale;
        g_scrollX = c.sx;
        g_scrollY = c.sy;
        UpdateScrollRange(g_hwndMain);
        EXPECT_EQ(g_scrollX, c.pos_x) << c.scale << " " << c.sx;
        EXPECT_EQ(g_scrollY, c.pos_y) << c.scale << " " << c.sy;
        EXPECT_EQ(m->scroll_min[VX_SB_HORZ], 0);
        EXPECT_EQ(m->scroll_max[VX_SB_HORZ], c.max_x);
        EXPECT_EQ(m->scroll_max[VX_SB_VERT], c.max_y);
        EXPECT_EQ(m->scroll_page[VX_SB_HORZ], 800);
        EXPECT_EQ(m->scroll_page[VX_SB_VERT], 600);
        EXPECT_EQ(m->scroll_pos[VX_SB_HORZ], c.pos_x);
        EXPECT_EQ(m->scroll_pos[VX_SB_VERT], c.pos_y);
    }
}

TEST_F(CellCtl, DamagedSizesStayInRange)
{
    // sizes a damaged file may carry: nothing overflows, nothing is refused
    build({{"S:客户", "R:北汽"}});
    win *lab = tu_cell(1, 1), *rb = tu_cell(1, 2);
    lab->w = 0x7fffffff;
    rb->x = 0x7ffffff0;
    rb->h = 0x7fffffff;
    mm_y[1].height = 0x7fffffff;
    g_canvasLogicW = g_canvasLogicH = 0x7fffffff;
    initial.note_h = initial.note_w = initial.note_x = 0x7fffffff;
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    EXPECT_GT(lab->rect[2], lab->rect[0]);
    EXPECT_GT(rb->rect[3], rb->rect[1]);
    g_fScale = 3.0f;
    MoveAllControlsByScale(hwndCanvas);
    UpdateScrollRange(g_hwndMain);
    EXPECT_GT(vxm_ctrl(g_hwndMain)->scroll_max[VX_SB_HORZ], 0);
    EXPECT_EQ(cell_scale_px(0x7fffffff, 3.0f), 1 << 30);
    EXPECT_EQ(cell_scale_px(-0x7fffffff, 3.0f), -(1 << 30));
    EXPECT_EQ(cell_scale_px(100, 0.6f), 60);
    EXPECT_EQ(cell_scale_px(-7, 1.5f), -10); // toward zero
}

} // namespace
