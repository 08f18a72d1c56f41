// The template finder: words of raw bytes, weights, direct mentions of a
// file's name, the dated names, the copy and both orders of choice.
#include <gtest/gtest.h>
#include <cstring>
#include "home/finder.h"
#include "mem/seam_mem.h"
#include "tmpfolder.h"

namespace {

// The finder is tested step by step: words are cut from raw bytes, weighed and looked up in a
// sentence, file names are matched directly, and the candidates' numbers decide the choice. Copies
// under dated names are made in temporary folders with the clock set by hand. Texts are GBK, so a
// hanzi counts two bytes in all lengths. Near the end the scoring is compared with a plain version
// of itself on pseudo-random bytes. This helper starts with an empty list because find_words
// appends to the one it gets.
std::vector<std::string> words_of(const std::string &bytes)
{
    std::vector<std::string> w;
    find_words(bytes.data(), bytes.size(), &w);
    return w;
}

std::string rep(const char *s, int n)
{
    std::string r;
    for (int k = 0; k < n; k++) r += s;
    return r;
}

TEST(FindWords, RunsCapsAndOddBytes)
{
    const std::string twelve = rep("客户", 6); // 24 bytes: the longest word
    // A word is a run of two-byte characters with leads from 0xB0 up, at least two of them (4
    // bytes) and at most 24 bytes. Whatever does not fit is skipped by one byte, which can shift
    // the pairing of what follows.
    struct C {
        const char *what;
        // The symbol case is A1 F1 B1 B1 C6 FB: A1 is skipped, F1 B1 and B1 C6 pair up and FB is
        // left without a partner. The full-width comma A3 AC does no such harm, as AC lies below
        // 0xB0 and is skipped too.
        std::string in;
        std::vector<std::string> out;
    } cases[] = {
        {"two hanzi", "客户", {"客户"}},
        {"one hanzi is no word", "客", {}},
        {"ascii splits", "ab客户cd北汽e", {"客户", "北汽"}},
        {"repeats once, first order", "北汽 客户 北汽 客户", {"北汽", "客户"}},
        {"full-width comma splits (lead below 0xB0)", "客户，北汽", {"客户", "北汽"}},
        {"lone lead at the end", "客户\xB0", {"客户"}},
        {"lead with a bad trail", "客户\xB0\x7F北汽", {"客户", "北汽"}},
        {"24-byte cap", twelve, {twelve}},
        // the run stops at 24 bytes and the next starts one byte into the
        // 13th character: its trail 0xD0 pairs with the next lead
        {"one-byte step after the cap", twelve + "中文字", {twelve, "\xD0\xCE\xC4\xD7"}},
        {"13 characters: the rest is too short", twelve + "中", {twelve}},
        // a symbol below 0xB0 is skipped by one byte: its trail starts a run
        {"one-byte step after a symbol", "\xA1\xF1北汽", {"\xF1\xB1\xB1\xC6"}},
        {"empty", "", {}},
    };
    for (const C &c : cases) EXPECT_EQ(words_of(c.in), c.out) << c.what;
}

TEST(FindWords, AppendsOnlyWordsNotYetListed)
{
    std::vector<std::string> w = {"客户"};
    std::string b = "客户北汽 客户 报价";
    // The result counts the words added by this call, not the length of the list; 客户 was listed
    // already.
    EXPECT_EQ(find_words(b.data(), b.size(), &w), 2);
    EXPECT_EQ(w, (std::vector<std::string>{"客户", "客户北汽", "报价"}));
}

TEST(FindWords, WeightsAndStopWords)
{
    // The weight goes by bytes, not characters: 4 to 7 bytes give 1, 8 and 9 give 2, and from 12
    // up it stays at 3. An ASCII letter adds one byte, so 年用量x has 7 and remains at 1.
    struct C {
        std::string w;
        int weight;
    } cases[] = {
        {"客户", 1},      {"报价单", 1},       {"年用量x", 1},        {"报价编号", 2},
        {"报价编号x", 2}, {"客户名称北汽", 3}, {"客户名称北汽报", 3}, {rep("客", 12), 3},
    };
    for (const C &c : cases) EXPECT_EQ(word_weight(c.w), c.weight) << c.w;
    // A stop word must match as a whole: 其他的 merely begins with one and still counts.
    for (const char *s : {"其他", "其它", "暂无", "待定", "以上", "以下", "新行"}) EXPECT_TRUE(word_is_stop(s)) << s;
    for (const char *s : {"客户", "其他的", "以"}) EXPECT_FALSE(word_is_stop(s)) << s;
}

TEST(DirectLen, EveryRule)
{
    // L is the length of the name without its extension and one closing 表. If the sentence, less
    // its lead-ins, starts with exactly that name and L is at least 4, the result is 100 + L; with
    // one differing byte and L above 5 it is L alone; otherwise it is 0. An exact mention thus
    // outranks a near one of ordinary length.
    struct C {
        const char *sentence, *name;
        // 报价单B客户 against 报价单A differs in the last of 7 bytes and gives 7. qxyze1 against quote1
        // differs at u, o and t, which is two too many.
        int want;
    } cases[] = {
        {"打开报价单", "报价单表.vx", 106}, // "表" and ".vx" cut: L = 6
        {"打开报价单", "报价单.vx", 106},
        {"报价单 客户北汽", "报价单.VX", 106}, // extension without case
        {"请帮我打开报价单", "报价单.vx", 106}, // lead-ins again from the first
        {"先再新建报价单", "报价单.vx", 106},
        {"帮我 打开 报价单", "报价单.vx", 0}, // spaces go only after the lead-ins
        {"  报价单", "报价单.vx", 106},
        {"报价单", "报价.vx", 104}, // 4 bytes: an exact start
        {"报加单", "报价.vx", 0}, // 4 bytes with a difference
        {"报价单B客户", "报价单A.vx", 7}, // more than 5 bytes: one difference
        {"QUOTE2 x", "quote1.vx", 6}, // ASCII folded
        {"qxyze1", "quote1.vx", 0}, // three differences
        {"报价", "报价单据.vx", 0}, // sentence shorter than the name
        {"data x", "data.csv", 104},
        {"x", "x.csv", 0},
        {"abcd", "abc.vx", 0}, // L = 3
        {"表", "表.vx", 0}, // "表" kept when it is all that is left
        {"报价单", "", 0},
        {"", "报价单.vx", 0},
        {"报价单表", "报价单表表.vx", 108}, // only one "表" is cut
    };
    for (const C &c : cases) EXPECT_EQ(direct_len(c.sentence, c.name), c.want) << c.sentence << " / " << c.name;
}

TEST(FinderPaths, FolderOfFileAndPrefix)
{
    char buf[260];
    // The folder keeps its closing separator, so a file name can be appended directly.
    EXPECT_TRUE(folder_of_file("C:\\forms\\a.vx", buf, sizeof buf));
    EXPECT_STREQ(buf, "C:\\forms\\");
    EXPECT_TRUE(folder_of_file("/tmp/x/a.vx", buf, sizeof buf));
    EXPECT_STREQ(buf, "/tmp/x/");
    // A bare file name has no folder: the call fails and leaves the buffer as an empty string.
    EXPECT_FALSE(folder_of_file("a.vx", buf, sizeof buf));
    EXPECT_STREQ(buf, "");
    // a trail byte 0x5C is no separator
    EXPECT_TRUE(folder_of_file("C:\\表\\a.vx", buf, sizeof buf));
    EXPECT_STREQ(buf, "C:\\表\\");
    // The folder needs 9 bytes and the closing zero; too small a buffer is refused and not filled
    // with a cut path.
    EXPECT_FALSE(folder_of_file("C:\\forms\\a.vx", buf, 5));
    // A separator is added only where none is there, and a slash counts as one.
    EXPECT_EQ(find_prefix("C:\\forms"), "C:\\forms\\");
    EXPECT_EQ(find_prefix("C:\\forms\\"), "C:\\forms\\");
    EXPECT_EQ(find_prefix("/tmp/"), "/tmp/");
}

TEST(StampName, DatedNamesAndCollisions)
{
    TmpFolder d("stamp");
    // With the clock standing still each call meets the same second, which forces the collisions.
    // The name uses the first six numbers.
    vxm_set_time(VxTime{2026, 3, 5, 14, 7, 9, 4});
    char buf[260];
    ASSERT_TRUE(stamp_name(d.path.c_str(), buf, sizeof buf));
    EXPECT_EQ(std::string(buf), d / "2026_03_05_14_07_09.vx");
    put_file(buf, "x");
    // The name is taken now, and the first suffix tried is _2, not _1.
    ASSERT_TRUE(stamp_name(d.path.c_str(), buf, sizeof buf));
    EXPECT_EQ(std::string(buf), d / "2026_03_05_14_07_09_2.vx");
    // Everything up to _98 is filled, so _99 is the last name left; after it the search gives up.
    for (int k = 2; k <= 98; k++) put_file(d / ("2026_03_05_14_07_09_" + std::to_string(k) + ".vx"), "x");
    ASSERT_TRUE(stamp_name(d.path.c_str(), buf, sizeof buf));
    EXPECT_EQ(std::string(buf), d / "2026_03_05_14_07_09_99.vx");
    put_file(buf, "x");
    EXPECT_FALSE(stamp_name(d.path.c_str(), buf, sizeof buf));
    EXPECT_STREQ(buf, "");
    // every name of this second taken: refused, nothing overwritten
    put_file(d / "t.vx", "template");
    // Running out of names has its own result, apart from COPY_FAILED, which a missing source
    // gives.
    EXPECT_EQ(find_make_copy((d / "t.vx").c_str(), d.path.c_str(), buf, sizeof buf), COPY_NO_NAME);
    EXPECT_EQ(get_file(d / "2026_03_05_14_07_09.vx"), "x");
    vxm_set_time(VxTime{0, 0, 0, 0, 0, 0, 0});
}

TEST(CopyShared, CompleteCopiesNeverOverwrite)
{
    TmpFolder d("copy");
    std::string big(200000, '\0');
    // The k / 300 part is needed: k * 7 alone repeats every 256 bytes, so all 64 KiB chunks would
    // look alike and a swapped or doubled one would go unnoticed.
    for (size_t k = 0; k < big.size(); k++) big[k] = (char)(k * 7 + k / 300);
    put_file(d / "t.vx", big);
    EXPECT_TRUE(copy_shared((d / "t.vx").c_str(), (d / "n.vx").c_str()));
    EXPECT_EQ(get_file(d / "n.vx"), big); // more than three 64 KiB chunks
    put_file(d / "old.vx", "the user's form");
    // An existing target makes the copy fail and keeps its contents.
    EXPECT_FALSE(copy_shared((d / "t.vx").c_str(), (d / "old.vx").c_str()));
    EXPECT_EQ(get_file(d / "old.vx"), "the user's form");
    EXPECT_FALSE(copy_shared((d / "missing.vx").c_str(), (d / "m.vx").c_str()));
    // A source that cannot be read must not leave an empty target behind.
    EXPECT_FALSE(file_exists(d / "m.vx"));
    EXPECT_FALSE(copy_shared((d / "t.vx").c_str(), (d / "no_dir/x.vx").c_str()));

    // a name that appeared meanwhile is skipped for the next free one
    vxm_set_time(VxTime{2026, 1, 2, 3, 4, 5, 5});
    char buf[260];
    put_file(d / "2026_01_02_03_04_05.vx", "first start");
    EXPECT_EQ(find_make_copy((d / "t.vx").c_str(), d.path.c_str(), buf, sizeof buf), COPY_OK);
    EXPECT_EQ(std::string(buf), d / "2026_01_02_03_04_05_2.vx");
    EXPECT_EQ(get_file(d / "2026_01_02_03_04_05.vx"), "first start");
    EXPECT_EQ(find_make_copy((d / "missing.vx").c_str(), d.path.c_str(), buf, sizeof buf), COPY_FAILED);
    vxm_set_time(VxTime{0, 0, 0, 0, 0, 0, 0});
}

TEST(ScoreOne, WordsScoresAndTheWordsText)
{
    TmpFolder d("score");
    // The 0x01 bytes keep the words apart; without them neighbours would join into longer runs.
    put_file(d / "a.vx", "\x01客户\x01北汽\x01其他\x01客户名称北汽\x01年用量\x01不在句子里\x01");
    FindCand c;
    // A file's word counts when it occurs anywhere in the sentence, even inside a longer word: 客户
    // is found within 客户名称北汽. 其他 is in both texts too but is a stop word.
    score_one(d.path.c_str(), "a.vx", "客户名称北汽 其他 年用量70K", &c);
    EXPECT_EQ(c.path, d / "a.vx");
    EXPECT_EQ(c.name, "a.vx");
    EXPECT_EQ(c.hits, 4); // 客户, 北汽, 客户名称北汽, 年用量; never 其他
    EXPECT_EQ(c.score, 1 + 1 + 3 + 1);
    EXPECT_EQ(c.words, "客户、北汽、客户名称北汽、年用量");

    // the words text grows only while it is at most 199 bytes
    std::string file, sentence;
    // The trail byte rises with k, which gives 60 different words of 4 bytes each, all present in
    // the sentence.
    for (int k = 0; k < 60; k++) {
        char w[8];
        w[0] = (char)0xB0;
        w[1] = (char)(0xA1 + k);
        w[2] = (char)0xB1;
        w[3] = (char)(0xA1 + k);
        w[4] = 0;
        file += std::string("\x01") + w;
        sentence += std::string(w) + " ";
    }
    put_file(d / "b.vx", file);
    score_one(d.path.c_str(), "b.vx", sentence.c_str(), &c);
    // The limit applies to the words text alone; hits beyond it are still counted.
    EXPECT_EQ(c.hits, 60);
    EXPECT_GT(c.words.size(), 199u);
    // With a 2-byte 、 between them, n words take 6n - 2 bytes. 33 words make 196, which still lets
    // one more in, and 34 make 202, where it stops.
    EXPECT_LE(c.words.size(), 199u + 2 + 4);
    std::string before = c.words.substr(0, c.words.rfind("、"));
    EXPECT_LE(before.size(), 199u);

    put_file(d / "empty.vx", "");
    // c still holds the results for b.vx, so the zeros show that each call resets what it is
    // given.
    score_one(d.path.c_str(), "empty.vx", sentence.c_str(), &c);
    EXPECT_EQ(c.score, 0);
    EXPECT_EQ(c.hits, 0);
    EXPECT_EQ(c.words, "");
    score_one(d.path.c_str(), "missing.vx", sentence.c_str(), &c);
    EXPECT_EQ(c.hits, 0);
}

// The name also serves as path, as no such file has to exist: the choice works on these fields.
FindCand cand(const char *name, int score, int hits, int64_t mtime, int direct = 0)
{
    FindCand c;
    c.name = name;
    c.path = name;
    c.score = score;
    c.hits = hits;
    c.mtime = mtime;
    c.direct = direct;
    return c;
}

TEST(Choice, MenuOrderAgainstStartScreenOrder)
{
    // menu and home are the expected indexes into the list, -1 for an empty one. Both orders put a
    // direct mention first, whatever the scores, and take the newest file when all scores are
    // zero.
    struct C {
        const char *what;
        std::vector<FindCand> c;
        int menu, home;
    } cases[] = {
        {"none", {}, -1, -1},
        {"all zero: the newest", {cand("a.vx", 0, 0, 5), cand("b.vx", 0, 0, 9), cand("c.vx", 0, 0, 7)}, 1, 1},
        {"plain name over dated copies",
         {cand("2024_03_05_14_07_09.vx", 6, 4, 9), cand("报价单.vx", 6, 4, 1), cand("2024_03_06_10_00_00.vx", 6, 4, 8)},
         0,
         1},
        {"hits before score on the screen", {cand("a.vx", 6, 2, 1), cand("b.vx", 4, 3, 1)}, 0, 1},
        {"score on equal hits", {cand("a.vx", 4, 3, 1), cand("b.vx", 6, 3, 1)}, 1, 1},
        {"ties keep the first", {cand("a.vx", 4, 3, 1), cand("b.vx", 4, 3, 1)}, 0, 0},
        {"direct mention wins at once",
         {cand("a.vx", 9, 9, 9), cand("报价单.vx", 0, 0, 0, 106), cand("报价单表.vx", 0, 0, 0, 106)},
         1,
         1},
        {"the larger direct mention", {cand("quote1.vx", 0, 0, 0, 6), cand("报价单.vx", 0, 0, 0, 106)}, 1, 1},
    };
    for (const C &c : cases) {
        // The menu goes by score first: 6 with two hits beats 4 with three.
        EXPECT_EQ(find_choose_menu(c.c), c.menu) << c.what;
        // The screen goes by hits, then by score, and on a full tie prefers the plainer name,
        // while the menu keeps the first.
        EXPECT_EQ(find_choose_home(c.c), c.home) << c.what;
    }
    // The number fits a count of digits, underscores and hyphens: 8 + 2 + 2 = 12. A lower one
    // means a plainer name.
    EXPECT_EQ(home_plain("报价单_北汽_2026-12-03.vx"), 12);
    EXPECT_EQ(home_plain("报价单.vx"), 0);
    EXPECT_EQ(home_plain("\xB1\x5F.vx"), 0); // a trail byte 0x5F is no "_"
}

TEST(FindScan, ListingOrderTimesAndDirect)
{
    TmpFolder d("scan");
    // The files are made in the reverse of the expected order, so the listing has to sort; the
    // .txt file with a matching word must be left out.
    put_file(d / "b.vx", "\x01客户\x01");
    put_file(d / "A.vx", "\x01北汽\x01");
    put_file(d / "notes.txt", "\x01客户\x01");
    std::vector<FindCand> c;
    find_scan(d.path.c_str(), "打开b 客户北汽", &c);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].name, "A.vx");
    EXPECT_EQ(c[1].name, "b.vx");
    EXPECT_EQ(c[0].hits, 1);
    EXPECT_GT(c[0].mtime, 0);
    EXPECT_EQ(c[1].direct, 0); // "b" is too short to be named
}

} // namespace

