// Code page 936 must give the same bytes natively (iconv) and on Windows.
#include <gtest/gtest.h>
#include <cstring>
#include "seam.h"

TEST(CodePage, GbkRoundTripsOnBothPlatforms)
{
    struct Case {
        const char16_t *wide;
        const char *gbk;
    } cases[] = {
        {u"客户", "\xBF\xCD\xBB\xA7"},
        {u"●○■□※★☆◇☉◎", "\xA1\xF1\xA1\xF0\xA1\xF6\xA1\xF5\xA1\xF9\xA1\xEF\xA1\xEE\xA1\xF3\xA8\x91\xA1\xF2"},
        {u"€", "\x80"},
        {u"A1", "A1"},
    };
    for (const Case &c : cases) {
        std::string gbk;
        std::u16string w(c.wide);
        ASSERT_TRUE(vxs_wide_to_mb(VX_CP_GBK, w.data(), w.size(), &gbk));
        EXPECT_EQ(gbk, c.gbk);
        std::u16string back;
        ASSERT_TRUE(vxs_mb_to_wide(VX_CP_GBK, gbk.data(), gbk.size(), &back));
        EXPECT_EQ(back, w);
    }
}

// The right side is raw bytes, so this depends on the compiler's execution character set: in UTF-8
// the two characters would take six bytes instead of four.
TEST(CodePage, LiteralsAreGbk) { EXPECT_STREQ("宋体", "\xCB\xCE\xCC\xE5"); }

TEST(CodePage, WhatTheCodePageLacksCostsOnlyItself)
{
    // In UTF-8 a cut-off character costs one U+FFFD per leftover byte: E5 AE at the end gives two.
    struct ToWide {
        int cp;
        const char *bytes;
        const char16_t *wide;
    } to_wide[] = {
        {VX_CP_GBK, "\xB1\xB1\xC6\xFB\xFF", u"北汽\uFFFD"}, // not a lead byte
        {VX_CP_GBK, "\xFF\xB1\xB1", u"\uFFFD北"},
        {VX_CP_GBK, "\xB1\xB1\xB1", u"北\uFFFD"}, // a lead byte at the end
        {VX_CP_GBK,
         "a\x81\x7F"
         "b",
         u"a\uFFFD\x7F"
         "b"}, // 0x7F is no trail byte
        {VX_CP_UTF8, "a\xC3(", u"a\uFFFD("},
        {VX_CP_UTF8, "\xFF\xFE", u"\uFFFD\uFFFD"},
        {VX_CP_UTF8, "\xE5\xAE\xA2\xE5\xAE", u"客\uFFFD\uFFFD"},
    };
    for (const ToWide &c : to_wide) {
        std::u16string w;
        EXPECT_FALSE(vxs_mb_to_wide(c.cp, c.bytes, strlen(c.bytes), &w)) << c.bytes;
        EXPECT_EQ(w, c.wide) << c.bytes;
    }
    // The literals are split before "A" because A is a hex digit and would otherwise be taken into
    // the escape.
    struct ToBytes {
        int cp;
        const char16_t *wide;
        const char *bytes;
    } to_bytes[] = {
        {VX_CP_GBK, u"客\U0001F600户", "\xBF\xCD?\xBB\xA7"}, // a pair is one character
        {VX_CP_GBK, u"\u00C5A\uAC00", "?A?"}, // no best fit (A for A-ring)
        {VX_CP_GBK,
         u"\xD800"
         "A",
         "?A"}, // a lone surrogate
        {VX_CP_UTF8,
         u"\xDC00"
         "A",
         "\xEF\xBF\xBD"
         "A"},
    };
    for (const ToBytes &c : to_bytes) {
        std::u16string w(c.wide);
        std::string out;
        EXPECT_FALSE(vxs_wide_to_mb(c.cp, w.data(), w.size(), &out)) << c.bytes;
        EXPECT_EQ(out, c.bytes);
    }
}
