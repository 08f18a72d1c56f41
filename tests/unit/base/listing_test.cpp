// A folder lists in one order on every platform: UTF-16 code units after
// upper-casing ASCII letters, so "first in the listing" means the same file.
#include <gtest/gtest.h>
#include "seam.h"
#include <cstdio>
#include <string>
#include <vector>

TEST(FolderListing, NamesComeInNtfsOrder)
{
    char tmp[260];
    ASSERT_TRUE(vxs_temp_dir(tmp, sizeof tmp));
    std::string pre = "vexto_lst_" + std::to_string(vxs_process_id()) + "_";
    const char *names[] = {"b.vx", "_x.vx", "中.vx", "A.vx", "a2.vx"};
    for (const char *n : names) {
        FILE *f = vxs_fopen((std::string(tmp) + pre + n).c_str(), "wb");
        ASSERT_NE(f, nullptr) << n;
        fclose(f);
    }
    std::vector<std::string> got;
    EXPECT_EQ(vxs_list_dir(tmp, (pre + "*.vx").c_str(), &got), 5);
    std::vector<std::string> want;
    for (const char *n : {"A.vx", "a2.vx", "b.vx", "_x.vx", "中.vx"}) want.push_back(pre + n);
    EXPECT_EQ(got, want);
    for (const char *n : names) vxs_remove((std::string(tmp) + pre + n).c_str());
}
