// Spotting UTF-8, repairing UTF-8 read as GBK, and the UTF-8 rewrite of a table.
#include <gtest/gtest.h>
#include <cstring>
#include "form_bytes.h"
#include "model/encoding.h"

namespace {

TEST(Utf8Detect, LenientAndStrictCounts)
{
    struct Case {
        const char *bytes;
        int lenient, strict;
    };
    const Case cases[] = {
        {"abc", 0, 0},
        {"\xE5\xAE\xA2", 1, 1}, // 客 in UTF-8
        {"a\xE5\xAE\xA2\xE6\x88\xB7", 2, 2}, // a客户
        {"\xBF\xCD\xBB\xA7", 0, -1}, // 客户 in GBK
        {"\xE5\xAE", 0, -1}, // cut short
        {"\xE5\x41\xA2", 0, -1}, // a bad continuation byte
        {"\xED\xA0\x80", 1, -1}, // an encoded surrogate
        {"\xC0\x80", 1, -1}, // overlong: lenient only
        {"\xF4\x90\x80\x80", 1, -1}, // beyond U+10FFFF
        {"\xF0\x9F\x98\x80", 1, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsUtf8Text((const unsigned char *)c.bytes, strlen(c.bytes)), c.lenient) << c.bytes;
        EXPECT_EQ(utf8_seq_count(c.bytes), c.strict) << c.bytes;
    }
}

TEST(Mojibake, RepairsOnlyUtf8Chinese)
{
    struct Case {
        const char *in, *out;
        int changed;
    };
    const Case cases[] = {
        {"\xE5\xAE\xA2\xE6\x88\xB7"
         "1",
         "\xBF\xCD\xBB\xA7"
         "1",
         1}, // 客户1 UTF-8 -> GBK
        {"\xBF\xCD\xBB\xA7", "\xBF\xCD\xBB\xA7", 0}, // GBK stays
        {"plain", "plain", 0},
        {"caf\xC3\xA9", "caf\xC3\xA9", 0}, // accented Latin stays
        {"\xE5\xAE\xA2\xE6\x88", "\xE5\xAE\xA2\xE6\x88", 0}, // broken sequence stays
    };
    for (const Case &c : cases) {
        char buf[600];
        strcpy(buf, c.in);
        EXPECT_EQ(fix_utf8_mojibake(buf), c.changed) << c.in;
        EXPECT_STREQ(buf, c.out);
    }
    // 200 characters of UTF-8 make 400 GBK bytes: repaired; 300 make 600: too long
    for (int n : {200, 300}) {
        std::string u;
        for (int k = 0; k < n; k++) u += "\xE5\xAE\xA2";
        std::vector<char> buf(u.begin(), u.end());
        buf.push_back(0);
        EXPECT_EQ(fix_utf8_mojibake(buf.data()), n == 200 ? 1 : 0);
        EXPECT_EQ(strlen(buf.data()), n == 200 ? 400u : 900u);
    }
}

TEST(Utf8Bom, RewritesGbkTextOnce)
{
    std::string p = tmp_path("bom.csv");
    write_bytes(p, "\xBF\xCD\xBB\xA7,a\n");
    ASSERT_EQ(CsvConvertToUtf8Bom(p.c_str()), 1);
    EXPECT_EQ(read_bytes(p), "\xEF\xBB\xBF\xE5\xAE\xA2\xE6\x88\xB7,a\n");
    EXPECT_FALSE(file_exists(p + ".tmp"));
    // an empty file is left alone
    write_bytes(p, "");
    EXPECT_EQ(CsvConvertToUtf8Bom(p.c_str()), 0);
    EXPECT_EQ(read_bytes(p), "");
    // bytes that are not GBK leave the file as written
    write_bytes(p, "a\xFF\xFF");
    EXPECT_EQ(CsvConvertToUtf8Bom(p.c_str()), 0);
    EXPECT_EQ(read_bytes(p), "a\xFF\xFF");
    vxs_remove(p.c_str());
    EXPECT_EQ(CsvConvertToUtf8Bom(p.c_str()), 0);
}

} // namespace
