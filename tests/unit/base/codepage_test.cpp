// Code page 936 must give the same bytes natively (iconv) and on Windows.
#include <gtest/gtest.h>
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

TEST(CodePage, LiteralsAreGbk) { EXPECT_STREQ("宋体", "\xCB\xCE\xCC\xE5"); }

TEST(CodePage, RefusesWhatGbkLacks)
{
    std::string out;
    std::u16string emoji = u"\U0001F600";
    EXPECT_FALSE(vxs_wide_to_mb(VX_CP_GBK, emoji.data(), emoji.size(), &out));
    std::u16string w;
    EXPECT_FALSE(vxs_mb_to_wide(VX_CP_UTF8, "\xFF\xFE", 2, &w));
}