namespace {

// the scoring as written: every word listed, then looked up in the sentence
void score_reference(const std::string &data, const char *sentence, int *score, int *hits, std::string *words)
{
    std::vector<std::string> w;
    find_words(data.data(), data.size(), &w);
    *score = *hits = 0;
    words->clear();
    for (const std::string &x : w) {
        if (word_is_stop(x) || !strstr(sentence, x.c_str())) continue;
        *score += word_weight(x);
        (*hits)++;
        if (words->size() <= 199) *words += (words->empty() ? "" : "、") + x;
    }
}

TEST(ScoreOne, SameAsListingEveryWord)
{
    TmpFolder d("same");
    unsigned seed = 7;
    // The seed is fixed, so each run tests the same data. The upper bits are used because the low
    // bits of such a generator repeat after short periods.
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    // few distinct hanzi so words repeat and overlap; odd bytes and symbols between
    const unsigned char leads[] = {0xB1, 0xB1, 0xC6, 0xBF, 0xA1, 0xD6};
    int all_hits = 0;
    for (int round = 0; round < 40; round++) {
        std::string data;
        int n = 50 + (int)(rnd() % 400);
        for (int k = 0; k < n; k++) {
            unsigned r = rnd() % 10;
            if (r < 7) {
                // Six leads, 0xB1 twice among them, and six trails leave few pairs; 0xA1 gives
                // symbols that are no part of a word.
                data += (char)leads[rnd() % 6];
                data += (char)(0xA1 + rnd() % 6);
            } else if (r < 8) {
                data += (char)(rnd() % 128);
            } else {
                // A single high byte shifts the pairing of what follows, so words start at odd
                // offsets too.
                data += (char)(0x80 + rnd() % 128);
            }
        }
        // the sentence: pieces of the data (any byte offset) and other text
        std::string sentence = "其他 ";
        for (int k = 0; k < 6; k++) {
            // Each of the 50 or more steps adds at least one byte, so the modulo is not by zero.
            // The piece may begin in the middle of a character.
            size_t at = rnd() % data.size(), len = 2 + rnd() % 30;
            std::string piece = data.substr(at, len);
            // The sentence is passed as a C string, so a zero byte would end it early and hide the
            // pieces after it.
            for (char &ch : piece)
                if (!ch) ch = ' ';
            sentence += piece;
        }
        put_file(d / "f.vx", data);
        FindCand c;
        score_one(d.path.c_str(), "f.vx", sentence.c_str(), &c);
        int score, hits;
        std::string words;
        score_reference(data, sentence.c_str(), &score, &hits, &words);
        EXPECT_EQ(c.score, score) << round;
        EXPECT_EQ(c.hits, hits) << round;
        EXPECT_EQ(c.words, words) << round;
        all_hits += hits;
    }
    EXPECT_GT(all_hits, 100); // the rounds do find words
}

} // namespace

namespace {

TEST(ReadAll, OneByteToTwentyMebibytes)
{
    TmpFolder d("readall");
    // Both ends of the range are tried: an empty file is refused like a missing one, FIND_READ_MAX
    // bytes are still read, and one more is refused instead of being cut.
    struct C {
        size_t size;
        bool ok;
    } cases[] = {
        {0, false}, {1, true}, {65536, true}, {(size_t)FIND_READ_MAX, true}, {(size_t)FIND_READ_MAX + 1, false}};
    for (const C &c : cases) {
        std::string data(c.size, 'x');
        // The differing last byte shows that the end of the file was really reached.
        if (c.size) data[c.size - 1] = 'y';
        put_file(d / "f.vx", data);
        // The old content must be gone after a refusal too, so no caller goes on with the previous
        // file's bytes.
        std::string got = "stale";
        EXPECT_EQ(read_all((d / "f.vx").c_str(), &got), c.ok) << c.size;
        EXPECT_EQ(got.size(), c.ok ? c.size : 0u) << c.size;
        if (c.ok) {
            EXPECT_EQ(got.back(), 'y');
        }
    }
    std::string got;
    EXPECT_FALSE(read_all((d / "missing.vx").c_str(), &got));
}

} // namespace
