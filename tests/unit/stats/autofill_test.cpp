// Number and date auto-fill: the helpers and both fills on small forms.
#include <gtest/gtest.h>
#include <cstring>
#include "mem/seam_mem.h"
#include "stats/autofill.h"
#include "voice/voice_fill.h"
#include "stats/autofill_cases.h"
#include "voice/vform.h"

namespace {

// The clock stands half a minute before midnight and its last field stays 0 for every date, so a
// case that depends on the weekday cannot use this helper.
void today(int y, int m, int d) { vxm_set_time(VxTime{y, m, d, 23, 59, 30, 0}); }

void say(const char *gbk)
{
    // The copy stops one byte short of the buffer, because strncpy writes no terminator when the
    // sentence fills the space; the next line supplies it. A shorter sentence is padded with
    // zeros, so nothing of the previous one remains.
    strncpy(g_voiceText, gbk, sizeof g_voiceText - 1);
    g_voiceText[sizeof g_voiceText - 1] = 0;
}

TEST(AutoFillHelpers, LabelsConnectorsAndResolutions)
{
    // A null rest means that the label must not be found. Otherwise rest is what follows it, with
    // leading spaces and connectors still in place.
    struct L {
        const char *s, *label;
        const char *rest;
    } labels[] = {
        {"报价数量 500", "报价数量(个)", " 500"}, // shortened at "("
        {"分辨率是1920", "分辨率", "是1920"},
        {"报价 500", "报价数量(个)", nullptr}, // shortened label not said
        {"温度 5", "温度", " 5"},
        {"型号 X1", "型号", " X1"},
        {"abc", "a(b", nullptr}, // shortened to fewer than 2 bytes
        {"客户北汽", "客户 名称", "北汽"}, // shortened at the space
        {"任意", "", nullptr},
    };
    for (const L &l : labels) {
        const char *after = nullptr;
        int ok = af_after_label(l.s, l.label, &after);
        EXPECT_EQ(ok, l.rest != nullptr) << l.label;
        if (ok && l.rest) {
            EXPECT_STREQ(after, l.rest);
        }
    }
    // Half-width and full-width marks, spaces and the linking words are skipped in any mix, and
    // the pointer itself moves to the first other character.
    const char *p = " :=：是为等于12";
    af_skip_conn(&p);
    EXPECT_STREQ(p, "12");
    p = "是 否";
    af_skip_conn(&p);
    EXPECT_STREQ(p, "否");
    // The second part takes three digits, or four when there are eight: 1280720 splits into 1280
    // and 720, 12345 into 12 and 345. Four digits, nine digits or a letter among them are refused.
    struct R {
        const char *in, *out;
    } res[] = {
        {"19201080", "1920X1080"}, {"1280720", "1280X720"}, {"800600", "800X600"}, {"12345", "12X345"},
        {"1234", nullptr},         {"123456789", nullptr},  {"12a456", nullptr},
    };
    for (const R &r : res) {
        char buf[32] = "";
        EXPECT_EQ(af_split_res(r.in, buf, sizeof buf), r.out != nullptr) << r.in;
        if (r.out) {
            EXPECT_STREQ(buf, r.out);
        }
    }
    // At most four digits are read, so 20245 gives 2024 and leaves the 5. Without a digit the
    // result is -1 and the pointer does not move.
    p = "20245";
    EXPECT_EQ(dnum(&p), 2024);
    EXPECT_STREQ(p, "5");
    p = "x1";
    EXPECT_EQ(dnum(&p), -1);
    EXPECT_STREQ(p, "x1");
}

TEST(AutoFillHelpers, RelativeAndAbsoluteDates)
{
    // The used count is in bytes, two for each Chinese character, and 0 means no date. The dates
    // cross a year's end and both lengths of February: two days before 2023-3-1 is 2023-2-27.
    struct D {
        int y, m, d;
        const char *text;
        int used;
        const char *date;
    } cases[] = {
        {2024, 12, 31, "明天见", 4, "2025-1-1"}, {2024, 3, 1, "昨天", 4, "2024-2-29"},
        {2023, 3, 1, "前天", 4, "2023-2-27"},    {2024, 6, 10, "大后天", 6, "2024-6-13"},
        {2024, 6, 10, "后天", 4, "2024-6-12"},   {2024, 6, 10, "今日", 4, "2024-6-10"},
        {2024, 6, 10, "天气", 0, nullptr},
    };
    for (const D &c : cases) {
        today(c.y, c.m, c.d);
        char buf[32] = "";
        EXPECT_EQ(df_rel(c.text, buf, sizeof buf), c.used) << c.text;
        if (c.date) {
            EXPECT_STREQ(buf, c.date);
        }
    }
    // This year completes the dates said without one. The used count stops at the end of the date,
    // so "2024/12/1 后" uses 9 bytes and leaves the space and the word.
    today(2026, 5, 20);
    struct A {
        const char *text;
        int used;
        const char *date;
    } abs[] = {
        {"24年3月5日", 10, "24-3-5"}, // a two-digit year stays as said
        {"24-3-5", 6, "2024-3-5"},    {"2024/12/1 后", 9, "2024-12-1"},
        {"3月5号", 6, "2026-3-5"}, // the current year
        {"3月5", 4, "2026-3-5"},      {"2月31日", 7, "2026-2-31"}, // no check against the month's length
        {"13月1日", 0, nullptr},      {"3月32日", 0, nullptr},
        {"2024年5日", 0, nullptr}, // 月 missing
        {"24-3", 0, nullptr},         {"3.5", 0, nullptr},
        {"日期", 0, nullptr},
    };
    for (const A &a : abs) {
        char buf[32] = "";
        EXPECT_EQ(df_abs(a.text, buf, sizeof buf), a.used) << a.text;
        if (a.date) {
            EXPECT_STREQ(buf, a.date);
        }
    }
}

TEST(AutoFill, NumbersFromTypedValuesOrAfterTheLabel)
{
    for (const NumberCase &c : kNumberCases) {
        vf_build(c.form);
        say(c.sentence);
        auto_fill_numbers();
        for (size_t r = 0; r < c.texts.size(); r++) {
            win *e = vf_cell(int(r) + 1, 2);
            EXPECT_STREQ(e->text, c.texts[r]) << c.sentence << " row " << r + 1;
            // The control is compared only where the fill wrote something; a blank result and the
            // old value left in place are checked in the cell alone.
            if (c.texts[r][0] && strcmp(c.texts[r], "旧")) {
                EXPECT_EQ(vf_ctrl_text(e->number), c.texts[r]);
            }
        }
    }
}

TEST(AutoFill, DatesIntoDatedTicks)
{
    for (const DateCase &c : kDateCases) {
        vf_build({{"S:日期", "D:", "D:"}});
        // The relative days in the cases count from this date in a leap year, so 明天 is 2024-2-29
        // and 后天 is 2024-3-1. It has to be set before the fill runs.
        today(2024, 2, 28);
        win *d1 = vf_cell(1, 2), *d2 = vf_cell(1, 3);
        say(c.sentence);
        auto_fill_dates(g_hwndMain);
        EXPECT_STREQ(d1->text, c.first) << c.sentence;
        EXPECT_STREQ(d2->text, c.second) << c.sentence;
        EXPECT_EQ(d1->status, c.first[0] ? 1 : 0);
        EXPECT_EQ(vf_check(1, 2), c.first[0] ? 1 : 0);
        // A dated tick has two controls: the tick under the cell's number, and the date box that
        // many places further on as there are cells. Both must follow the cell's text.
        EXPECT_EQ(vf_ctrl_text(d1->number + initial.id_q), c.first);
    }
    vf_build({{"S:客户", "D:"}}); // a row whose label speaks of no date
    say("客户 明天");
    auto_fill_dates(g_hwndMain);
    EXPECT_STREQ(vf_cell(1, 2)->text, "");
}

} // namespace
