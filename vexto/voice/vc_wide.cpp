// The wider understanding of a sentence for the option fill.
#include "vc_wide.h"

void vc_fill_wide(const std::u16string &sentence, const std::vector<VBlock> &blocks, VResult *out,
                  std::vector<std::string> *unsure)
{
    if (unsure) unsure->clear();
    vc_fill(sentence, blocks, out);
}

void vc_norm_wide(const std::u16string &sentence, std::u16string *s0, std::u16string *s1, std::u16string *s)
{
    vc_norm(sentence, s0, s1, s);
}

std::vector<VKV> vc_values_wide(const std::u16string &s1) { return vc_values(s1, true); }
