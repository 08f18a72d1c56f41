// The statistics fill over small generated folders: the helpers, both
// widenings, both passes with their shares, the number pass on raw and
// stored siblings, the placeholders, the message and the one undo step.
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include "doc/formsave.h"
#include "doc/undo.h"
#include "folder.h"
#include "stats/statsfill.h"
#include "voice/vform.h"

using namespace std::string_literals;

namespace {

// Runs the statistics fill on small forms described as text: one inner vector per row, one
// "type:text" string per cell, with a star after the type for a ticked option. quote turns a Sib
// into such rows, write_form saves them as a neighbouring form, and StatsFill::open shows them as
// the form to be filled. Model, controls and file name are globals, so the neighbours have to be
// written before the open form is built. The results are then read from StatsRun, the model, the
// controls and the recorded message boxes.
typedef std::vector<std::vector<std::string>> Rows;

// ---- helpers ------------------------------------------------------------------------

TEST(StatsHelpers, GrabNumReadsANumberAtTheStart)
{
    // Blanks, TABs and a single colon or comma may precede the number, but the next byte has to be
    // a digit. Reading then runs over signs such as X, %, colon, plus and minus until a byte that
    // does not belong, so 7000K gives 7000. The size includes the terminator: with 4, only 123 of
    // 123456 fits.
    const struct {
        const char *text;
        int size;
        const char *want; // null: false
    } cases[] = {
        {"5000", 64, "5000"},       {"  \t:  12.8寸", 64, "12.8"}, {", 1920X1080 ", 64, "1920X1080"},
        {"70%", 64, "70%"},         {"-40~85", 64, nullptr}, // must begin with a digit
        {"3:2+1-x", 64, "3:2+1-x"}, {"::5", 64, nullptr}, // one colon only
        {"7000K", 64, "7000"},      {"123456", 4, "123"}, // at most size - 1
        {"", 64, nullptr},          {"abc", 64, nullptr},
    };
    for (const auto &c : cases) {
        char buf[64];
        bool ok = grab_num(c.text, buf, c.size);
        EXPECT_EQ(c.want != nullptr, ok) << c.text;
        if (c.want) {
            EXPECT_STREQ(c.want, buf) << c.text;
        }
    }
}

// Type C counts in either case. An R cell counts only if its raw text starts with a square mark; a
// round mark leaves it a single choice.
TEST(StatsHelpers, CellIsCheckByKindOrStoredMark)
{
    const struct {
        const char *type, *raw;
        bool want;
    } cases[] = {
        {"C", "x", true},   {"c", "x", true}, {"R", "■x", true}, {"R", "□x", true},
        {"R", "●x", false}, {"K", "", false}, {"S", "x", false},
    };
    for (const auto &c : cases) {
        win *w = win_new();
        strcpy(w->type, c.type);
        win_set_raw(w, c.raw);
        EXPECT_EQ(c.want, cell_is_check(w)) << c.type << " " << c.raw;
        win_free(w);
    }
    EXPECT_FALSE(cell_is_check(nullptr));
}

TEST(StatsHelpers, RowLabelIsTheFirstTextThatIsNoTickEntryOrDate)
{
    // Rows are numbered from 1: the second skips an option, the third an entry and a date, the
    // fourth has nothing but a tick and an entry, and the fifth is empty.
    TuForm f;
    f.rows = {{"S:客户", "R:北汽"}, {"R:北汽", "S:尺寸"}, {"E:5000", "D:2026-1-2", "S:年用量"}, {"C:x", "E:"}, {}};
    model_free();
    tu_build(f);
    const struct {
        int row;
        const char *want; // null: none
    } cases[] = {{1, "客户"},  {2, "尺寸"},  {3, "年用量"}, {4, nullptr},
                 {5, nullptr}, {0, nullptr}, {99, nullptr}, {-1, nullptr}};
    for (const auto &c : cases) {
        // Filled beforehand to show that a failed call empties the buffer instead of leaving old
        // text in it.
        char buf[256] = "junk";
        EXPECT_EQ(c.want != nullptr, row_label_of(c.row, buf, sizeof buf)) << c.row;
        EXPECT_STREQ(c.want ? c.want : "", buf) << c.row;
    }
    char small[4];
    EXPECT_TRUE(row_label_of(3, small, sizeof small));
    EXPECT_STREQ("年", small); // cut on a character boundary
    model_free();
    char buf[16] = "junk";
    // With no form loaded even row 1 is out of range, and the buffer is emptied all the same.
    EXPECT_FALSE(row_label_of(1, buf, sizeof buf));
    EXPECT_STREQ("", buf);
}

TEST(StatsHelpers, MemFindAndBaseName)
{
    // The length is given because the literal would otherwise end at the NUL. The search has to go
    // by length too, to find cd at offset 3 behind it.
    std::string d("ab\0cd", 5);
    EXPECT_EQ(3, mem_find(d.data(), d.size(), "cd"));
    EXPECT_EQ(-1, mem_find(d.data(), d.size(), ""));
    // Only one byte may be searched, so the two-byte text cannot match although it lies in the
    // buffer.
    EXPECT_EQ(-1, mem_find(d.data(), 1, "ab"));
    char buf[32];
    base_name_of("C:\\表\\报价单.vx", buf, sizeof buf);
    EXPECT_STREQ("报价单.vx", buf);
    base_name_of("a/b.vx", buf, sizeof buf);
    EXPECT_STREQ("b.vx", buf);
    base_name_of("b.vx", buf, sizeof buf);
    EXPECT_STREQ("b.vx", buf);
}

// The extension is matched without regard to case as well, so b.VX is listed, while d.vx.tmp is
// not. An empty name excludes nothing, which brings open.vx back as the third.
TEST(StatsHelpers, ListTablesSkipsTheOpenFormWithoutRegardToCase)
{
    std::string dir = tf_folder("list_tables");
    for (const char *n : {"A.vx", "b.VX", "open.vx", "c.txt", "d.vx.tmp"}) tf_write(dir + n, "x");
    std::vector<std::string> got;
    list_tables(dir.c_str(), "OPEN.VX", &got);
    EXPECT_EQ((std::vector<std::string>{dir + "A.vx", dir + "b.VX"}), got);
    got.clear();
    list_tables(dir.c_str(), "", &got);
    EXPECT_EQ(3u, got.size());
    tf_remove(dir);
}

// The one-pass scan and the plain search per text agree on every count.
TEST(StatsScan, OnePassEqualsOneSearchPerText)
{
    // The seed is fixed, so a failing file number can be reached again by another run.
    std::mt19937 rng(7);
    const char *marks[] = {"●", "■", "○"};
    // Chosen to collide: some texts begin others, one is itself a mark and one is a lone byte, so
    // partial matches and doubled marks turn up.
    const char *words[] = {"北汽", "比亚迪", "7寸", "12.8 (寸)", "12.8寸", "LVDS", "其他", "北", "汽", "●", "\xA1"};
    std::vector<std::vector<std::string>> needles;
    for (int k = 0; k < 40; k++) {
        // One entry can have two alternative texts, and the scans have to agree on those as well.
        std::vector<std::string> alts;
        int n = 1 + (int)(rng() % 2);
        for (int a = 0; a < n; a++) alts.push_back(std::string(marks[rng() % 3]) + words[rng() % 11]);
        needles.push_back(alts);
    }
    needles.push_back({"x"}); // shorter than a mark
    for (int file = 0; file < 300; file++) {
        std::string data;
        int parts = (int)(rng() % 30);
        for (int p = 0; p < parts; p++) {
            // Marks and words are added separately, so a needle arises only where the right two
            // meet; random bytes and runs of NULs break up the rest.
            switch (rng() % 4) {
            case 0: data += marks[rng() % 3]; break;
            case 1: data += words[rng() % 11]; break;
            case 2: data += std::string(1, (char)(rng() % 256)); break;
            default: data += std::string(1 + rng() % 3, '\0');
            }
        }
        std::vector<char> fast, plain;
        stats_scan(data.data(), data.size(), needles, &fast);
        stats_scan_plain(data.data(), data.size(), needles, &plain);
        ASSERT_EQ(plain, fast) << "file " << file;
    }
}

// ---- the fill over generated folders ------------------------------------------------

struct Sib {
    int cust = -1, size = -1; // option index, -1 for none ticked
    unsigned ifaces = 0; // bit k: interface k ticked
    std::string qty; // entry of 年用量
};

// The position in these lists is the index used by Sib and the option number in the expected
// picks. The last customer and the last interface, 其他, are the placeholders.
const char *const kCust[] = {"北汽", "比亚迪", "长安", "其他"};
const char *const kSize[] = {"7寸", "12.8 (寸)"};
const char *const kIface[] = {"LVDS", "MIPI", "RGB", "eDP", "其他"};

// Column 1 holds the label, so option k stands in column k + 2. Blocks count from 0 and rows from
// 1: block 2, the interfaces, is row 3. The quantity entry is cell (4, 2).
Rows quote(const Sib &s)
{
    Rows r(4);
    r[0].push_back("S:客户");
    for (int k = 0; k < 4; k++) r[0].push_back(std::string(s.cust == k ? "R*:" : "R:") + kCust[k]);
    r[1].push_back("S:尺寸");
    for (int k = 0; k < 2; k++) r[1].push_back(std::string(s.size == k ? "R*:" : "R:") + kSize[k]);
    r[2].push_back("S:接口");
    // Each bit ticks one box: 5 is bits 0 and 2, so LVDS and RGB.
    for (int k = 0; k < 5; k++) r[2].push_back(std::string((s.ifaces >> k) & 1 ? "C*:" : "C:") + kIface[k]);
    r[3] = {"S:年用量", "E:" + s.qty};
    return r;
}

// Builds the rows in the global model, saves them and frees the model again. Whatever form was
// loaded before is lost, so this must not run after open within a test.
void write_form(const std::string &path, const Rows &rows)
{
    model_free();
    vxm_reset();
    hwndCanvas = nullptr;
    g_hwndMain = nullptr;
    TuForm f;
    f.rows = rows;
    tu_build(f);
    g_fScale = 1.0f;
    ASSERT_EQ(1, SaveFile(nullptr, path.c_str())) << path;
    model_free();
}

// The order is sibs, open, fill. Every call of fill puts its figures in run, which the tests read
// afterwards.
struct StatsFill : ::testing::Test {
    std::string dir;
    StatsRun run;
    void SetUp() override { dir = tf_folder(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override
    {
        tu_teardown();
        tf_remove(dir);
        // The file name is global and would otherwise point the next test at a folder that has
        // been removed.
        filename[0] = 0;
    }
    void sibs(const std::vector<Sib> &list)
    {
        for (size_t k = 0; k < list.size(); k++) {
            char name[32];
            snprintf(name, sizeof name, "s%03zu.vx", k);
            write_form(dir + name, quote(list[k]));
        }
    }
    void open(const Rows &rows)
    {
        vf_build(rows);
        // The open form itself is not written to disk; its path only tells the fill which folder
        // to read and which name to leave out.
        snprintf(filename, sizeof filename, "%sopen.vx", dir.c_str());
        // Comes after the build, so the history starts with exactly one state, the form as opened.
        undo_init();
    }
    int fill() { return stats_fill_core_run(g_hwndMain, &run); }
    // "block:option:source" of every pick
    std::string picks() const
    {
        // Source 2 is the filtered pass, also when its set was widened to all forms; source 3 is
        // the last pass over all. Thus 0:1:2 is the second customer, taken by the filtered pass.
        std::string s;
        for (const StatsPick &p : run.picks)
            s += std::to_string(p.block) + ":" + std::to_string(p.option) + ":" + std::to_string(p.source) + " ";
        return s;
    }
    std::string message() const { return vxm_boxes().empty() ? "" : vxm_boxes().back().text; }
};

std::vector<Sib> many(int n, const Sib &base = Sib()) { return std::vector<Sib>((size_t)n, base); }

// filtered_n is the number of forms the first pass counted over, after any widening, and n all
// forms found. chosen counts the options already ticked on the open form, total the places filled,
// and fallback those of them that the last pass filled.
struct FillCase {
    const char *what;
    std::vector<Sib> sibs;
    Sib open;
    int filtered_n, n, chosen, total, fallback;
    const char *picks;
};

std::vector<FillCase> fill_cases()
{
    std::vector<FillCase> cs;
    {
        // Two customers have one vote each, and with so few forms one is enough; the tie goes to
        // the lower option.
        FillCase c{"four or fewer filtered: the most frequent even once, first on ties", {}, Sib(), 3, 3, 0, 1, 0, ""};
        c.sibs = {Sib(), Sib(), Sib()};
        c.sibs[1].cust = 0;
        c.sibs[2].cust = 1;
        c.picks = "0:0:2 ";
        cs.push_back(c);
    }
    {
        // Two of ten is exactly 20 percent and still passes, so the last pass has nothing left to
        // fill.
        FillCase c{"ten filtered: a single choice needs 20 percent", many(10), Sib(), 10, 10, 0, 1, 0, "0:1:2 "};
        c.sibs[0].cust = 0;
        c.sibs[1].cust = 1;
        c.sibs[2].cust = 1;
        cs.push_back(c);
    }
    {
        // One of ten is 10 percent and fails the first pass; the last pass then takes it, which
        // shows as source 3 and a fallback of 1.
        FillCase c{"ten filtered: once is left to the pass over all", many(10), Sib(), 10, 10, 0, 1, 1, "0:0:3 "};
        c.sibs[4].cust = 0;
        cs.push_back(c);
    }
    {
        FillCase c{
            "nothing matches the chosen option: counts over all at once", many(3), Sib(), 3, 3, 1, 1, 0, "1:0:2 "};
        // The filter would leave no form at all, so all three are counted and 7寸 wins with two
        // votes to one. The chosen customer block itself is not touched.
        c.open.cust = 2; // 长安, in no sibling
        c.sibs[0].size = 0;
        c.sibs[1].size = 0;
        c.sibs[2].size = 1;
        cs.push_back(c);
    }
    {
        FillCase c{"filtered siblings say nothing new: widened to all", many(3), Sib(), 3, 3, 1, 1, 0, "1:0:2 "};
        // One form matches the customer, but it has no size ticked. Counting over all three gives
        // 7寸 its two votes.
        c.open.cust = 0;
        c.sibs[0].cust = 0;
        c.sibs[1].cust = 1;
        c.sibs[1].size = 0;
        c.sibs[2].cust = 1;
        c.sibs[2].size = 0;
        cs.push_back(c);
    }
    {
        FillCase c{"filtered siblings that say something stay the set", many(4), Sib(), 2, 4, 1, 1, 0, "1:1:2 "};
        // The two matching forms hold a single vote for size 1, and that decides, although size 0
        // has two votes among all four.
        c.open.cust = 0;
        c.sibs[0].cust = 0;
        c.sibs[0].size = 1;
        c.sibs[1].cust = 0;
        c.sibs[2].cust = 1;
        c.sibs[2].size = 0;
        c.sibs[3].cust = 1;
        c.sibs[3].size = 0;
        cs.push_back(c);
    }
    {
        // LVDS 6, MIPI 5, RGB 9, eDP 1 of 10: pass 1 takes 60 percent, pass 2 half the best
        FillCase c{
            "check options: 60 percent, then half the best", many(10), Sib(), 10, 10, 0, 3, 1, "2:0:2 2:2:2 2:1:3 "};
        // RGB leads with 9, so the last pass asks for at least 4.5 votes: MIPI with 5 gets in, eDP
        // with 1 does not.
        for (int k = 0; k < 10; k++) c.sibs[(size_t)k].ifaces = (k < 6 ? 1u : 0) | (k < 5 ? 2u : 0) | (k < 9 ? 4u : 0);
        c.sibs[9].ifaces |= 8u;
        cs.push_back(c);
    }
    {
        FillCase c{"the pass over all takes at most four check options",
                   many(10),
                   Sib(),
                   10,
                   10,
                   0,
                   4,
                   4,
                   "2:0:3 2:1:3 2:2:3 2:3:3 "};
        // 31 sets all five bits, so each interface has five of ten votes. That is below the 60
        // percent of the first pass, and the last pass takes the first four.
        for (int k = 0; k < 5; k++) c.sibs[(size_t)k].ifaces = 31u;
        cs.push_back(c);
    }
    {
        FillCase c{"a placeholder is taken by the filtered pass", many(10), Sib(), 10, 10, 0, 1, 0, "0:3:2 "};
        // Option 3 is the placeholder; five of ten is well above 20 percent, and the filtered pass
        // treats it like any other option.
        for (int k = 0; k < 5; k++) c.sibs[(size_t)k].cust = 3;
        cs.push_back(c);
    }
    {
        FillCase c{"a placeholder is never taken by the pass over all", many(20), Sib(), 20, 20, 0, 1, 1, "0:0:3 "};
        // Three of twenty is 15 percent, too little for the first pass. The last pass passes over
        // the placeholder though it leads, and takes 北汽 with its single vote.
        for (int k = 0; k < 3; k++) c.sibs[(size_t)k].cust = 3;
        c.sibs[10].cust = 0;
        cs.push_back(c);
    }
    {
        FillCase c{"an option with blanks and brackets counts as stored", many(3), Sib(), 2, 3, 1, 1, 0, "0:1:2 "};
        c.open.size = 1; // 12.8 (寸) chosen: filters by its stored text
        c.sibs[0].size = 1;
        c.sibs[0].cust = 1;
        // Both forms with this size name customer 1; the third form is filtered out, and its
        // customer 0 is not counted.
        c.sibs[1].size = 1;
        c.sibs[1].cust = 1;
        c.sibs[2].cust = 0;
        cs.push_back(c);
    }
    return cs;
}

TEST_F(StatsFill, PassesWideningsAndShares)
{
    for (const FillCase &c : fill_cases()) {
        std::string d = tf_folder("case");
        dir = d;
        sibs(c.sibs);
        open(quote(c.open));
        int total = fill();
        EXPECT_EQ(c.total, total) << c.what;
        EXPECT_EQ(c.filtered_n, run.filtered_n) << c.what;
        EXPECT_EQ(c.n, run.n) << c.what;
        EXPECT_EQ(c.chosen, run.chosen) << c.what;
        EXPECT_EQ(c.fallback, run.fallback) << c.what;
        EXPECT_EQ(c.picks, picks()) << c.what;
        for (const StatsPick &p : run.picks) {
            // every pick is ticked on screen and in the model
            int ticks = 0;
            // Options start at column 2, behind the label. Model and control are tested together,
            // since a tick set in only one of them would be lost or invisible.
            for (int col = 2; col < g_cols; col++)
                if (vf_cell(p.block + 1, col)->status == 1 && vf_check(p.block + 1, col)) ticks++;
            EXPECT_GE(ticks, 1) << c.what;
        }
        char want[512];
        // The number of all forms appears twice, once as the base of the count and once for the
        // last pass.
        snprintf(want, sizeof want,
                 "按 %d / %d 张表统计（已选 %d 项做筛选），补填了 %d 处，其中最后一轮按全部 %d 张表兜底 %d 处。\n"
                 "（选项取最多的一项；数字这类是猜的，请核对）",
                 c.filtered_n, c.n, c.chosen, c.total, c.n, c.fallback);
        EXPECT_EQ(want, message()) << c.what;
        EXPECT_EQ("按统计填", vxm_boxes().back().caption);
        EXPECT_EQ(1, g_modified);
        tu_teardown();
        tf_remove(d);
    }
}

TEST_F(StatsFill, AFolderWithOnlyTheOpenFormChangesNothing)
{
    open(quote(Sib()));
    // Cleared after the build, so the zero expected below can only come from the fill.
    g_modified = 0;
    EXPECT_EQ(0, fill());
    ASSERT_EQ(1u, vxm_boxes().size());
    EXPECT_EQ("这个文件夹里没有别的 .vx，没法统计。\n（当前这张表和它放在同一个文件夹才行）", message());
    EXPECT_EQ(VX_MB_OK | VX_MB_ICONINFORMATION, vxm_boxes()[0].flags);
    EXPECT_EQ(0, g_modified);
    // A fill that finds nothing must not add an undo step.
    EXPECT_EQ(1u, g_undo.size());
}

TEST_F(StatsFill, NoFolderPartOrNoTableIsSilent)
{
    sibs(many(2));
    open(quote(Sib()));
    // A bare name has no folder part to search, although there are forms on disk.
    strcpy(filename, "open.vx");
    EXPECT_EQ(0, fill());
    EXPECT_TRUE(vxm_boxes().empty());
    // The second half is the reverse: the path is complete but there is no table to fill.
    model_free();
    snprintf(filename, sizeof filename, "%sopen.vx", dir.c_str());
    EXPECT_EQ(0, fill());
    EXPECT_TRUE(vxm_boxes().empty());
}

// Siblings that are no form files keep the raw rule: the number right after
// the label, else after up to 60 bytes that are no NUL and no digit.
TEST_F(StatsFill, NumbersAfterTheLabelInRawSiblings)
{
    // A number needs two votes and 60 percent: two of three pass, two of four are only 50 percent.
    // In the NUL case two files yield nothing, so one vote is left. Sixty and 59 bytes of filler
    // are both bridged, while 61 are not, which again leaves a single vote.
    const struct {
        const char *what;
        std::vector<std::string> files;
        const char *want; // "" stays empty
    } cases[] = {
        {"two of three", {"年用量:7000", "x 年用量 7000 y", "年用量,8000"}, "7000"},
        {"two of four is below 60 percent", {"年用量:7000", "年用量:7000", "年用量:8000", "none"}, ""},
        {"one is not enough", {"年用量:7000", "年用量:8000"}, ""},
        {"look-ahead over other bytes", {"年用量\x01\x02(件) 7000", "年用量=7000", "年用量:7000"}, "7000"},
        {"a NUL stops the look-ahead", {"年用量\x05\0\0\0 7000"s, "年用量\x05\0\0\0 7000"s, "年用量:7000"}, ""},
        {"within sixty bytes",
         {"年用量" + std::string(60, 'a') + "7000", "年用量" + std::string(59, 'a') + "7000", "x"},
         "7000"},
        {"beyond sixty bytes",
         {"年用量" + std::string(61, 'a') + "7000", "年用量" + std::string(61, 'a') + "7000", "年用量:7000"},
         ""},
    };
    for (const auto &c : cases) {
        std::string d = tf_folder("raw");
        dir = d;
        for (size_t k = 0; k < c.files.size(); k++) tf_write(d + "r" + std::to_string(k) + ".vx", c.files[k]);
        open({{"S:年用量", "E:"}});
        fill();
        // The number has to reach both the model and the control on screen, so the two are
        // compared separately.
        EXPECT_STREQ(c.want, vf_cell(1, 2)->text) << c.what;
        EXPECT_EQ(c.want, vf_ctrl_text(vf_cell(1, 2)->number)) << c.what;
        EXPECT_EQ(*c.want ? 1 : 0, run.total) << c.what;
        tu_teardown();
        tf_remove(d);
    }
}

TEST_F(StatsFill, NumbersOfStoredFormsComeFromTheirEntries)
{
    std::vector<Sib> list = many(3);
    list[0].qty = "7000";
    list[1].qty = "7000";
    list[2].qty = "8000";
    sibs(list);
    open(quote(Sib()));
    // 7000 has two of three votes, about 67 percent. The place that was filled is recorded in
    // entries by row and column.
    fill();
    EXPECT_STREQ("7000", vf_cell(4, 2)->text);
    ASSERT_EQ(1u, run.entries.size());
    EXPECT_EQ(4, run.entries[0].row);
    EXPECT_EQ(2, run.entries[0].col);
}

TEST_F(StatsFill, AnEntryThatHasTextIsNeverOverwritten)
{
    std::vector<Sib> list = many(3);
    for (Sib &s : list) s.qty = "7000";
    sibs(list);
    Sib mine;
    mine.qty = "5";
    open(quote(mine));
    fill();
    EXPECT_STREQ("5", vf_cell(4, 2)->text);
    EXPECT_TRUE(run.entries.empty());
    // typed on screen, not yet in the model
    tu_teardown();
    open(quote(Sib()));
    // Sets only the control, so the model still holds an empty text. The fill has to look at the
    // screen as well, or it would overwrite what was just typed.
    vxs_set_text(panniu[vf_cell(4, 2)->number], "6");
    fill();
    EXPECT_EQ("6", vf_ctrl_text(vf_cell(4, 2)->number));
    EXPECT_TRUE(run.entries.empty());
}

TEST_F(StatsFill, AFormWithoutOptionsStillGetsItsNumbers)
{
    std::vector<Sib> list = many(3);
    for (Sib &s : list) s.qty = "7000";
    sibs(list);
    // The explicit length of 24 keeps the NUL bytes, at the first of which the literal would
    // otherwise end.
    tf_write(dir + "broken.vx", std::string("\x13\0\0\0vextovx:40861725384\x01", 24)); // unreadable form: nothing
    open({{"S:年用量", "E:"}});
    fill();
    EXPECT_STREQ("7000", vf_cell(1, 2)->text);
    // With no option chosen nothing is filtered, so the unreadable file is counted here too. Even
    // measured against four files, three equal numbers are 75 percent.
    EXPECT_EQ(4, run.filtered_n);
    EXPECT_EQ(4, run.n);
}

TEST_F(StatsFill, UnreadableEmptyAndOversizedSiblingsCountOnlyInN)
{
    std::vector<Sib> list = many(2);
    list[0].cust = 1;
    sibs(list);
    tf_write(dir + "empty.vx", "");
    {
        FILE *f = vxs_fopen((dir + "huge.vx").c_str(), "wb");
        ASSERT_TRUE(f);
        std::string chunk(1 << 20, 'a');
        // Plants a ticked 北汽. Were this file read, it would tie one to one with 比亚迪 and win as the
        // lower option, and the pick would change to 0:0:2.
        chunk.replace(0, 6, "●北汽");
        // Twenty chunks of 1 MiB are exactly 20971520 bytes; the single byte written next takes
        // the file past the limit.
        for (int k = 0; k < 20; k++) fwrite(chunk.data(), 1, chunk.size(), f);
        fwrite("x", 1, 1, f); // one byte over the cap
        fclose(f);
    }
    open(quote(Sib()));
    fill();
    // The empty and the oversized file count as found forms but are left out of the set that the
    // shares are taken from.
    EXPECT_EQ(4, run.n);
    EXPECT_EQ(2, run.filtered_n);
    EXPECT_EQ("0:1:2 ", picks());
}

TEST_F(StatsFill, TheWholeFillIsOneUndoStep)
{
    std::vector<Sib> list = many(3);
    for (Sib &s : list) {
        s.cust = 1;
        s.size = 0;
        s.ifaces = 5;
        s.qty = "7000";
    }
    sibs(list);
    open(quote(Sib()));
    ASSERT_EQ(1u, g_undo.size());
    int total = fill();
    // One customer, one size, two interfaces (bits 0 and 2) and one number make five.
    EXPECT_EQ(5, total);
    // However many places are filled, the history grows by one state, so the single undo below has
    // to clear all of them.
    EXPECT_EQ(2u, g_undo.size());
    undo_do(g_hwndMain);
    for (int r = 1; r <= 3; r++)
        for (int c = 2; c < g_cols; c++)
            if (vf_cell(r, c)->used) {
                EXPECT_EQ(0, vf_cell(r, c)->status) << r << "," << c;
                EXPECT_EQ(0, vf_check(r, c)) << r << "," << c;
            }
    EXPECT_EQ("", vf_ctrl_text(vf_cell(4, 2)->number));
}

TEST_F(StatsFill, ReadingStoredSiblingsLeavesTheOpenFormUntouched)
{
    std::vector<Sib> list = many(3);
    for (Sib &s : list) s.qty = "7000";
    sibs(list);
    open(quote(Sib()));
    // Pointers are kept, not contents: a form rebuilt with the same text at another address would
    // fail the comparison. The counters must not move either, or ids and groups given out later
    // would differ.
    win ***table = g_table;
    win **cells = pwd;
    vx_hwnd *ctls = panniu;
    char *font = initial.font_name;
    int rows = g_rows, cols = g_cols, id_q = initial.id_q, grp = s_grpNext;
    fill();
    EXPECT_EQ(table, g_table);
    EXPECT_EQ(cells, pwd);
    EXPECT_EQ(ctls, panniu);
    EXPECT_EQ(font, initial.font_name);
    EXPECT_EQ(rows, g_rows);
    EXPECT_EQ(cols, g_cols);
    EXPECT_EQ(id_q, initial.id_q);
    EXPECT_EQ(grp, s_grpNext);
    // Reads through the restored table, which shows that the cells are still there and not just
    // their addresses.
    EXPECT_STREQ("客户", vf_cell(1, 1)->text);
}

} // namespace
