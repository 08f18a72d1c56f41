// The form file: byte layout, reader bounds, the cell text parse on load, the
// writer's stored texts, safe replacement and the sizes kept in the frame.
#include <gtest/gtest.h>
#include <cmath>
#include "form_bytes.h"
#include "model/family.h"
#include "doc/formsave.h"
#include "model/table.h"
#include "testutil.h"
#include "doc/ctrl_lookup.h"

namespace {

// Drives the form reader and writer through real files in the temporary folder. In one direction
// fb_bytes lays out a form by hand, load writes and reads it, and the model is inspected; in the
// other tu_build makes a model and SaveFile's bytes, or a reload of them, are compared. The model
// lives in globals such as g_table, pwd, mm, mm_y, initial and file_type, so it is torn down
// before and after each test of the fixture. The last test stands apart and checks how a stored
// window box is fitted to the work area.
struct FormFileTest : ::testing::Test {
    std::string path = tmp_path("form.vx");
    void SetUp() override
    {
        tu_teardown();
        // SaveFile writes g_fScale as the zoom in thousandths, so a value left by another test
        // would show up in the saved bytes.
        g_fScale = 1.0f;
    }
    void TearDown() override
    {
        tu_teardown();
        vxs_remove(path.c_str());
        // Some tests demand that no .tmp file remains after a save; one left by a failed test must
        // not reach the next.
        vxs_remove((path + ".tmp").c_str());
    }
    // Overwrites the same path on each call, so the cases of a loop replace one another. Returns
    // what form_load does: 1 for a loaded form, 0 for a refused one.
    int load(const std::string &bytes)
    {
        write_bytes(path, bytes);
        return form_load(path.c_str());
    }
};

// A 3 x 3 table: frame row and column plus a 2 x 2 body.
FbForm small_form(const std::vector<FbCell> &body)
{
    // Slots count row by row with the frame included, slot = row * 3 + column. The body cells
    // (1,1), (1,2), (2,1) and (2,2) are therefore 4, 5, 7 and 8; the ones not given stay unused.
    FbForm f;
    f.rows = 3;
    f.cols = 3;
    f.cells.assign(9, FbCell());
    f.cells[4] = body.size() > 0 ? body[0] : FbCell();
    f.cells[5] = body.size() > 1 ? body[1] : FbCell();
    f.cells[7] = body.size() > 2 ? body[2] : FbCell();
    f.cells[8] = body.size() > 3 ? body[3] : FbCell();
    return f;
}

TEST_F(FormFileTest, HeaderMarkerBlocksAreOptionalAndClamped)
{
    struct Case {
        bool scroll, zoom;
        int sx, sy, z;
        int want_sx, want_sy;
        float want_scale;
    };
    // The stored zoom is in thousandths and is held between 0.6 and 3.0: 250 means 0.25 and
    // becomes 0.6, 5000 means 5.0 and becomes 3.0. Negative scroll offsets become 0. Without a
    // zoom block the scale is 0, not 1.
    const Case cases[] = {
        {true, true, 30, 40, 1250, 30, 40, 1.25f}, {false, false, 30, 40, 1250, 0, 0, 0.0f}, // older file
        {true, true, -5, -1, 250, 0, 0, 0.6f},     {true, true, 0, 0, 5000, 0, 0, 3.0f},
        {false, true, 9, 9, 2000, 0, 0, 2.0f},     {true, false, 7, 8, 0, 7, 8, 0.0f},
    };
    for (const Case &c : cases) {
        // The literal is split after the symbol because A would otherwise be taken as another hex
        // digit.
        FbForm f = small_form({fb_used("\xA1\xF1"
                                       "A")});
        f.scroll_block = c.scroll;
        f.zoom_block = c.zoom;
        f.scroll_x = c.sx;
        f.scroll_y = c.sy;
        f.zoom = c.z;
        ASSERT_EQ(load(fb_bytes(f)), 1) << c.z;
        EXPECT_EQ(initial.scroll_x, c.want_sx);
        EXPECT_EQ(initial.scroll_y, c.want_sy);
        EXPECT_FLOAT_EQ(initial.scale, c.want_scale);
        // The font size comes right after the optional blocks. Reading 18 here, and a radio from
        // the cell below, shows that the reader did not consume bytes for a block that is absent.
        EXPECT_EQ(initial.ziti, 18);
        EXPECT_STREQ(tu_cell(1, 1)->type, "R");
    }
}

TEST_F(FormFileTest, OlderFileGetsBothBlocksOnNextSave)
{
    FbForm f = small_form({fb_used("x")});
    f.scroll_block = f.zoom_block = false;
    ASSERT_EQ(load(fb_bytes(f)), 1);
    // The save takes the zoom from g_fScale, which gives the 1000 expected below; the file loaded
    // above carried no zoom.
    g_fScale = 1.0f;
    ASSERT_EQ(SaveFile(nullptr, path.c_str()), 1);
    f.scroll_block = f.zoom_block = true;
    size_t hdr_old, hdr_new;
    fb_bytes(small_form({}), &hdr_old);
    std::string saved = read_bytes(path);
    fb_bytes(f, &hdr_new);
    ASSERT_GT(saved.size(), hdr_new);
    // the scroll and zoom blocks sit after the 22 integers that follow the colours
    size_t at = 4 + 19 + 9 + 22 * 4;
    // These 20 bytes are both blocks in full: mark and two zero offsets, then mark and zoom. They
    // are expected from byte 120 on.
    std::string want;
    fb_i32(&want, VX_MARK_SCROLL);
    fb_i32(&want, 0);
    fb_i32(&want, 0);
    fb_i32(&want, VX_MARK_ZOOM);
    fb_i32(&want, 1000);
    EXPECT_EQ(saved.substr(at, want.size()), want);
}

TEST_F(FormFileTest, ShortFilesFailAndLeaveNoModel)
{
    FbForm f = small_form({fb_used("\xA1\xF1"
                                   "A"),
                           fb_used("B")});
    size_t header_end;
    std::string full = fb_bytes(f, &header_end);
    // Differs from full only by the missing note, so its size is also the place in full where the
    // note begins.
    std::string no_note = fb_bytes(
        [&] {
            FbForm g = f;
            g.note = false;
            return g;
        }(),
        nullptr);
    size_t after_integers = 4 + 19 + 9 + 22 * 4; // magic, colours, the header's integers
    struct Case {
        size_t len;
        int ok;
        const char *what;
    };
    // Each length cuts full at a chosen point. header_end + 10 covers two empty cells of four
    // bytes and half of the third. The rule is that the table must be complete, while a missing or
    // cut note is accepted.
    const Case cases[] = {
        {after_integers, 0, "ends before the scroll block"},
        {header_end, 0, "ends after the font name"},
        {header_end + 10, 0, "ends inside the table"},
        {no_note.size() - 1, 0, "last cell short"},
        {no_note.size(), 1, "no note cell"},
        {no_note.size() + 5, 1, "short note cell"},
        {full.size(), 1, "complete"},
    };
    for (const Case &c : cases) {
        ASSERT_LE(c.len, full.size());
        EXPECT_EQ(load(full.substr(0, c.len)), c.ok) << c.what;
        if (!c.ok) {
            // A refused load has to leave both pointers null, so that no half-read table can be
            // used afterwards.
            EXPECT_EQ(g_table, nullptr) << c.what;
            EXPECT_EQ(pwd, nullptr) << c.what;
        } else {
            // The note's cell must exist even if the file had none, because other code reaches it
            // through pwd[initial.id_q].
            ASSERT_NE(pwd[initial.id_q], nullptr);
            EXPECT_EQ(pwd[initial.id_q]->number, initial.id_q);
        }
    }
}

TEST_F(FormFileTest, DamagedCountsFailTheLoad)
{
    struct Case {
        const char *what;
        std::string bytes;
    };
    std::vector<Case> cases;
    FbForm f = small_form({fb_used("A")});
    size_t header_end;
    std::string good = fb_bytes(f, &header_end);
    // Takes the string by value, so good stays intact and two patches can be nested, as for the
    // 2000 x 2000 case.
    auto patch_i32 = [](std::string s, size_t at, int32_t v) {
        std::string b;
        fb_i32(&b, v);
        s.replace(at, 4, b);
        return s;
    };
    // Byte 32: the magic's count takes 4 bytes, the magic 19 and the colours 9. The column count
    // follows at 36.
    size_t rows_at = 4 + 19 + 9;
    cases.push_back({"rows 0", patch_i32(good, rows_at, 0)});
    cases.push_back({"rows 2001", patch_i32(good, rows_at, 2001)});
    cases.push_back({"cols -1", patch_i32(good, rows_at + 4, -1)});
    cases.push_back({"rows far below zero", patch_i32(good, rows_at, -905969649)});
    // Neither count is as large as the 2001 refused above. It is the product that cannot be right:
    // 4,000,000 cells of at least four bytes each do not fit in this file.
    cases.push_back({"2000 x 2000 in a small file", patch_i32(patch_i32(good, rows_at, 2000), rows_at + 4, 2000)});
    // the first body cell (slot 4) starts after four empty cells
    size_t cell4 = header_end + 4 * 4;
    // Skips the cell's used flag and status, four bytes each, and lands on the length of its
    // stored text.
    cases.push_back({"negative string count", patch_i32(good, cell4 + 8, -7)});
    cases.push_back({"string count beyond the file", patch_i32(good, cell4 + 8, 1 << 30)});
    // The header ends with the font name, a four-byte count and four bytes of text, so the count
    // starts eight bytes before header_end.
    cases.push_back({"font count beyond the file", patch_i32(good, header_end - 4 - 4, 100000)});
    cases.push_back({"magic count negative", patch_i32(good, 0, -1)});
    for (const Case &c : cases) {
        write_bytes(path, c.bytes);
        // getwin is called directly here, so the test itself sets the file type and the initial
        // state before it.
        file_type = 1;
        windows_initial();
        EXPECT_EQ(getwin(path.c_str()), 0) << c.what;
        EXPECT_EQ(g_table, nullptr) << c.what;
    }
}

TEST_F(FormFileTest, HugeRecordCountsInTheHeaderAreIgnored)
{
    std::string bytes = fb_bytes(small_form({fb_used("A")}));
    std::string b;
    fb_i32(&b, 0x7fffffff);
    // Skips rows and columns, the window box, four more integers and six of the counts, which
    // gives byte 96. fb_bytes puts the column and row counts there, and both are overwritten with
    // the largest int.
    size_t mm_s_at = 4 + 19 + 9 + 8 + 16 + 16 + 6 * 4;
    bytes.replace(mm_s_at, 4, b);
    bytes.replace(mm_s_at + 4, 4, b);
    ASSERT_EQ(load(bytes), 1);
    // The 3 comes from the table's own size. Sizing the arrays by the damaged values would ask for
    // over two billion records.
    EXPECT_EQ(initial.mm_s, 3);
    EXPECT_EQ(initial.mm_y_s, 3);
}

TEST_F(FormFileTest, StoredTextsParseIntoKinds)
{
    struct Case {
        std::string stored;
        int status;
        std::string ctl;
        const char *type;
        int want_status;
        std::string text;
    };
    // Where the text comes from depends on the kind. An entry takes the control text even if that
    // is empty, so "old" is lost; a label keeps its stored text and falls back to the control text
    // only when nothing is stored, so "" with "x" gives "x".
    const Case cases[] = {
        {"\xA1\xF1"
         "A",
         1, "", "R", 1, "A"},
        {"\xA1\xF0"
         "A",
         1, "", "R", 1, "A"}, // the stored status wins
        {"\xA1\xF5"
         "  A",
         0, "", "C", 0, "A"}, // blanks after the symbol go
        {"\xA1\xEE"
         " ",
         1, "2026-1-2", "D", 1, "2026-1-2"}, // a dated tick shows its date
        {"\xA1\xF9", 1, "3000", "E", 1, "3000"},
        {"\xA1\xF9"
         "old",
         1, "", "E", 1, ""}, // an empty entry stays empty
        {"\xA1\xF3"
         " pic",
         1, "", "T", 1, "pic"},
        {"T|pic", 1, "", "T", 1, "pic"},
        {"\xB1\xEA\xCC\xE2", 1, "x", "S", 1, "\xB1\xEA\xCC\xE2"}, // 标题: its own text wins
        {"", 1, "x", "S", 1, "x"},
        {"R|\xBA\xEC\xC9\xAB", 1, "", "R", 1, "\xBA\xEC\xC9\xAB"}, // legacy R|红色
        {"S|\xB1\xEA\xCC\xE2", 1, "", "S", 1, "\xB1\xEA\xCC\xE2"},
        {"\x81\x7C"
         "A",
         1, "", "S", 1,
         "\x81\x7C"
         "A"}, // 亅 ends in the byte of '|': no legacy cell
    };
    for (const Case &c : cases) {
        ASSERT_EQ(load(fb_bytes(small_form({fb_used(c.stored, c.status, c.ctl)}))), 1) << c.stored;
        win *w = tu_cell(1, 1);
        EXPECT_STREQ(w->type, c.type) << c.stored;
        EXPECT_EQ(w->status, c.want_status) << c.stored;
        EXPECT_EQ(std::string(w->text), c.text) << c.stored;
        // raw keeps the stored text untouched, symbol and blanks included, whatever the parse made
        // of it.
        EXPECT_EQ(std::string(w->raw), c.stored);
        EXPECT_EQ(w->i, 1);
        EXPECT_EQ(w->j, 1);
        // type and style hold the same kind twice, as letters and as an index, and must agree
        // after a load.
        EXPECT_EQ(w->style, kind_index(w->type));
    }
}

TEST_F(FormFileTest, PlainTextAfterAnOptionContinuesItOff)
{
    // ●A then B (a label saved with status 1): B is one more radio, off
    ASSERT_EQ(load(fb_bytes(small_form({fb_used("\xA1\xF1"
                                                "A",
                                                1),
                                        fb_used("B", 1)}))),
              1);
    EXPECT_STREQ(tu_cell(1, 2)->type, "R");
    // The saved 1 must be dropped, or the row would come back with two ticked radios in one
    // family.
    EXPECT_EQ(tu_cell(1, 2)->status, 0);
    EXPECT_EQ(tu_cell(1, 1)->status, 1);
    EXPECT_EQ(tu_cell(1, 1)->group, tu_cell(1, 2)->group);
    EXPECT_EQ(tu_cell(1, 1)->fam, tu_cell(1, 2)->fam);
    // a label on the next row is not continued
    ASSERT_EQ(load(fb_bytes(small_form({fb_used("\xA1\xF6"
                                                "A",
                                                1),
                                        FbCell(), fb_used("B", 1)}))),
              1);
    EXPECT_STREQ(tu_cell(2, 1)->type, "S");
}

TEST_F(FormFileTest, FrameSizesFollowTheRulesOfTheFrameTexts)
{
    FbForm f;
    f.rows = 3;
    f.cols = 5;
    f.cells.assign(15, FbCell());
    // Slots 1 to 4 are the frame row and give the widths; slots 5 and 10 start the body rows and
    // give the heights. As widths, 0, 21 and abc fall back to 7 while 12x is read as 12. As
    // heights, 11 falls back to 1 while 10 is kept.
    f.cells[1] = fb_used("0");
    f.cells[2] = fb_used("21");
    f.cells[3] = fb_used("abc");
    f.cells[4] = fb_used("12x");
    f.cells[5] = fb_used("11");
    f.cells[10] = fb_used("10");
    ASSERT_EQ(load(fb_bytes(f)), 1);
    const int widths[] = {1, 7, 7, 7, 12};
    for (int c = 0; c < 5; c++) EXPECT_EQ(mm[c].width, widths[c]) << c;
    // A start is the sum of the widths before it, the frame column's 1 included: 22 here.
    EXPECT_EQ(mm[4].start, 1 + 7 + 7 + 7);
    EXPECT_EQ(mm_y[1].height, 1);
    EXPECT_EQ(mm_y[2].height, 10);
    // The frame row and row 1 are one unit high each, so row 2 starts at 2.
    EXPECT_EQ(mm_y[2].start, 2);
}

TEST_F(FormFileTest, OneByOneFormHasFourSlots)
{
    FbForm f;
    f.rows = f.cols = 1;
    ASSERT_EQ(load(fb_bytes(f)), 1);
    EXPECT_EQ(initial.id_q, 1);
    // One table cell and the note would need only two slots, yet four are made, and none of them
    // may be null.
    EXPECT_EQ(g_slots, 4);
    for (int k = 0; k < 4; k++) ASSERT_NE(pwd[k], nullptr);
    EXPECT_EQ(pwd[1]->number, 1);
}

// ---- writer ------------------------------------------------------------------

std::string record_of(win *c)
{
    // Sends a single cell through input_win2file, with no header or neighbours around it. Binary
    // mode keeps line ends as they are, so the result can be compared byte for byte.
    std::string p = tmp_path("record.bin");
    FILE *f = vxs_fopen(p.c_str(), "wb");
    input_win2file(nullptr, f, c);
    fclose(f);
    std::string b = read_bytes(p);
    vxs_remove(p.c_str());
    return b;
}

TEST_F(FormFileTest, StoredTextByKind)
{
    struct Case {
        const char *type;
        int status;
        const char *text, *raw, *stored;
    };
    // The symbol follows kind and status, and K shares the radio's symbols. A picture or label
    // without text falls back to raw; for the picture the old prefix is cut first, so both "T|old"
    // and the symbol with a blank and a tab end as the symbol, one blank and "old".
    const Case cases[] = {
        {"D", 1, "2026-1-2", "", "\xA1\xEF 2026-1-2"},
        {"D", 0, "", "", "\xA1\xEE "},
        {"R", 1, "A", "",
         "\xA1\xF1"
         "A"},
        {"K", 0, "A", "",
         "\xA1\xF0"
         "A"},
        {"C", 1, "A", "",
         "\xA1\xF6"
         "A"},
        {"C", 0, "A", "",
         "\xA1\xF5"
         "A"},
        {"E", 1, "42", "",
         "\xA1\xF9"
         "42"},
        {"T", 1, "pic", "", "\xA1\xF3 pic"},
        {"T", 1, "", "T|old", "\xA1\xF3 old"},
        {"T", 1, "", "\xA1\xF3 \told", "\xA1\xF3 old"},
        {"S", 1, "", "raw", "raw"},
        {"S", 1, "lab", "raw", "lab"},
    };
    for (const Case &c : cases) {
        win *w = win_new();
        w->used = 1;
        // Row and column 1 and a number below id_q make this an ordinary body cell. Frame cells
        // and the note are written by rules of their own.
        w->i = w->j = 1;
        w->number = 5;
        initial.id_q = 9;
        strcpy(w->type, c.type);
        w->status = c.status;
        win_set_text(w, c.text);
        win_set_raw(w, c.raw);
        std::string want;
        fb_i32(&want, 1);
        fb_i32(&want, c.status);
        fb_str(&want, c.stored);
        // The last field is the cell's text alone, even where the stored text came from raw: a
        // label with raw "raw" and no text stores "raw" followed by an empty string.
        fb_str(&want, c.text);
        EXPECT_EQ(record_of(w), want) << c.type << c.status << c.text;
        win_free(w);
    }
    win *empty = win_new();
    // An unused cell is just its zero flag, four bytes with no status or strings after it.
    EXPECT_EQ(record_of(empty), std::string(4, '\0'));
    win_free(empty);
}

TEST_F(FormFileTest, WriterLayoutByteForByte)
{
    tu_build({{{"R*:A"}}, {}, {}});
    initial.x = 5;
    initial.y = 6;
    initial.w = 700;
    initial.h = 500;
    initial.scroll_x = 3;
    initial.scroll_y = 4;
    g_fScale = 1.25f;
    win_set_text(pwd[initial.id_q], "n1\r\nn2");
    ASSERT_EQ(SaveFile(nullptr, path.c_str()), 1);
    std::string w;
    fb_str(&w, VX_MAGIC);
    w += std::string(9, '\xFF');
    // Counts include the frame, so one body cell gives 2 by 2 and 4 cells. 5, 6, 700 and 500 are
    // the window box set above, 3 and 4 the scroll offsets, and 1250 is the scale 1.25 in
    // thousandths.
    for (int v : std::initializer_list<int>{2,
                                            2,
                                            5,
                                            6,
                                            700,
                                            500,
                                            0,
                                            0,
                                            200,
                                            40,
                                            4,
                                            4,
                                            70,
                                            22,
                                            18,
                                            22,
                                            2,
                                            2,
                                            0,
                                            0,
                                            0,
                                            0,
                                            (int)VX_MARK_SCROLL,
                                            3,
                                            4,
                                            (int)VX_MARK_ZOOM,
                                            1250,
                                            18})
        fb_i32(&w, v);
    fb_str(&w, "\xCB\xCE\xCC\xE5");
    fb_i32(&w, 0); // corner, unused
    // Frame cells carry the sizes as text: the column's width 7 here and the row's height 1 next,
    // the defaults when tu_build is given none.
    fb_cell(&w, fb_used("7", 1, ""));
    fb_cell(&w, fb_used("1", 1, ""));
    fb_cell(&w,
            fb_used("\xA1\xF1"
                    "A",
                    1, "A"));
    fb_cell(&w, fb_used("n1\r\nn2", 1, "n1\r\nn2")); // the note keeps its line breaks
    EXPECT_EQ(read_bytes(path), w);
    EXPECT_FALSE(file_exists(path + ".tmp"));
}

TEST_F(FormFileTest, SaveAndReloadKeepsValues)
{
    tu_build({{{"S:\xBF\xCD\xBB\xA7", "K:A", "R*:B", "R*:C"}, {"E:a\tb\nc", "D*:2026-1-2", "C*:x", "C:y"}}, {}, {}});
    for (int c = 2; c <= 4; c++) tu_cell(1, c)->fam = 1; // one family: B and C both checked
    win_set_text(pwd[initial.id_q], "line1\r\nline2");
    ASSERT_EQ(SaveFile(nullptr, path.c_str()), 1);
    ASSERT_EQ(form_load(path.c_str()), 1);
    EXPECT_STREQ(tu_cell(1, 2)->type, "R"); // K is stored as R
    EXPECT_EQ(tu_cell(1, 3)->status, 0); // only the later radio stays checked
    EXPECT_EQ(tu_cell(1, 4)->status, 1);
    EXPECT_EQ(tu_cell(1, 2)->fam, tu_cell(1, 4)->fam);
    // A tab or line break in an entry is saved as a blank, whereas the note further down keeps its
    // line breaks.
    EXPECT_STREQ(tu_cell(2, 1)->text, "a b c");
    EXPECT_STREQ(tu_cell(2, 2)->type, "D");
    EXPECT_STREQ(tu_cell(2, 2)->text, "2026-1-2");
    EXPECT_EQ(tu_cell(2, 2)->status, 1);
    EXPECT_EQ(tu_cell(2, 3)->status, 1);
    EXPECT_EQ(tu_cell(2, 4)->status, 0);
    EXPECT_STREQ(pwd[initial.id_q]->text, "line1\r\nline2");
}

TEST_F(FormFileTest, SaveReadsTheControls)
{
    tu_build({{{"R*:A", "R:B", "E:old"}}, {}, {}});
    tu_windows();
    int q = initial.id_q;
    // A has its button, B has none; the entry's box holds UTF-8 typed by a tool
    vx_hwnd a = vxs_create_control(hwndCanvas, "BUTTON", "", VX_WS_CHILD, 0, 0, 0, 10, 10, tu_cell(1, 1)->number);
    // The text box of an option has the cell's number plus id_q as its id, which keeps it apart
    // from the button, whose id is the number itself.
    vxs_create_control(hwndCanvas, "Edit", "A2", VX_WS_CHILD, 0, 0, 0, 10, 10, tu_cell(1, 1)->number + q);
    panniu[tu_cell(1, 1)->number] = a;
    tu_cell(1, 2)->status = 1;
    // Both radios are ticked, and a save keeps only the later tick within one family. Different
    // families let both survive; in the same one A would come back off.
    tu_cell(1, 1)->fam = 7;
    tu_cell(1, 2)->fam = 8;
    vxs_create_control(hwndCanvas, "Edit", "\xE6\x96\xB0\xE5\x80\xBC", VX_WS_CHILD, 0, 0, 0, 10, 10,
                       tu_cell(1, 3)->number); // 新值 in UTF-8
    ASSERT_EQ(SaveFile(g_hwndMain, path.c_str()), 1);
    // Nothing in the test ticks this button, so the tick shows that the save brought it in line
    // with the model.
    EXPECT_EQ(vxs_get_check(a), 1);
    EXPECT_EQ(vxm_ctrl(g_hwndMain)->text, path); // the title is the path
    // Clears the window handles before reloading, so that what is checked next is the model read
    // from the file.
    hwndCanvas = nullptr;
    g_hwndMain = nullptr;
    ASSERT_EQ(form_load(path.c_str()), 1);
    EXPECT_STREQ(tu_cell(1, 1)->text, "A2");
    EXPECT_EQ(tu_cell(1, 1)->status, 1);
    EXPECT_EQ(tu_cell(1, 2)->status, 1); // no button: the model keeps its tick
    EXPECT_STREQ(tu_cell(1, 3)->text, "\xD0\xC2\xD6\xB5"); // 新值 in GBK
}

TEST_F(FormFileTest, FailedSaveKeepsThePreviousFile)
{
    tu_build({{{"R*:A", "E:1"}}, {}, {}});
    ASSERT_EQ(SaveFile(nullptr, path.c_str()), 1);
    std::string before = read_bytes(path);
    // a missing table cell stops the save part-way
    win *keep = g_table[1][2];
    g_table[1][2] = nullptr;
    // The model now differs from the file, so unchanged bytes below prove that the failed save did
    // not touch it.
    win_set_text(keep, "changed");
    EXPECT_EQ(SaveFile(nullptr, path.c_str()), 0);
    // The cell has to be back in the table before the later saves and the teardown, which expect a
    // complete model.
    g_table[1][2] = keep;
    EXPECT_EQ(read_bytes(path), before);
    EXPECT_FALSE(file_exists(path + ".tmp"));

    // a target that cannot be opened: the warning, nothing created
    vxm_clear_log();
    std::string bad = tmp_path("no_such_dir\\x.vx");
    EXPECT_EQ(SaveFile(nullptr, bad.c_str()), 0);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].text, "保存文件失败.");
    EXPECT_EQ(vxm_boxes()[0].caption, "错误信息");
    EXPECT_FALSE(file_exists(bad));
    EXPECT_EQ(SaveFile(nullptr, ""), 0);
}

