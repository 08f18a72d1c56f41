// Pasted text made fit for a cell's edit control.
#include <gtest/gtest.h>
#include "doc/paste.h"

namespace {

TEST(PasteClean, LineBreaksAndTabs)
{
    struct Case {
        const char *in;
        int multi;
        const char *out;
    } cases[] = {
        {"a\tb", 1, "a b"},
        {"a\nb", 1, "a\r\nb"},
        {"a\rb", 1, "a\r\nb"},
        {"a\r\nb", 1, "a\r\nb"},
        {"a\n\nb", 1, "a\r\n\r\nb"},
        {"a\r\nb\tc", 0, "a  b c"},
        {"客户\n北汽", 0, "客户 北汽"},
        {"", 1, ""},
    };
    for (const Case &c : cases) EXPECT_EQ(paste_clean(c.in, c.multi), c.out) << c.in;
}

TEST(PasteClean, ClipboardTextChoice)
{
    std::string out;
    std::u16string uni = u"客户\t北汽";
    ASSERT_EQ(paste_prepare(&uni, "ansi", 0, &out), 1);
    EXPECT_EQ(out, "客户 北汽");
    // Unicode text too long for 1024 bytes: the ANSI text, cut at 1023 bytes
    std::u16string big(600, u'汉');
    std::string ansi;
    for (int k = 0; k < 600; k++) ansi += "汉";
    ASSERT_EQ(paste_prepare(&big, ansi.c_str(), 1, &out), 1);
    EXPECT_EQ(out.size(), 1022u); // never half a character
    // a character outside GBK: the ANSI text
    std::u16string emoji = u"\U0001F600";
    ASSERT_EQ(paste_prepare(&emoji, "x\ny", 1, &out), 1);
    EXPECT_EQ(out, "x\r\ny");
    // exactly 1023 bytes of Unicode text still fit
    std::u16string edge(1023, u'a');
    ASSERT_EQ(paste_prepare(&edge, nullptr, 0, &out), 1);
    EXPECT_EQ(out.size(), 1023u);
    // nothing offered or nothing in it
    std::u16string empty;
    EXPECT_EQ(paste_prepare(nullptr, nullptr, 1, &out), 0);
    EXPECT_EQ(paste_prepare(&empty, nullptr, 1, &out), 0);
    EXPECT_EQ(paste_prepare(nullptr, "", 1, &out), 0);
}

TEST(PasteClean, AnsiUtf8IsRepaired)
{
    std::string out;
    // "客户" as UTF-8 bytes, as a program writing UTF-8 into CF_TEXT leaves it
    ASSERT_EQ(paste_prepare(nullptr, "\xe5\xae\xa2\xe6\x88\xb7", 0, &out), 1);
    EXPECT_EQ(out, "客户");
}

} // namespace
