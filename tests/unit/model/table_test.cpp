// Table import (UTF-8 or GBK comma-separated files) and the table writer.
#include <gtest/gtest.h>
#include "form_bytes.h"
#include "model/encoding.h"
#include "doc/formsave.h"
#include "model/table.h"
#include "model/load.h"
#include "testutil.h"

namespace {

// Drives the table reader and writer through a temporary file: load() writes raw bytes to path and
// gives that path to form_load, and the tests read the result from shared globals such as g_table,
// g_rows, g_cols, mm, mm_y, pwd and initial. Cell text is held in GBK whatever encoding came in,
// so expected strings are GBK bytes. Several tests go on to save with SaveCsvFile or SaveFile and
// load again, to show that the form survives. Because the loaded form is global, it is torn down
// before and after every test, and loops over good tables also do so between cases.
struct TableTest : ::testing::Test {
    std::string path = tmp_path("table.csv");
    void SetUp() override { tu_teardown(); }
    void TearDown() override
    {
        tu_teardown();
        vxs_remove(path.c_str());
    }
    // Returns what form_load returns, 1 for a loaded table and 0 for a refused one. The bytes may
    // hold NULs, and the file stays at path until TearDown, so a test can compare it or save over
    // it.
    int load(const std::string &bytes)
    {
        write_bytes(path, bytes);
        return form_load(path.c_str());
    }
    // Needs a loaded form, since the cell is used unchecked. The result is a copy and stays valid
    // after a teardown.
    std::string type(int r, int c) { return tu_cell(r, c)->type; }
    std::string text(int r, int c) { return tu_cell(r, c)->text; }
};

// 客户 ●北汽 比亚迪 in GBK
const char *kRowGbk = "\xBF\xCD\xBB\xA7,\xA1\xF1\xB1\xB1\xC6\xFB,\xB1\xC8\xD1\xC7\xB5\xCF,\n,,,\n";
// The same two lines as kRowGbk: a label, a ticked option and a plain option, then a closing line
// of commas.
const char *kRowUtf8 = "\xE5\xAE\xA2\xE6\x88\xB7,\xE2\x97\x8F\xE5\x8C\x97\xE6\xB1\xBD,"
                       "\xE6\xAF\x94\xE4\xBA\x9A\xE8\xBF\xAA,\n,,,\n";

TEST_F(TableTest, Utf8WithOrWithoutMarkReadsLikeGbk)
{
    for (std::string bytes : {std::string(kRowGbk), std::string(kRowUtf8), "\xEF\xBB\xBF" + std::string(kRowUtf8)}) {
        ASSERT_EQ(load(bytes), 1);
        EXPECT_EQ(file_type, 0);
        // a widths row was inserted and the text in column 0 moved right by two
        EXPECT_EQ(g_rows, 3);
        // Four fields, counting the empty one after the trailing comma, plus the shift of two.
        EXPECT_EQ(g_cols, 6);
        EXPECT_EQ(type(1, 2), "S");
        EXPECT_EQ(text(1, 2), "\xBF\xCD\xBB\xA7");
        EXPECT_EQ(type(1, 3), "R");
        // The leading ● is taken off the text and kept as status 1. The unmarked option after it
        // is still an R, with status 0 and the same fam.
        EXPECT_EQ(tu_cell(1, 3)->status, 1);
        EXPECT_EQ(text(1, 3), "\xB1\xB1\xC6\xFB");
        EXPECT_EQ(type(1, 4), "R");
        EXPECT_EQ(tu_cell(1, 4)->status, 0);
        EXPECT_EQ(tu_cell(1, 3)->fam, tu_cell(1, 4)->fam);
        tu_teardown();
    }
}

TEST_F(TableTest, FrameRowAndColumnRules)
{
    struct Case {
        const char *csv;
        int rows, cols, first_col;
        const char *what;
    };
    // The shift shows in the column count: "a,b," has three fields and gains two, giving 5; the
    // row starting with 11 has four and gains one, also 5. Where the file brings its own frame
    // column, the count stays at the number of fields.
    const Case cases[] = {
        {"a,b,\n,,\n", 3, 5, 2, "no widths row, text from column 0"},
        {"3,5,9,\n,a,b,\n,,,\n", 3, 4, 1, "digits first row is the widths; empty column 0 is the frame"},
        {"1,5,9,\n2,a,b,\n,,,\n", 3, 4, 1, "column 0 holds heights: no shift"},
        {"1,5,9,9,\n,,a,b,\n,,,,\n", 3, 5, 2, "text from column 2: no shift"},
        {"1,5,9,\n11,a,b,\n,,,\n", 3, 5, 2, "a height of 11 is no frame: text from column 1 shifts by one"},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(load(c.csv), 1) << c.what;
        EXPECT_EQ(g_rows, c.rows) << c.what;
        EXPECT_EQ(g_cols, c.cols) << c.what;
        EXPECT_EQ(text(1, c.first_col), "a") << c.what;
        EXPECT_FALSE(tu_cell(1, 0)->used) << c.what; // column 0 is cleared
        tu_teardown();
    }
    ASSERT_EQ(load("1,5,25,\n2,a,b,\n3,c,,\n,,,\n"), 1);
    EXPECT_EQ(mm[1].width, 5);
    // The 25 in the widths row is not taken over; the column gets 7 instead.
    EXPECT_EQ(mm[2].width, 7);
    EXPECT_EQ(mm_y[1].height, 2);
    EXPECT_EQ(mm_y[2].height, 3);
    // Row 1 is two units tall, so row 2 starts at 3 and its cells take their y from there.
    EXPECT_EQ(mm_y[2].start, 3);
    EXPECT_EQ(tu_cell(2, 1)->y, 3);
}

TEST_F(TableTest, FieldsQuotesAndLongLines)
{
    std::string long_field(600, 'x');
    // A comma inside quotes does not split the field, and a doubled quote inside them reads as
    // one.
    std::string csv = "1,7,7,7,\n1,\"a,b\",\"say \"\"hi\"\"\"," + long_field + ",\n,,,,\n";
    ASSERT_EQ(load(csv), 1);
    EXPECT_EQ(text(1, 1), "a,b");
    EXPECT_EQ(text(1, 2), "say \"hi\"");
    // A field keeps at most 511 bytes, so 89 of the 600 are dropped.
    EXPECT_EQ(text(1, 3).size(), 511u);
    tu_teardown();
    // a line of any length stays one row
    std::string line = "1," + std::string(1100, 'y') + ",\n";
    ASSERT_EQ(load("1,7,\n" + line + ",,\n"), 1);
    // Widths row, long row and closing line. A line read in pieces would add rows here.
    EXPECT_EQ(g_rows, 3);
}

TEST_F(TableTest, OptionListsEndAtAnEmptyCell)
{
    // ●红色, 蓝色, 绿色, (empty), 黄色 ; then R|红色 and S|标题 in the old layout
    ASSERT_EQ(load("1,7,7,7,7,7,7,\n"
                   "1,\xA1\xF1\xBA\xEC,\xC0\xB6,\xC2\xCC,,\xBB\xC6,,\n"
                   "1,R|\xBA\xEC\xC9\xAB,S|\xB1\xEA\xCC\xE2,\xA1\xF9,\xA1\xEE ,T|pic,,\n"
                   ",,,,,,,\n"),
              1);
    // The ticked cell opens a list, and the unmarked cells 2 and 3 join it. The empty column 4
    // ends it, so the unmarked text in column 5 becomes a label.
    for (int c = 1; c <= 3; c++) EXPECT_EQ(type(1, c), "R") << c;
    EXPECT_EQ(type(1, 5), "S");
    EXPECT_EQ(type(2, 1), "R");
    // The "R|" prefix sets the kind and is removed from the text; with no tick mark the status is
    // 0.
    EXPECT_EQ(tu_cell(2, 1)->status, 0);
    EXPECT_EQ(text(2, 1), "\xBA\xEC\xC9\xAB");
    EXPECT_EQ(type(2, 2), "S");
    EXPECT_EQ(text(2, 2), "\xB1\xEA\xCC\xE2");
    // A mark with no text behind it is enough to set the kind: the bytes A1 F9 give E, and A1 EE
    // gives D with status 0. The writer test below uses A1 EF for a ticked D.
    EXPECT_EQ(type(2, 3), "E");
    EXPECT_EQ(type(2, 4), "D");
    EXPECT_EQ(tu_cell(2, 4)->status, 0);
    EXPECT_EQ(type(2, 5), "T");
    EXPECT_EQ(text(2, 5), "pic");
    // imported groups 1001.. read 11001..; labels and pictures carry none
    EXPECT_GT(tu_cell(1, 1)->group, 10000);
    EXPECT_EQ(tu_cell(1, 5)->group, 0);
    EXPECT_EQ(tu_cell(2, 5)->group, 0);
    // saved as a form and read back, no second 10000
    std::string vx = tmp_path("imported.vx");
    ASSERT_EQ(SaveFile(nullptr, vx.c_str()), 1);
    ASSERT_EQ(form_load(vx.c_str()), 1);
    // A form file is not an imported table, so its groups come back without the 10000 added on
    // import, and the options of one list still share a number.
    EXPECT_LT(tu_cell(1, 1)->group, 10000);
    EXPECT_EQ(tu_cell(1, 1)->group, tu_cell(1, 3)->group);
    vxs_remove(vx.c_str());
}

TEST_F(TableTest, TheExportFrameNeverShows)
{
    // the trailing commas and the closing line of the table export
    ASSERT_EQ(load("1,7,7,\n1,a,b,\n1,c,d,\n,x,,\n"), 1);
    // Four lines give four rows and four fields give four columns: the file already has its frame,
    // so none is added.
    EXPECT_EQ(g_rows, 4);
    EXPECT_EQ(g_cols, 4);
    EXPECT_EQ(text(1, 1), "a");
    EXPECT_EQ(text(2, 2), "d");
    EXPECT_EQ(text(3, 1), ""); // the closing line: raw only
    EXPECT_EQ(std::string(tu_cell(3, 1)->raw), "x");
    // A table file has no place for window position or size, so these values come from the loader:
    // a fixed 20 for both coordinates, a note area of eight u_h, and sizeX and sizeY equal to w
    // and h.
    EXPECT_EQ(initial.x, 20);
    EXPECT_EQ(initial.y, 20);
    EXPECT_EQ(initial.note_h, 8 * initial.u_h);
    EXPECT_EQ(initial.sizeX, initial.w);
    EXPECT_EQ(initial.sizeY, initial.h);
}

TEST_F(TableTest, BlankLinesAreSkippedInBothPasses)
{
    ASSERT_EQ(load("1,7,7,\n\n1,a,,\n\r\n1,b,,\n,,,\n"), 1);
    // Six lines go in, and the two blank ones, one ending in LF and one in CRLF, are not counted.
    // A count that differed from the rows really filled would lose the last row or leave an extra
    // one.
    EXPECT_EQ(g_rows, 4);
    EXPECT_EQ(text(1, 1), "a");
    EXPECT_EQ(text(2, 1), "b"); // nothing lost at the end
}

TEST_F(TableTest, BadTablesFailCleanly)
{
    std::string big = "1,7,\n";
    // 2000 rows after the widths line, which is refused as a whole rather than cut to the rows
    // that fit.
    for (int k = 0; k < 2000; k++) big += "1,a,\n";
    struct Case {
        std::string bytes;
        const char *what;
    };
    const Case cases[] = {
        {"", "empty file"},
        {"\n\r\n\n", "no non-empty line"},
        {big, "more rows than a form file can hold"},
        {std::string(1, '\0') + "abc", "a leading NUL"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(load(c.bytes), 0) << c.what;
        // A refused table must leave no half-built form behind, which is also why this loop needs
        // no teardown between cases.
        EXPECT_EQ(g_table, nullptr) << c.what;
    }
    vxs_remove(path.c_str());
    EXPECT_EQ(form_load(path.c_str()), 0);
    EXPECT_EQ(form_load_error(), FL_MISSING);
}

TEST_F(TableTest, WriterLayout)
{
    // The second argument holds row heights and the third column widths. 12, 0 and 25 are there to
    // be replaced on writing.
    tu_build({{{"S:\xBF\xCD\xBB\xA7", "R*:A", "R:B", "C*:x"}, {"", "E:say \"hi\"", "D*:2026-1-2", "T:1"}},
              {2, 12},
              {5, 0, 25, 7}});
    // The note lives in the slot at id_q. Its line break must not end the closing line, so CR and
    // LF are each written as a space.
    win_set_text(pwd[initial.id_q], "n\r\n1");
    ASSERT_EQ(SaveCsvFile(nullptr, path.c_str()), 1);
    // Widths 5, 0, 25, 7 come out as 5, 7, 7, 7 and heights 2, 12 as 2, 1. The T cell is written
    // as an empty field, and the note goes into the second field of the closing line. The literals
    // are split before A and B because a hex escape would otherwise take those letters as further
    // digits.
    std::string want = "1,5,7,7,7,\n"
                       "2,\"\xBF\xCD\xBB\xA7\",\"\xA1\xF1"
                       "A\",\"\xA1\xF0"
                       "B\",\"\xA1\xF6x\",\n"
                       "1,,\"\xA1\xF9say \"\"hi\"\"\",\"\xA1\xEF 2026-1-2\",,\n"
                       ",\"n  1\",,,,\n";
    std::string gbk = read_bytes(path);
    ASSERT_EQ(gbk.compare(0, 3, "\xEF\xBB\xBF"), 0);
    std::u16string w;
    std::string back;
    // The file on disk is UTF-8 behind a three-byte mark. The mark is skipped and the rest turned
    // into GBK, so that it can be compared with want.
    ASSERT_TRUE(vxs_mb_to_wide(VX_CP_UTF8, gbk.data() + 3, gbk.size() - 3, &w));
    ASSERT_TRUE(vxs_wide_to_mb(VX_CP_GBK, w.data(), w.size(), &back));
    EXPECT_EQ(back, want);
    EXPECT_EQ(SaveCsvFile(nullptr, ""), 0);
}

TEST_F(TableTest, SavedTableOpensAgainAsTheSameForm)
{
    tu_build({{{"S:L", "R:A", "R*:B"}, {"S:M", "E:42", "C*:x"}}, {3, 1}, {}});
    // Marks the form as a table, although it was built in memory and not loaded from one.
    file_type = 0;
    ASSERT_EQ(SaveCsvFile(nullptr, path.c_str()), 1);
    ASSERT_EQ(form_load(path.c_str()), 1);
    EXPECT_EQ(type(1, 2), "R");
    EXPECT_EQ(tu_cell(1, 2)->status, 0);
    EXPECT_EQ(tu_cell(1, 3)->status, 1);
    EXPECT_EQ(text(2, 2), "42");
    EXPECT_EQ(type(2, 3), "C");
    EXPECT_EQ(mm_y[1].height, 3);
    std::string bad = tmp_path("missing_dir\\t.csv");
    vxm_clear_log();
    EXPECT_EQ(SaveCsvFile(nullptr, bad.c_str()), 0);
    // The log was cleared just before, so this box belongs to the failed save: the user is told
    // once, and no file is left under that name.
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].caption, "错误");
    EXPECT_FALSE(file_exists(bad));
}