// ---- sizes kept in the frame ---------------------------------------------------

TEST_F(FormFileTest, GrownRowsAndChangedWidthsSurviveSaveAndReload)
{
    tu_build({{{"S:a", "S:b"}, {"S:c", "S:d"}}, {1, 2}, {5, 9}});
    // Only the arrays mm and mm_y are changed here, so the sizes found after the reload show that
    // a save writes from them.
    mm_y[2].height = 3; // grown by row fitting
    mm_y[2].start = mm_y[1].start + 1;
    mm[1].width = 0; // normalised to 7 on save
    ASSERT_EQ(SaveFile(nullptr, path.c_str()), 1);
    ASSERT_EQ(form_load(path.c_str()), 1);
    EXPECT_EQ(mm[1].width, 7);
    EXPECT_EQ(mm[2].width, 9);
    EXPECT_EQ(mm_y[1].height, 1);
    EXPECT_EQ(mm_y[2].height, 3);
    // A cell's y is the start of its row: one for the frame row plus one for row 1. Row 2's own
    // height of 3 does not count.
    EXPECT_EQ(tu_cell(2, 2)->y, 2);
}

TEST_F(FormFileTest, UnusedFrameCellsSaveTheCurrentSizes)
{
    FbForm f = small_form({fb_used("A"), fb_used("B"), fb_used("C"), fb_used("D")});
    // The corner belongs to no row or column size, so its stored text must come through the save
    // unchanged.
    f.cells[0] = fb_used("corner");
    ASSERT_EQ(load(fb_bytes(f)), 1); // frame cells unused: defaults 7 and 1
    // The file had no text in these frame cells. The save must fill them in, or the reload would
    // fall back to 7 and 1.
    mm[2].width = 4;
    mm_y[2].height = 2;
    ASSERT_EQ(SaveFile(nullptr, path.c_str()), 1);
    ASSERT_EQ(form_load(path.c_str()), 1);
    EXPECT_EQ(mm[1].width, 7);
    EXPECT_EQ(mm[2].width, 4);
    EXPECT_EQ(mm_y[1].height, 1);
    EXPECT_EQ(mm_y[2].height, 2);
    EXPECT_STREQ(tu_cell(0, 0)->raw, "corner");
}

