// Number and date auto-fill: the helpers and both fills on small forms.
#include <gtest/gtest.h>
#include <cstring>
#include "mem/seam_mem.h"
#include "stats/autofill.h"
#include "voice/voice_fill.h"
#include "voice/vform.h"

namespace {

void today(int y, int m, int d) { vxm_set_time(VxTime{y, m, d, 23, 59, 30, 0}); }

void say(const char *gbk)
{
    strncpy(g_voiceText, gbk, sizeof g_voiceText - 1);
    g_voiceText[sizeof g_voiceText - 1] = 0;
}

TEST(AutoFillHelpers, LabelsConnectorsAndResolutions)
{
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
    const char *p = " :=：是为等于12";
    af_skip_conn(&p);
    EXPECT_STREQ(p, "12");
    p = "是 否";
    af_skip_conn(&p);
    EXPECT_STREQ(p, "否");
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
    p = "20245";
    EXPECT_EQ(dnum(&p), 2024);
    EXPECT_STREQ(p, "5");
    p = "x1";
    EXPECT_EQ(dnum(&p), -1);
    EXPECT_STREQ(p, "x1");
}

TEST(AutoFillHelpers, RelativeAndAbsoluteDates)
{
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
    struct Case {
        std::vector<std::vector<std::string>> form;
        const char *sentence;
        std::vector<const char *> texts;
    } cases[] = {
        {{{"S:分辨率", "E:"}}, "分辨率1920乘1080", {"1920X1080"}},
        {{{"S:分辨率", "E:"}}, "分辨率是19201080", {"1920X1080"}},
        {{{"S:解析度", "E:"}}, "解析度 1280720", {"1280X720"}},
        {{{"S:报价编号", "E:"}}, "报价编号BL0001", {""}},
        {{{"S:报价数量(个)", "E:"}}, "报价数量 500", {"500"}},
        {{{"S:报价数量", "E:旧"}}, "报价数量 500", {"旧"}}, // only an empty entry is a target
        // one row per measure kind by value; the second 尺寸 row falls back to its label
        {{{"S:尺寸", "E:"}, {"S:尺寸2", "E:"}}, "尺寸2 15 寸 7寸", {"7", "15"}},
        {{{"S:亮度", "E:"}, {"S:电压", "E:"}}, "亮度500尼特 电压12V", {"500", "12"}},
        {{{"S:客户", "E:"}}, "", {""}},
    };
    for (const Case &c : cases) {
        vf_build(c.form);
        say(c.sentence);
        auto_fill_numbers();
        for (size_t r = 0; r < c.texts.size(); r++) {
            win *e = vf_cell(int(r) + 1, 2);
            EXPECT_STREQ(e->text, c.texts[r]) << c.sentence << " row " << r + 1;
            if (c.texts[r][0] && strcmp(c.texts[r], "旧")) {
                EXPECT_EQ(vf_ctrl_text(e->number), c.texts[r]);
            }
        }
    }
}

TEST(AutoFill, DatesIntoDatedTicks)
{
    struct Case {
        const char *sentence;
        const char *first, *second;
    } cases[] = {
        {"日期 明天 后天", "2024-2-29", "2024-3-1"},
        {"日期：3月5日 3月8日", "2024-3-5", "2024-3-8"},
        {"日期 3月5日、3月8日", "2024-3-5", ""}, // only spaces and tabs between dates
        {"日期 24-3-5 24-3-6 24-3-7", "2024-3-5", "2024-3-6"},
        {"明天", "", ""}, // the label is not mentioned
    };
    for (const Case &c : cases) {
        vf_build({{"S:日期", "D:", "D:"}});
        today(2024, 2, 28);
        win *d1 = vf_cell(1, 2), *d2 = vf_cell(1, 3);
        say(c.sentence);
        auto_fill_dates(g_hwndMain);
        EXPECT_STREQ(d1->text, c.first) << c.sentence;
        EXPECT_STREQ(d2->text, c.second) << c.sentence;
        EXPECT_EQ(d1->status, c.first[0] ? 1 : 0);
        EXPECT_EQ(vf_check(1, 2), c.first[0] ? 1 : 0);
        EXPECT_EQ(vf_ctrl_text(d1->number + initial.id_q), c.first);
    }
    vf_build({{"S:客户", "D:"}}); // a row whose label speaks of no date
    say("客户 明天");
    auto_fill_dates(g_hwndMain);
    EXPECT_STREQ(vf_cell(1, 2)->text, "");
}

} // namespace
