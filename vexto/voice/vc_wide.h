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