TEST_F(FormFileTest, ImportedTableKeepsItsSizesAsAForm)
{
    std::string csv = tmp_path("sizes.csv");
    // The first line holds the widths 5, 9 and 7 after the corner, and the first field of each
    // later line is that row's height, here 3 and 2.
    write_bytes(csv, "1,5,9,7,\n3,A,B,,\n2,C,D,,\n,,,,\n");
    ASSERT_EQ(form_load(csv.c_str()), 1);
    ASSERT_EQ(file_type, 0);
    EXPECT_EQ(mm_y[1].height, 3);
    EXPECT_EQ(mm[2].width, 9);
    // SaveFile writes the form layout even though the model came from a table; the reload then
    // reports file_type 1.
    ASSERT_EQ(SaveFile(nullptr, path.c_str()), 1);
    ASSERT_EQ(form_load(path.c_str()), 1);
    EXPECT_EQ(file_type, 1);
    EXPECT_EQ(mm[1].width, 5);
    EXPECT_EQ(mm[2].width, 9);
    EXPECT_EQ(mm_y[1].height, 3);
    EXPECT_EQ(mm_y[2].height, 2);
    EXPECT_STREQ(tu_cell(2, 2)->text, "D");
    vxs_remove(csv.c_str());
}

TEST_F(FormFileTest, SaveCurrentFileChoosesTheLayout)
{
    struct Case {
        const char *name;
        int type;
        bool form;
    };
    // A .vx or .csv ending decides, in upper or lower case and against file_type. For another
    // ending such as .txt, file_type decides: 1 gives a form, 0 a table.
    const Case cases[] = {
        {"a.VX", 0, true}, {"b.csv", 1, false}, {"c.CSV", 1, false}, {"d.txt", 0, false}, {"e.txt", 1, true},
    };
    for (const Case &c : cases) {
        tu_build({{{"R*:A"}}, {}, {}});
        file_type = c.type;
        std::string p = tmp_path(c.name);
        ASSERT_EQ(SaveCurrentFile(nullptr, p.c_str()), 1) << c.name;
        std::string b = read_bytes(p);
        // The magic text starts at byte 4, after its count. A table starts with the UTF-8 mark
        // instead, and exactly one of the two must be found.
        EXPECT_EQ(b.compare(4, 19, VX_MAGIC) == 0, c.form) << c.name;
        EXPECT_EQ(b.compare(0, 3, "\xEF\xBB\xBF") == 0, !c.form) << c.name;
        vxs_remove(p.c_str());
        tu_teardown();
    }
}

