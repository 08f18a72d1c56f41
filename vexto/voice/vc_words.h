// The word tables of the wider sentence understanding. Each kind of word is
// one table in vc_words.cpp, so a new way of saying something is one line.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// a unit word after a number and the unit it means ("尼特" and "nit" both
// "nit"); kind is the measure kind it announces (0: none of the seven)
struct VwUnit {
    const char16_t *word;
    const char16_t *unit;
    int kind;
};
// a word after a number that multiplies it ("万" 10000)
struct VwMult {
    const char16_t *word;
    long factor;
};
// money: a word after a number and the fraction of a yuan it counts
struct VwMoney {
    const char16_t *word;
    int tenths; // 10: one yuan, 1: one tenth
};
// a word with a number of days, weeks or a weekday
struct VwDays {
    const char16_t *word;
    int n;
};
// a negation and whether it also says "none of this row" before a row label
struct VwNeg {
    const char16_t *word;
    int beforeLabel;
};

extern const std::vector<VwUnit> g_vwUnits; // longest words first
extern const std::vector<VwMult> g_vwMults;
extern const std::vector<VwMoney> g_vwMoney;
extern const std::vector<const char16_t *> g_vwPercent; // before a number: "百分之"
extern const std::vector<VwDays> g_vwWeekLead; // "下周" 1 ... (weeks from this one)
extern const std::vector<const char16_t *> g_vwWeekday; // "周", "星期", "礼拜"
extern const std::vector<VwDays> g_vwDayOfWeek; // "一" 1 ... "日" 7
extern const std::vector<VwDays> g_vwMonthLead; // "下个月" 1 ...
extern const std::vector<VwDays> g_vwMonthPart; // "月底" -1 (last day), "月初" 1
extern const std::vector<VwNeg> g_vwNegations;
extern const std::vector<const char16_t *> g_vwNotNegations; // words with 别 that deny nothing: 特别, 类别
extern const std::vector<const char16_t *> g_vwDateLabels; // labels of entries that take a date: 交期
extern const std::vector<const char16_t *> g_vwLeadIns; // between a label or negation and what it names
extern const std::vector<const char16_t *> g_vwTimeLeads; // "下午" ... before a time of day
extern const std::vector<const char16_t *> g_vwTimeTails; // "点钟" ... after the hour
extern const std::vector<const char16_t *> g_vwNoneOptions; // "无", "否": the "none" option of a row
extern const std::vector<const char16_t *> g_vwDateJoins; // between two dates of one row: "、", "和"
extern const std::vector<const char16_t *> g_vwRangeJoins; // between the ends of a range: "到", "~"

// length of `word` when it stands at s[pos] (ASCII letters in any case), else 0
size_t vw_at(const std::u16string &s, size_t pos, const char16_t *word);
// the first word of a list that stands at s[pos]; its length, or 0
size_t vw_any(const std::u16string &s, size_t pos, const std::vector<const char16_t *> &words);
