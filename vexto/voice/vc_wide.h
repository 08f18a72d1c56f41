// The wider understanding of a sentence: what people say to an office form
// beyond the written rules (unit words, ranges, spoken multipliers, negations,
// option beginnings, times of day). It starts from the rules' own decisions
// and differs only where they leave a group unticked or are plainly wrong.
#pragma once
#include <string>
#include <vector>
#include "vc_match.h"
#include "voice_fill.h"

// vc_fill with the wider understanding. unsure (may be null) receives one
// readable line (GBK) per group left unticked because two options were
// equally likely.
void vc_fill_wide(const std::u16string &sentence, const std::vector<VBlock> &blocks, VResult *out,
                  std::vector<std::string> *unsure);
// The normalised forms and the measured values as the wider fill sees them.
void vc_norm_wide(const std::u16string &sentence, std::u16string *s0, std::u16string *s1, std::u16string *s);
std::vector<VKV> vc_values_wide(const std::u16string &s1);

// stands for a blanked span (a time of day, a negated mention, the gap
// between two numbers): no space, mark, digit or hanzi, so nothing matches
// across it
const char16_t VW_BLANK = 0xE000;
// a number as plain digits, without trailing zeros ("3.5", "30000")
std::u16string vw_fmt_num(double v);
// numeral runs said digit by digit (一九二零) as digits
std::u16string vw_digit_runs(const std::u16string &s);
// the sentence stripped of spaces and marks as the rules strip it, with a
// blank where a space or mark kept two numbers apart
std::u16string vw_keep_apart(const std::u16string &s);

// A number as people say it at s[i]: digits or numerals (点 as the decimal
// point), a sign (零下, 负, -), multipliers (3万, 七十K, 两万五), money
// (三块五, 五毛) or a percentage (百分之五). A lone numeral (三星, 一汽) is
// a number only with one of those words.
struct VwNumber {
    size_t start = 0, end = 0; // the span read
    double value = 0;
    std::u16string text; // the value as written digits ("30000", "3.5", "5%")
    int multiplied = 0, money = 0, percent = 0, spoken = 0; // spoken: said in numerals
};
bool vw_number(const std::u16string &s, size_t i, VwNumber *out);
// the sentence with every spoken number as digits; the texts of numbers
// that carried a multiplier, money or percent word go to widened
std::u16string vw_spoken_numbers(const std::u16string &s, std::vector<std::u16string> *widened);
// times of day (下午三点, 三点钟) blanked out; *changed set when one was found
std::u16string vw_blank_times(const std::u16string &s, int *changed);
// the forms of a row label a speaker may say: the whole label without its
// bracketed part, its pieces between "/" and "、", without a common suffix
std::vector<std::u16string> vw_label_forms(const std::u16string &label);
// a whole number at s[i] in digits or numerals (a lone numeral too: 四月一号)
bool vw_int_at(const std::u16string &s, size_t i, size_t *end, long *v);