TEST(WindowPos, FitsTheWorkArea)
{
    vxm_set_work_area(0, 0, 1000, 800);
    struct Case {
        int x, y, w, h;
        int wx, wy, ww, wh;
    };
    // A window that runs over the edge is moved back to leave 20 pixels: x = 1000 - 300 - 20 = 680
    // and y = 800 - 300 - 20 = 480. One that starts too far left or too near the end goes to 20,
    // each axis on its own, so y stays 10 in the third case. In the last case x + w would not fit
    // in an int.
    const Case cases[] = {
        {100, 100, 500, 400, 100, 100, 500, 400},
        {100, 100, 5, 9, 100, 100, 200, 100}, // tiny windows grow
        {-600, 10, 500, 400, 20, 10, 500, 400}, // off the left edge
        {970, 770, 300, 300, 20, 20, 300, 300}, // starts in the last 39 pixels
        {800, 600, 300, 300, 680, 480, 300, 300}, // runs over the right and bottom
        {-10, -10, 300, 300, 20, 20, 300, 300},
        {2147483000, 2147483000, 2147483000, 2147483000, 20, 20, 2147483000, 2147483000}, // no overflow
    };
    for (const Case &c : cases) {
        win_c s = {};
        s.x = c.x;
        s.y = c.y;
        s.w = c.w;
        s.h = c.h;
        CheckInitialWindowPos(&s);
        EXPECT_EQ(s.x, c.wx) << c.x;
        EXPECT_EQ(s.y, c.wy) << c.y;
        EXPECT_EQ(s.w, c.ww);
        EXPECT_EQ(s.h, c.wh);
    }
    // Also puts the work area back, which this test changed for the whole process.
    vxm_reset();
}

} // namespace