// What the user sees of a loaded table: every cell's kind, text and tick,
// and the note. Equal snapshots mean equal forms.
static std::string snapshot()
{
    std::string s = std::to_string(g_rows) + "x" + std::to_string(g_cols) + "\n";
    for (int r = 0; r < g_rows; r++)
        for (int c = 0; c < g_cols; c++) {
            const win *w = g_table[r][c];
            // Blank cells are left out, so forms that differ only in the kind or status of a blank
            // cell look equal here. Widths, heights, raw text and groups are not compared either.
            if (!w->text || !w->text[0]) continue;
            s += std::to_string(r) + "," + std::to_string(c) + " " + w->type + std::to_string(w->status) + " " +
                w->text + "\n";
        }
    return s + "note " + pwd[initial.id_q]->text;
}

// Puts the byte-order mark in front and splits each unit by shifting, so the result does not
// depend on the byte order of the machine. U+25CF becomes CF 25 in little-endian and 25 CF in
// big-endian.
static std::string utf16(const std::u16string &w, bool le)
{
    std::string out = le ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t ch : w) {
        char lo = (char)(ch & 0xFF), hi = (char)(ch >> 8);
        out += le ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

// Tables as spreadsheet programs and editors write them. Each opens with
// its last row and column, and keeps its cells through save and reopen.
TEST_F(TableTest, TablesFromOtherProgramsOpenWholeAndKeepTheirCells)
{
    // 1 + 1700 * 3 = 5101 bytes. With the trailing comma added below, that makes 1702 fields, and
    // the leading 1 is read as a height, so nothing shifts.
    std::string wide_line = "1";
    for (int k = 0; k < 1700; k++) wide_line += ",ab";
    struct Case {
        std::string bytes;
        int rows, cols;
        std::vector<std::pair<std::pair<int, int>, const char *>> cells; // (row, column) -> text
        // Characters that GBK lacks, each of which becomes one question mark in the text: • and ✓
        // together give 2, ✓ alone gives 1.
        int replaced;
        const char *what;
    };
    // A table without a frame gets one on every side: two lines of three fields become 4 rows,
    // with a widths row and a closing line, and 6 columns, two on the left and one on the right.
    // The widest line sets the column count, so "Title" above four fields gives 7.
    const Case cases[] = {
        // 客户,●北汽,比亚迪 / 尺寸,●7寸,8寸 in GBK with CRLF, no frame
        {"\xBF\xCD\xBB\xA7,\xA1\xF1\xB1\xB1\xC6\xFB,\xB1\xC8\xD1\xC7\xB5\xCF\r\n"
         "\xB3\xDF\xB4\xE7,\xA1\xF1"
         "7\xB4\xE7,8\xB4\xE7\r\n",
         4,
         6,
         {{{1, 4}, "\xB1\xC8\xD1\xC7\xB5\xCF"}, {{2, 2}, "\xB3\xDF\xB4\xE7"}, {{2, 4}, "8\xB4\xE7"}},
         0,
         "spreadsheet CSV without frame"},
        {"1,7,7,\n1,a,b,\n,,,\n", 3, 4, {{{1, 1}, "a"}, {{1, 2}, "b"}}, 0, "the program's own framed layout"},
        {"1,7,7,\n1,a,b,\n,\"my note\",,\n", 3, 4, {{{1, 1}, "a"}, {{1, 2}, "b"}}, 0, "framed, with a note"},
        // ●红•色,✓蓝 in UTF-8: two characters GBK lacks
        {"\xE2\x97\x8F\xE7\xBA\xA2\xE2\x80\xA2\xE8\x89\xB2,\xE2\x9C\x93\xE8\x93\x9D\n",
         3,
         5,
         {{{1, 2}, "\xBA\xEC?\xC9\xAB"}, {{1, 3}, "?\xC0\xB6"}},
         2,
         "UTF-8 with characters outside GBK"},
        {"\xEF\xBB\xBF\xE2\x97\x8F\xE7\xBA\xA2\xE2\x80\xA2\xE8\x89\xB2,\xE2\x9C\x93\xE8\x93\x9D\n",
         3,
         5,
         {{{1, 2}, "\xBA\xEC?\xC9\xAB"}, {{1, 3}, "?\xC0\xB6"}},
         2,
         "the same with a byte-order mark"},
        {utf16(u"\u25CF\u7EA2,\u84DD\r\n\u4E00,\u4E8C\r\n", true),
         4,
         5,
         {{{1, 2}, "\xBA\xEC"}, {{1, 3}, "\xC0\xB6"}, {{2, 3}, "\xB6\xFE"}},
         0,
         "UTF-16 little-endian"},
        {utf16(u"\u25CF\u7EA2,\u84DD\u2713\n", false), 3, 5, {{{1, 3}, "\xC0\xB6?"}}, 1, "UTF-16 big-endian"},
        {wide_line + ",\n1,x,\n", 4, 1702, {{{1, 1700}, "ab"}, {{2, 1}, "x"}}, 0, "a line of 5,000 bytes"},
        {"Title\na,b,c,d\n", 4, 7, {{{1, 2}, "Title"}, {{2, 5}, "d"}}, 0, "a title line above the table"},
        {"\"two\nlines\",x\r\nb,y\n",
         4,
         5,
         {{{1, 2}, "two lines"}, {{2, 3}, "y"}},
         0,
         "a quoted field with a line break"},
        {"\"open,x\nb,y\n", 4, 5, {{{1, 2}, "open,x"}, {{2, 3}, "y"}}, 0, "a quote never closed ends at the line"},
        {"a,\xB0\xA1\x80\n", 3, 5, {{{1, 3}, "\xB0\xA1\x80"}}, 0, "GBK with the euro sign"},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(load(c.bytes), 1) << c.what;
        EXPECT_EQ(g_rows, c.rows) << c.what;
        EXPECT_EQ(g_cols, c.cols) << c.what;
        for (auto &cell : c.cells) EXPECT_EQ(text(cell.first.first, cell.first.second), cell.second) << c.what;
        EXPECT_EQ(table_replaced(), c.replaced) << c.what;
        std::string first = snapshot();
        // Each round saves over the file and loads what was just written. One round could hide a
        // slow drift; a frame added again on each load would change the size at the head of the
        // snapshot.
        for (int round = 0; round < 3; round++) {
            ASSERT_EQ(SaveCsvFile(nullptr, path.c_str()), 1) << c.what;
            ASSERT_EQ(form_load(path.c_str()), 1) << c.what;
            EXPECT_EQ(snapshot(), first) << c.what << ", round " << round;
        }
        tu_teardown();
    }
    // Text on the closing line is not a cell: it is read back as the note, in the same slot that
    // the writer takes it from.
    ASSERT_EQ(load("1,7,7,\n1,a,b,\n,\"my note\",,\n"), 1);
    EXPECT_STREQ(pwd[initial.id_q]->text, "my note");
}

TEST_F(TableTest, ATickStaysOnItsOptionAsAForm)
{
    // 颜色,○红,●蓝 without a frame: the ticked option is the last one
    ASSERT_EQ(load("\xD1\xD5\xC9\xAB,\xA1\xF0\xBA\xEC,\xA1\xF1\xC0\xB6\n"), 1);
    // ○ is an explicit "not ticked" mark and is stripped like ●. After the shift of two, the
    // options sit in columns 3 and 4.
    EXPECT_EQ(tu_cell(1, 3)->status, 0);
    EXPECT_EQ(tu_cell(1, 4)->status, 1);
    std::string vx = tmp_path("ticked.vx");
    ASSERT_EQ(SaveFile(nullptr, vx.c_str()), 1);
    ASSERT_EQ(form_load(vx.c_str()), 1);
    // The tick has to come back on the same option and not move to the first of its list, so both
    // the text and the status are checked.
    EXPECT_EQ(text(1, 4), "\xC0\xB6");
    EXPECT_EQ(tu_cell(1, 3)->status, 0);
    EXPECT_EQ(tu_cell(1, 4)->status, 1);
    vxs_remove(vx.c_str());
}

TEST_F(TableTest, FilesOfOtherProgramsAreRefusedAndLeftAlone)
{
    struct Case {
        std::string bytes;
        const char *what;
    };
    // The lengths passed to std::string keep the NUL bytes in the data; without one, a literal
    // ends at its first NUL.
    const Case cases[] = {
        {std::string("PK\x03\x04\x14\x00\x06\x00", 8) + "[Content_Types].xml", "a workbook (zip)"},
        {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12), "an old workbook (OLE)"},
        {"%PDF-1.7\n1 0 obj\n", "a PDF"},
        {std::string("a,b\n\0c,d\n", 9), "NUL bytes"},
        {std::string(1, '\0') + "abc", "a leading NUL"},
        {"a,\xFF\xFE\xFD,b\n", "bytes that are no text in any encoding"},
        {"\xEF\xBB\xBF"
         "a,\xC3(\n",
         "a byte-order mark over bytes that are not UTF-8"},
        {"\xFF\xFE"
         "a\0b",
         "UTF-16 of an odd length"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(load(c.bytes), 0) << c.what;
        EXPECT_EQ(form_load_error(), FL_NOT_TABLE) << c.what;
        EXPECT_EQ(g_table, nullptr) << c.what;
        // Refusing a file must not touch it: it still belongs to the other program, so its bytes
        // are compared with what was written.
        EXPECT_EQ(read_bytes(path), c.bytes) << c.what;
        char msg[600];
        const char *caption = nullptr;
        // The name in the message comes from the argument, not from the last load, and a result of
        // 1 says that the text was filled in.
        ASSERT_EQ(form_load_message(FL_NOT_TABLE, "a.xlsx", msg, sizeof msg, &caption), 1);
        EXPECT_STREQ(msg, "不是 vexto 表单或 CSV 表格：a.xlsx，请在表格程序里另存为 CSV");
    }
}

TEST_F(TableTest, OpenFailuresSayWhatHappened)
{
    vxs_remove(path.c_str());
    EXPECT_EQ(form_load(path.c_str()), 0);
    EXPECT_EQ(form_load_error(), FL_MISSING);
    struct Case {
        int error;
        const char *text, *caption;
    };
    const Case cases[] = {
        {FL_MISSING, "找不到文件：x.vx", "找不到文件"},
        {FL_LOAD, "文件已损坏，无法打开：x.vx", "文件已损坏"},
        {FL_NOT_TABLE, "不是 vexto 表单或 CSV 表格：x.vx，请在表格程序里另存为 CSV", "无法打开"},
    };
    // The error codes are passed in directly, so these messages are checked without having to
    // produce a damaged file.
    for (const Case &c : cases) {
        char msg[600];
        const char *caption = nullptr;
        ASSERT_EQ(form_load_message(c.error, "x.vx", msg, sizeof msg, &caption), 1);
        EXPECT_STREQ(msg, c.text);
        EXPECT_STREQ(caption, c.caption);
    }
    char msg[8];
    const char *caption = nullptr;
    // For this code the answer is 0, so a caller has to look at the result before it shows msg or
    // caption.
    EXPECT_EQ(form_load_message(FL_OPEN, "x", msg, sizeof msg, &caption), 0);
}

} // namespace
