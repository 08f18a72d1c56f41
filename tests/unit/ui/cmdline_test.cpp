// The program's command line: plain, quoted and "/auto " paths.
#include <gtest/gtest.h>
#include "ui/cmdline.h"

TEST(StartCmdline, PlainQuotedAndAuto)
{
    struct Case {
        const char *line;
        int ok, autofill;
        const char *path;
    };
    const Case cases[] = {
        {"", 0, 0, ""},
        {"C:\\f\\a.vx", 1, 0, "C:\\f\\a.vx"},
        {"\"C:\\my f\\a.vx\"", 1, 0, "C:\\my f\\a.vx"},
        {"\"C:\\a.vx\" extra", 1, 0, "C:\\a.vx"}, // after the last quote: dropped
        {"\"C:\\a.vx", 1, 0, "C:\\a.vx"}, // no closing quote
        {"/auto C:\\a.vx", 1, 1, "C:\\a.vx"},
        {"/auto  C:\\a.vx", 1, 1, "C:\\a.vx"}, // one more blank is dropped
        {"/auto \"C:\\b c\\\xB1\xA8.vx\"", 1, 1, "C:\\b c\\\xB1\xA8.vx"},
        {"/autoC:\\a.vx", 1, 0, "/autoC:\\a.vx"}, // no blank: part of the name
        {"/auto ", 0, 1, ""},
    };
    for (const Case &c : cases) {
        char path[260];
        int autofill = -1;
        EXPECT_EQ(parse_start_cmdline(c.line, &autofill, path, sizeof path), c.ok) << c.line;
        EXPECT_EQ(autofill, c.autofill) << c.line;
        EXPECT_STREQ(path, c.path) << c.line;
    }
    char small[4];
    EXPECT_EQ(parse_start_cmdline("abcdef", nullptr, small, sizeof small), 1);
    EXPECT_STREQ(small, "abc");
}
