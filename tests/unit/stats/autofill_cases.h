// The cases of the written rules for the number and date fill. The rules
// tests check them; the wider fill must write the same.
#pragma once
#include <string>
#include <vector>

struct NumberCase {
    std::vector<std::vector<std::string>> form;
    const char *sentence;
    std::vector<const char *> texts; // of the entry in column 2 of each row
};

inline const std::vector<NumberCase> kNumberCases = {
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

// on the form {"S:日期", "D:", "D:"} with today 2024-2-28
struct DateCase {
    const char *sentence;
    const char *first, *second;
};

inline const std::vector<DateCase> kDateCases = {
    {"日期 明天 后天", "2024-2-29", "2024-3-1"},
    {"日期：3月5日 3月8日", "2024-3-5", "2024-3-8"},
    {"日期 3月5日、3月8日", "2024-3-5", ""}, // only spaces and tabs between dates
    {"日期 24-3-5 24-3-6 24-3-7", "2024-3-5", "2024-3-6"},
    {"明天", "", ""}, // the label is not mentioned
};
