// The one order of a folder listing on every platform: ascending by the
// name's UTF-16 code units after upper-casing ASCII letters, as NTFS lists a
// folder. Used by both implementations of vxs_list_dir.
#pragma once
#include "seam.h"
#include <algorithm>
#include <string>
#include <vector>

static inline std::u16string vx_listing_key(const std::string &gbk)
{
    std::u16string w;
    vxs_mb_to_wide(VX_CP_GBK, gbk.data(), gbk.size(), &w); // a damaged byte sorts as U+FFFD
    for (char16_t &c : w)
        if (c >= u'a' && c <= u'z') c = (char16_t)(c - u'a' + u'A');
    return w;
}

static inline void vx_sort_listing(std::vector<std::string> *names)
{
    std::vector<std::pair<std::u16string, std::string>> keyed;
    keyed.reserve(names->size());
    for (auto &n : *names) keyed.emplace_back(vx_listing_key(n), std::move(n));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    names->clear();
    for (auto &k : keyed) names->push_back(std::move(k.second));
}
