// The side files of a form folder, byte for byte: voice records, category
// dictionary, statistics file with its reader grammar and fingerprints.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>
#include "folder.h"
#include "mem/seam_mem.h"
#include "stats/records.h"

using namespace std::string_literals;

namespace {

// Checks the files kept beside a form against exact text. Each test runs in a folder named after
// itself, with the clock frozen at 2026-03-04 05:06:07, so stamps and file names can be compared
// as literals. Voice lines, dictionary pairs and statistics are written through the calls under
// test and read back whole with tf_read. File names are appended straight to dir, so dir has to
// end in a separator. The statistics tests also tie the saved file to the record files in the same
// folder through their fingerprints.
struct RecordsFiles : ::testing::Test {
    std::string dir;
    void SetUp() override
    {
        vxm_reset();
        dir = tf_folder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        vxm_set_time(VxTime{2026, 3, 4, 5, 6, 7, 3});
    }
    void TearDown() override
    {
        // The clock is shared outside the fixture, so the frozen time is replaced here and does
        // not carry over into the next test.
        vxm_set_time(VxTime{0, 0, 0, 0, 0, 0, 0});
        tf_remove(dir);
    }
    std::string stats_path() const { return dir + "统计数据.txt"; }
};

TEST_F(RecordsFiles, VoiceRecordLinesAreStampedAndShareTheFileOfTheirSecond)
{
    EXPECT_EQ(1, voice_log_append(dir.c_str(), "客户 北汽 尺寸12.8"));
    // The clock has not moved, so this call builds the same file name and has to append to the
    // first line, not replace it.
    EXPECT_EQ(1, voice_log_append(dir.c_str(), "客户 上汽"));
    std::string file = dir + "语音记录_2026-03-04_05-06-07.txt";
    EXPECT_EQ("2026-03-04 05:06:07\t客户 北汽 尺寸12.8\r\n2026-03-04 05:06:07\t客户 上汽\r\n", tf_read(file));

    vxm_set_time(VxTime{2026, 12, 31, 23, 59, 58, 4});
    EXPECT_EQ(1, voice_log_append(dir.c_str(), "项目 DV"));
    EXPECT_EQ("2026-12-31 23:59:58\t项目 DV\r\n", tf_read(dir + "语音记录_2026-12-31_23-59-58.txt"));
}

TEST_F(RecordsFiles, NothingIsWrittenForNoSentenceOrAMissingFolder)
{
    // An empty or null sentence must leave no trace at all: the listing further down would also
    // show a file created without content.
    EXPECT_EQ(0, voice_log_append(dir.c_str(), ""));
    EXPECT_EQ(0, voice_log_append(dir.c_str(), nullptr));
    std::vector<std::string> names;
    vlog_files(dir.c_str(), &names);
    EXPECT_TRUE(names.empty());
    // dir.back() repeats the separator that dir itself ends in, so the missing folder has the same
    // form as a valid prefix.
    std::string gone = dir + "no_such_folder" + dir.back();
    EXPECT_EQ(0, voice_log_append(gone.c_str(), "客户 北汽"));
    EXPECT_EQ(0, lex_write(gone.c_str(), "客户", "北汽"));
}

// CR and LF each turn into one blank, hence the two blanks before the false stamp, while the TAB
// stays. The sentence remains on one line and the only line end is the one the append adds.
TEST_F(RecordsFiles, ALineBreakInsideASentenceNeverForgesASecondRecord)
{
    EXPECT_EQ(1, voice_log_append(dir.c_str(), "客户 北汽\r\n2026-01-01 00:00:00\t客户 假的"));
    EXPECT_EQ("2026-03-04 05:06:07\t客户 北汽  2026-01-01 00:00:00\t客户 假的\r\n",
              tf_read(dir + "语音记录_2026-03-04_05-06-07.txt"));
}

// Appends from several writers at once (as two processes in the same second)
// keep every line whole.
TEST_F(RecordsFiles, ConcurrentAppendsNeverLoseOrInterleaveALine)
{
    // Six writers with 150 lines each make 900 voice lines, which all land in one file because the
    // clock stands still.
    const int writers = 6, lines = 150;
    std::vector<std::thread> ts;
    for (int w = 0; w < writers; w++)
        ts.emplace_back([this, w]() {
            for (int k = 0; k < lines; k++) {
                // The tail length depends on the writer, 40 bytes for writer 0 and 75 for writer
                // 5, so a line that is cut or mixed with another no longer matches its own number.
                std::string s =
                    "客户 北汽 " + std::to_string(w) + " " + std::to_string(k) + std::string(40 + w * 7, 'x');
                voice_log_append(dir.c_str(), s.c_str());
                lex_write(dir.c_str(), ("类" + std::to_string(w)).c_str(), ("值" + std::to_string(k)).c_str());
            }
        });
    for (std::thread &t : ts) t.join();
    std::string text = tf_read(dir + "语音记录_2026-03-04_05-06-07.txt");
    std::vector<int> seen(writers * lines, 0);
    size_t p = 0, count = 0;
    while (p < text.size()) {
        size_t end = text.find("\r\n", p);
        ASSERT_NE(std::string::npos, end);
        std::string line = text.substr(p, end - p);
        const std::string head = "2026-03-04 05:06:07\t客户 北汽 ";
        ASSERT_EQ(head, line.substr(0, head.size())) << line;
        char *rest = nullptr;
        // strtol stops at the blank after the writer number and skips it on the second call, which
        // in turn stops at the first x.
        long w = strtol(line.c_str() + head.size(), &rest, 10);
        long k = strtol(rest, &rest, 10);
        // Has to come before the counter is touched, since a damaged number would index outside
        // seen.
        ASSERT_TRUE(w >= 0 && w < writers && k >= 0 && k < lines) << line;
        ASSERT_EQ(std::string(40 + w * 7, 'x'), line.substr(line.size() - (40 + w * 7))) << line;
        seen[(size_t)(w * lines + k)]++;
        count++;
        p = end + 2;
    }
    // The total catches surplus lines; the counters catch a lost line whose place was taken by a
    // duplicate.
    EXPECT_EQ((size_t)(writers * lines), count);
    for (int n : seen) EXPECT_EQ(1, n);
    std::string dict = tf_read(dir + "类别词典.txt");
    EXPECT_EQ((size_t)(writers * lines), (size_t)std::count(dict.begin(), dict.end(), '\n'));
}

// Equal pairs are not merged, so the file keeps one line per accepted call. A TAB or line break in
// either part would shift the columns or start a new line, so such a pair is refused and adds
// nothing.
TEST_F(RecordsFiles, DictionaryPairsAreAppendedAsCategoryTabValue)
{
    EXPECT_EQ(1, lex_write(dir.c_str(), "客户", "北汽"));
    EXPECT_EQ(1, lex_write(dir.c_str(), "客户", "北汽"));
    EXPECT_EQ(1, lex_write(dir.c_str(), "项目", "量产"));
    EXPECT_EQ(0, lex_write(dir.c_str(), "客户", "北\t汽"));
    EXPECT_EQ(0, lex_write(dir.c_str(), "客\n户", "北汽"));
    EXPECT_EQ("客户\t北汽\r\n客户\t北汽\r\n项目\t量产\r\n", tf_read(dir + "类别词典.txt"));
}

// Of the days 01 to 25 the newest twenty remain, so the last name listed is day 25 - 20 + 1 = 06.
TEST_F(RecordsFiles, RecordFilesAreListedNewestFirstAtMostTwenty)
{
    for (int k = 0; k < 25; k++) {
        char name[64];
        snprintf(name, sizeof name, "语音记录_2026-01-%02d_10-00-00.txt", k + 1);
        tf_write(dir + name, "x\r\n");
    }
    // The first name lacks the full prefix and the second has another extension; neither may enter
    // the list.
    tf_write(dir + "记录_2026-02-01.txt", "x");
    tf_write(dir + "语音记录_2026-02-01.log", "x");
    std::vector<std::string> names;
    vlog_files(dir.c_str(), &names);
    ASSERT_EQ(20u, names.size());
    EXPECT_EQ("语音记录_2026-01-25_10-00-00.txt", names.front());
    EXPECT_EQ("语音记录_2026-01-06_10-00-00.txt", names.back());
}

TEST_F(RecordsFiles, FingerprintIsNameSizeAndFoldedWriteTime)
{
    tf_write(dir + "语音记录_a.txt", "12345");
    uint64_t size = 0, wt = 0;
    ASSERT_TRUE(vxs_file_stat((dir + "语音记录_a.txt").c_str(), &size, &wt));
    char want[96];
    // The 64-bit write time is folded to 32 bits by xor of its halves: 0x0000000100000002 becomes
    // 3.
    snprintf(want, sizeof want, "语音记录_a.txt\t5\t%u", (unsigned)((uint32_t)wt ^ (uint32_t)(wt >> 32)));
    EXPECT_EQ(want, vlog_fp(dir.c_str(), "语音记录_a.txt"));
    // A file that does not exist still gets a fingerprint, with zero for both size and time.
    EXPECT_EQ("语音记录_b.txt\t0\t0", vlog_fp(dir.c_str(), "语音记录_b.txt"));
}

// Lines end in LF alone here, unlike the CR LF of the records. Each D line holds category, value,
// count and the heard figure of its whole group, so 4 stands on both lines of the first group.
TEST_F(RecordsFiles, StatisticsFileIsWrittenByteExact)
{
    std::vector<VGroup> groups(2);
    groups[0].name = "客户";
    groups[0].values = {"北汽", "上汽"};
    groups[0].counts = {3, 1};
    groups[0].heard = 4;
    groups[1].name = "项目";
    groups[1].values = {"量产"};
    groups[1].counts = {2};
    groups[1].heard = 2;
    ASSERT_EQ(1, stats_db_save(dir.c_str(), groups, 7));
    EXPECT_EQ("#vexto 统计数据 v1\n#更新\t2026-03-04 05:06:07\n#行数\t7\n"
              "D\t客户\t北汽\t3\t4\nD\t客户\t上汽\t1\t4\nD\t项目\t量产\t2\t2\n",
              tf_read(stats_path()));

    tf_write(dir + "语音记录_2026-01-01_00-00-00.txt", "ab");
    tf_write(dir + "语音记录_2026-01-02_00-00-00.txt", "abc");
    // Without groups the header and the F lines are still written, one per record file, newest
    // first.
    ASSERT_EQ(1, stats_db_save(dir.c_str(), {}, 0));
    std::string want = "#vexto 统计数据 v1\n#更新\t2026-03-04 05:06:07\n#行数\t0\n";
    want += "F\t" + vlog_fp(dir.c_str(), "语音记录_2026-01-02_00-00-00.txt") + "\n";
    want += "F\t" + vlog_fp(dir.c_str(), "语音记录_2026-01-01_00-00-00.txt") + "\n";
    EXPECT_EQ(want, tf_read(stats_path()));
    std::vector<std::string> left;
    // A finished save may leave no temporary file beside the form.
    vxs_list_dir(dir.c_str(), "*.tmp", &left);
    EXPECT_TRUE(left.empty());
}

TEST_F(RecordsFiles, AStatisticsFileThatCannotBeWrittenLeavesTheOldOne)
{
    std::string gone = dir + "no_such_folder" + dir.back();
    EXPECT_EQ(0, stats_db_save(gone.c_str(), {}, 0));
    EXPECT_FALSE(tf_exists(gone + "统计数据.txt"));
}

// One input for the parser: what names the case in a failure, groups is the expected result in the
// notation of show, and fps is the number of fingerprints expected.
struct ParseCase {
    const char *what;
    std::string text;
    std::string groups; // name=value:count... / heard ; per group
    int fps;
};

// groups as "客户:北汽=3,上汽=1/4;" for a readable comparison
std::string show(const std::vector<VGroup> &gs)
{
    std::string s;
    for (const VGroup &g : gs) {
        s += g.name + ":";
        for (size_t k = 0; k < g.values.size(); k++)
            s += (k ? "," : "") + g.values[k] + "=" + std::to_string(g.counts[k]);
        s += "/" + std::to_string(g.heard) + ";";
    }
    return s;
}

// A bad line is dropped alone and reading goes on with the next. Equal values are not added up,
// and heard is the highest of the group's lines: 2, 9 and 3 give 9. A missing heard reads as 0,
// but a number beyond int drops the line, whichever of the two it is. The row with an embedded NUL
// needs the s suffix, as a plain literal would end there.
TEST(StatsDbGrammar, LinesAreReadByTheirFirstBytesAndTabs)
{
    const ParseCase cases[] = {
        {"written form", "#vexto 统计数据 v1\n#更新\t2026-03-04 05:06:07\n#行数\t7\nF\ta\t1\t2\nD\t客户\t北汽\t3\t4\n",
         "客户:北汽=3/4;", 1},
        {"CR LF and trailing CRs", "F\ta\t1\t2\r\r\nD\t客户\t北汽\t3\t4\r\n", "客户:北汽=3/4;", 1},
        {"one TAB after the name is ignored", "D\t客户\t北汽\nD\t客户\t上汽\t2\t5\n", "客户:上汽=2/5;", 0},
        {"numbers part of one number", "D\t客户\t北汽\t3\n", "客户:北汽=3/0;", 0},
        {"atoi reading", "D\t客户\t北汽\t 12abc\t7x\n", "客户:北汽=12/7;", 0},
        {"equal values kept apart, heard raised", "D\t客户\t北汽\t1\t2\nD\t客户\t北汽\t2\t9\nD\t客户\t上汽\t1\t3\n",
         "客户:北汽=1,北汽=2,上汽=1/9;", 0},
        {"groups in first appearance", "D\t项目\t量产\t1\t1\nD\t客户\t北汽\t1\t1\nD\t项目\t样品\t1\t1\n",
         "项目:量产=1,样品=1/1;客户:北汽=1/1;", 0},
        {"short lines and other lines skipped", "D\t\nX\tfoo\nF\nDD\t客户\t北汽\t1\t1\n#D\t客户\t北汽\t1\t1\n", "", 0},
        {"no TAB at all", "D客户北汽31\nFabc\n", "", 0},
        {"a count too big for an int", "D\t客户\t北汽\t99999999999\t1\nD\t客户\t上汽\t1\t99999999999\n", "", 0},
        {"binary bytes in a name or value",
         "D\t客\x01户\t北汽\t1\t1\nD\t客户\t北\0汽\t1\t1\nD\t客户\t\xFF\xFF\t1\t1\n"s, "", 0},
        {"half a character", "D\t客户\t北\xC6\t1\t1\n", "", 0},
        {"empty name or value", "D\t\t北汽\t1\t1\nD\t客户\t\t1\t1\n", "", 0},
        {"a line of a megabyte", "D\t客户\t" + std::string(1 << 20, 'a') + "\t1\t1\nD\t客户\t北汽\t1\t1\n",
         "客户:北汽=1/1;", 0},
    };
    for (const ParseCase &c : cases) {
        std::vector<VGroup> gs;
        std::vector<std::string> fps;
        stats_db_parse(c.text, &gs, &fps);
        EXPECT_EQ(c.groups, show(gs)) << c.what;
        EXPECT_EQ(c.fps, (int)fps.size()) << c.what;
    }
}

// Saving stores the fingerprints of the records present at that moment, and loading compares them
// with the folder as it is now. A changed or added record therefore makes the statistics stale
// until the next save.
TEST_F(RecordsFiles, LoadIsCurrentExactlyWhileTheRecordsAreUnchanged)
{
    std::vector<VGroup> gs(1);
    gs[0].name = "客户";
    gs[0].values = {"北汽"};
    gs[0].counts = {2};
    gs[0].heard = 2;
    std::vector<VGroup> got;
    int lines = 99;
    EXPECT_EQ(0, stats_db_load(dir.c_str(), &got, &lines)); // no file: outputs untouched
    EXPECT_EQ(99, lines);

    tf_write(dir + "语音记录_2026-01-01_00-00-00.txt", "2026-01-01 00:00:00\t客户 北汽\r\n");
    ASSERT_EQ(1, stats_db_save(dir.c_str(), gs, 1));
    EXPECT_EQ(1, stats_db_load(dir.c_str(), &got, &lines));
    EXPECT_EQ("客户:北汽=2/2;", show(got));
    EXPECT_EQ(0, lines); // the stored line count is informative only

    tf_write(dir + "语音记录_2026-01-02_00-00-00.txt", "2026-01-02 00:00:00\t客户 上汽\r\n");
    EXPECT_EQ(0, stats_db_load(dir.c_str(), &got, &lines));
    // A stale file clears the output, whereas a missing file left it as it was.
    EXPECT_TRUE(got.empty());

    ASSERT_EQ(1, stats_db_save(dir.c_str(), gs, 2));
    EXPECT_EQ(1, stats_db_load(dir.c_str(), &got, &lines));
    // The length differs on purpose: the size alone changes the fingerprint, even if both writes
    // get the same file time.
    tf_write(dir + "语音记录_2026-01-02_00-00-00.txt", "2026-01-02 00:00:00\t客户 上汽 加长\r\n"); // new size
    EXPECT_EQ(0, stats_db_load(dir.c_str(), &got, &lines));
}

// The folder holds no records either, so both fingerprint lists are empty; that match must still
// not count as current. The outputs start filled so that their clearing shows.
TEST_F(RecordsFiles, AStatisticsFileWithoutFingerprintsIsNeverCurrent)
{
    tf_write(stats_path(), "#vexto 统计数据 v1\nD\t客户\t北汽\t2\t2\n");
    std::vector<VGroup> got(3);
    int lines = 5;
    EXPECT_EQ(0, stats_db_load(dir.c_str(), &got, &lines));
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(0, lines);
}

// The separator stays on the result, whichever kind it is, so a file name can be appended
// directly. A bare or empty name gives the current folder.
TEST(FolderPrefix, FolderOfTheFormOrTheCurrentFolder)
{
    EXPECT_EQ("C:\\表\\", folder_prefix_of("C:\\表\\a.vx"));
    EXPECT_EQ("/tmp/x/", folder_prefix_of("/tmp/x/a.vx"));
    EXPECT_EQ(".\\", folder_prefix_of("a.vx"));
    EXPECT_EQ(".\\", folder_prefix_of(""));
}

} // namespace
