// The GBK module: character boundaries, ASCII bytes outside characters,
// cuts, paths and conversions with stand-ins.
#include <gtest/gtest.h>
#include <cstring>
#include "base/gbk.h"

// 誠 is D5 5C: its trail byte is a backslash; 表 is B1 ED
#define CHENG "\xD5\x5C"

// Lead bytes run from 0x81 to 0xFE. A trail byte may be ASCII such as 0x5C, which is why the
// searches below must step by character.
TEST(Gbk, CharacterBoundaries)
{
    EXPECT_TRUE(gbk_lead(0x81));
    EXPECT_TRUE(gbk_lead(0xFE));
    EXPECT_FALSE(gbk_lead(0x80));
    EXPECT_FALSE(gbk_lead(0xFF));
    EXPECT_TRUE(gbk_trail(0x40));
    EXPECT_TRUE(gbk_trail(0x5C));
    EXPECT_FALSE(gbk_trail(0x7F));
    EXPECT_FALSE(gbk_trail(0xFF));
    // left is the number of bytes still available. A broken or cut pair counts as one byte, so a
    // scan keeps advancing; the length is 0 when nothing is left.
    struct Case {
        const char *s;
        size_t left, len;
    } cases[] = {
        {"a", 1, 1},        {CHENG, 2, 2},      {CHENG, 1, 1}, // the trail is past the end
        {"\xB1\x7F", 2, 1}, {"\xFF\xB1", 2, 1}, {"", 0, 0},
    };
    for (const Case &c : cases) EXPECT_EQ(gbk_char_len(c.s, c.left), c.len) << c.s;
}

TEST(Gbk, AsciiBytesInsideCharactersAreNoSeparators)
{
    // The bytes are a, |, D5, 5C, |, b, so the bars sit at offsets 1 and 4.
    const char *s = "a|" CHENG "|b";
    EXPECT_EQ(gbk_find_byte(s, '|'), s + 1);
    EXPECT_EQ(gbk_rfind_byte(s, '|'), s + 4);
    EXPECT_EQ(gbk_find_byte(CHENG, '\\'), nullptr);
    // The last 5C byte is at offset 3, inside the character; the real separator is at offset 1.
    const char *p = "x\\" CHENG;
    EXPECT_EQ(gbk_rfind_byte(p, '\\'), p + 1);
}

TEST(Gbk, CutsEndOnACharacterBoundary)
{
    // Four bytes: a, B1, ED, b. The literal is split because b would extend the hex escape.
    const char *s = "a\xB1\xED"
                    "b"; // a表b
    // A limit of 2 would keep B1 without ED, so the cut falls back to 1; a limit of 9 stops at the
    // text's own 4 bytes.
    struct Case {
        size_t max, len;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {9, 4}};
    for (const Case &c : cases) EXPECT_EQ(gbk_cut_len(s, 4, c.max), c.len) << c.max;
    // Three bytes leave room for two plus the terminator. The second would be half a character, so
    // only "a" is copied, and the returned count leaves out the terminator.
    char buf[3];
    EXPECT_EQ(gbk_copy(buf, sizeof buf, s), 1u);
    EXPECT_STREQ(buf, "a");
    char big[8];
    EXPECT_EQ(gbk_copy(big, sizeof big, s), 4u);
    EXPECT_STREQ(big, s);
    // big still holds the previous text, so this also shows that a null source empties the buffer.
    EXPECT_EQ(gbk_copy(big, sizeof big, nullptr), 0u);
    EXPECT_STREQ(big, "");
}

TEST(Gbk, FolderAndNameOfAPath)
{
    // The folder keeps its final separator, so folder plus name gives the path back. A name ending
    // in byte 5C has no folder part.
    struct Case {
        const char *path, *folder, *name;
    } cases[] = {
        {"C:\\pics\\" CHENG ".bmp", "C:\\pics\\", CHENG ".bmp"},
        {"C:\\" CHENG "\\a.bmp", "C:\\" CHENG "\\", "a.bmp"},
        {CHENG, "", CHENG},
        {"d/e.vx", "d/", "e.vx"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(gbk_folder(c.path), c.folder) << c.path;
        EXPECT_STREQ(gbk_base_name(c.path), c.name) << c.path;
    }
}

TEST(Gbk, AbsolutePaths)
{
    for (const char *p : {"C:\\a.vx", "z:/b", "\\\\srv\\share\\c.vx"}) EXPECT_TRUE(gbk_path_is_absolute(p)) << p;
    // "C:a.vx" depends on the drive's current folder and "\a.vx" on the current drive, so neither
    // counts as absolute.
    for (const char *p : {"a.vx", "C:a.vx", "\\a.vx", "", "..\\a"}) EXPECT_FALSE(gbk_path_is_absolute(p)) << p;
    EXPECT_FALSE(gbk_path_is_absolute(nullptr));
}

TEST(Gbk, ConversionsKeepEverythingButTheBadPiece)
{
    EXPECT_EQ(gbk_to_wide("\xB1\xB1\xC6\xFB\xFF"), u"北汽\uFFFD");
    EXPECT_EQ(gbk_to_wide(std::string(CHENG)), u"誠");
    EXPECT_EQ(wide_to_gbk(u"客\U0001F600户"), "\xBF\xCD?\xBB\xA7");
    // B1 ED becomes the three bytes E8 A1 A8, and the stray FF becomes U+FFFD, written EF BF BD.
    EXPECT_EQ(gbk_to_utf8("\xB1\xED\xFF"), "\xE8\xA1\xA8\xEF\xBF\xBD");
    EXPECT_EQ(gbk_to_utf8(nullptr), "");
}
