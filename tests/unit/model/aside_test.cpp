// Reading another form while one is open: the open form comes back
// untouched, and the light cell reading agrees with the full reader on every
// cell's kind and text.
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include "form_bytes.h"
#include "model/aside.h"
#include "model/encoding.h"
#include "model/model.h"
#include "testutil.h"

namespace {

// every cell's text, kind index and tick flag as the full reader leaves them
std::string by_reader(const std::string &data, int *ok)
{
    // The other form stands in g_table, g_rows and g_cols only while the callback runs, so its
    // text has to be collected there. When the read fails the callback is not called and the
    // result stays empty.
    std::string out;
    *ok = form_read_aside(data, [&]() {
        for (int r = 0; r < g_rows; r++)
            for (int c = 0; c < g_cols; c++) {
                const win *w = g_table[r][c];
                out += std::to_string(r) + "," + std::to_string(c) + " " + std::to_string(w->style) + " " +
                    std::to_string(is_on_off(w)) + " " + w->text + "\n";
            }
    });
    return out;
}

std::string by_peek(const std::string &data, int *got)
{
    // Writes the same line format as by_reader, so the two results can be compared as plain
    // strings. The cells lie in one array row by row: with 5 columns, row 2 column 3 is cell 13.
    VxPeek pk;
    *got = form_peek(data, &pk);
    std::string out;
    for (int r = 0; r < pk.rows; r++)
        for (int c = 0; c < pk.cols; c++) {
            const VxPeekCell &p = pk.cells[(size_t)r * pk.cols + c];
            out += std::to_string(r) + "," + std::to_string(c) + " " + std::to_string(p.style) + " " +
                std::to_string(p.on_off) + " " + p.text + "\n";
        }
    return out;
}

void expect_same(const std::string &data, const std::string &what)
{
    int ok = 0, got = 0;
    std::string a = by_reader(data, &ok), b = by_peek(data, &got);
    if (got == PEEK_NEEDS_READER) return; // the old layout: left to the reader
    // A file the reader refuses must be refused by the light reading too, and the texts are
    // compared only when the reader succeeded.
    EXPECT_EQ(ok ? PEEK_OK : PEEK_UNREADABLE, got) << what;
    if (ok) {
        EXPECT_EQ(a, b) << what;
    }
}

TEST(FormAside, TheLightReadingAgreesWithTheReaderOnStoredForms)
{
    std::string fixtures = VEXTO_FIXTURES;
    // The separator is taken from the fixture path itself, since that path may be written with
    // either kind of slash.
    char sep = fixtures.find('\\') != std::string::npos ? '\\' : '/';
    for (const std::string &dir : {fixtures + sep, fixtures + sep + ".." + sep + ".." + sep + "samples" + sep}) {
        std::vector<std::string> names;
        vxs_list_dir(dir.c_str(), "*.vx", &names);
        for (const std::string &n : names) {
            std::string data;
            ASSERT_TRUE(read_whole_file((dir + n).c_str(), &data)) << n;
            expect_same(data, n);
        }
    }
}

TEST(FormAside, TheLightReadingAgreesWithTheReaderOnHandMadeCells)
{
    // stored texts a writer or a hand may leave: symbols, blanks after them,
    // plain texts right of options, NUL bytes, values differing from the stored text
    const char *const stored[] = {"●北汽", "○上汽", "■LVDS", "□RGB", "※5000", "※",     "★ 2026-1-2", "☆ ",
                                  "◇ pic", "T|pic", "客户",  "",     "加急",  "☉ 1-2", "◎",          "T|"};
    const char *const ctl[] = {"", "北汽", "7000", "x", "客户:", "12.8 (寸)"};
    // The fixed seed gives the same 300 forms on each run, so a form number in a failure message
    // can be reproduced.
    std::mt19937 rng(3);
    for (int form = 0; form < 300; form++) {
        FbForm f;
        // Gives 2 to 6 rows and, below, 2 to 7 columns, counting the frame.
        f.rows = 2 + (int)(rng() % 5);
        f.cols = 2 + (int)(rng() % 6);
        f.cells.resize((size_t)f.rows * f.cols);
        for (FbCell &c : f.cells) {
            if (rng() % 5 == 0) continue;
            c.used = 1;
            c.status = (int)(rng() % 3);
            c.stored = stored[rng() % 16];
            c.ctl = ctl[rng() % 6];
            // The length 5 is passed because the literal starts with a NUL; without it the string
            // would end at once and nothing would be added.
            if (rng() % 20 == 0) c.stored += std::string("\0tail", 5);
        }
        std::string data = fb_bytes(f);
        expect_same(data, "form " + std::to_string(form));
        // Half a file usually ends inside some cell; both readings must give the same verdict on
        // it.
        if (form % 10 == 0) expect_same(data.substr(0, data.size() / 2), "cut form " + std::to_string(form));
    }
}

TEST(FormAside, TheOldLayoutIsLeftToTheReader)
{
    FbForm f;
    f.cells.resize(4);
    f.cells[3].used = 1;
    f.cells[3].stored = "R|北汽";
    VxPeek pk;
    EXPECT_EQ(PEEK_NEEDS_READER, form_peek(fb_bytes(f), &pk));
    // Bytes that are no form at all must be told apart from the old layout, which the full reader
    // can still load.
    EXPECT_EQ(PEEK_UNREADABLE, form_peek("not a form", &pk));
}

TEST(FormAside, TheOpenFormComesBackUntouched)
{
    TuForm t;
    t.rows = {{"S:客户", "R*:北汽"}, {"S:年用量", "E:5000"}};
    model_free();
    tu_build(t);
    // The pointers themselves are kept, not copies of what they point to. The checks at the end
    // therefore ask for the same table, cell array and font name back, and a form rebuilt with
    // equal contents would not pass.
    win ***table = g_table;
    win **cells = pwd;
    char *font = initial.font_name;
    int rows = g_rows, cols = g_cols, id_q = initial.id_q, grp = s_grpNext;
    FbForm f;
    f.rows = 3;
    f.cols = 3;
    f.cells.resize(9);
    f.cells[4].used = 1;
    f.cells[4].stored = "●上汽";
    int seen_rows = 0;
    EXPECT_EQ(1, form_read_aside(fb_bytes(f), [&]() { seen_rows = g_rows; }));
    EXPECT_EQ(3, seen_rows);
    VxPeek pk;
    EXPECT_EQ(PEEK_OK, form_peek(fb_bytes(f), &pk));
    EXPECT_EQ(0, form_read_aside("broken", [&]() { seen_rows = -1; }));
    // The callback would have set -1, so the 3 shows that it is not run for a file that cannot be
    // read.
    EXPECT_EQ(3, seen_rows);
    EXPECT_EQ(table, g_table);
    EXPECT_EQ(cells, pwd);
    EXPECT_EQ(font, initial.font_name);
    EXPECT_EQ(rows, g_rows);
    EXPECT_EQ(cols, g_cols);
    EXPECT_EQ(id_q, initial.id_q);
    EXPECT_EQ(grp, s_grpNext);
    EXPECT_STREQ("北汽", g_table[1][2]->text);
    model_free();
}

} // namespace
