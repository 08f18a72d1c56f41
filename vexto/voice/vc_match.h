// Value extraction (measured values of seven kinds) and the similarity
// measures of the sentence matcher. All texts are UTF-16.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct VKV {
    uint32_t kind; // 1..7
    std::u16string value; // canonical shape of the kind
};

bool numAt(const std::u16string &s, size_t *pos, std::u16string *out);
bool vc_resSplit(const std::u16string &digits, std::u16string *out);
// unitSkipOnly: after a brightness value skip only its unit (尼, 特 and the
// letters n, i, t, s) instead of everything up to the next space or "，" --
// the voice fill runs this on a sentence whose spaces are already gone.
std::vector<VKV> vc_values(const std::u16string &s, bool unitSkipOnly = false);
int ruleKindOf(const std::u16string &label);
std::u16string trimUnit(int kind, const std::u16string &s);
bool wIsNum(const std::u16string &s);
bool numLikeK(int kind, const std::u16string &value, const std::u16string &opt);
double vLev(const std::u16string &a, const std::u16string &b);
double vSim(const std::u16string &o, const std::u16string &s);
double vPart(const std::u16string &o, const std::u16string &s);
bool vHint(const std::u16string &label, const std::u16string &s);
