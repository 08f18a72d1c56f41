// The save-as dialog: the proposed name, cancel, and the save under the chosen path.
#include <gtest/gtest.h>
#include "model/form_bytes.h"
#include "ui/saveas.h"
#include "testutil.h"

namespace {

TEST(SaveAs, ProposedName)
{
    // One dash at the end is dropped, and slash, colon and space turn into dashes: "a/b:c d--"
    // gives "a-b-c-d-.vx". With no values the name is vexto.vx.
    struct Case {
        const char *values;
        const char *want;
    };
    // 300 letters are cut to 252, which makes 255 bytes with ".vx".
    std::string long_name(300, 'a');
    const Case cases[] = {
        {nullptr, "vexto.vx"},
        {"", "vexto.vx"},
        {"-", "vexto.vx"},
        {"\xB1\xB1\xC6\xFB-7\xB4\xE7-", "\xB1\xB1\xC6\xFB-7\xB4\xE7.vx"}, // 北汽-7寸-
        {"a/b:c d--", "a-b-c-d-.vx"},
        {long_name.c_str(), nullptr},
    };
    for (const Case &c : cases) {
        char out[300];
        save_as_proposal(c.values, out, sizeof out);
        if (c.want)
            EXPECT_STREQ(out, c.want) << (c.values ? c.values : "null");
        else
            EXPECT_EQ(strlen(out), 252u + 3u);
    }
}

TEST(SaveAs, DialogChoosesThePath)
{
    tu_build({{{"R*:A"}}, {}, {}});
    tu_windows();
    std::string p = tmp_path("saveas.vx");
    // A null answer plays the cancelled dialog: the result is 0 and no file appears.
    vxm_answer_dialog(nullptr);
    EXPECT_EQ(DoFileOpenSave(g_hwndMain, 1), 0);
    EXPECT_FALSE(file_exists(p));
    vxm_answer_dialog(p.c_str());
    // An old name is put in first, so that the comparison below shows it replaced by the chosen
    // path.
    strcpy(filename, "old.vx");
    ASSERT_EQ(DoFileOpenSave(g_hwndMain, 1), 1);
    EXPECT_STREQ(filename, p.c_str());
    // The magic text starts after the first four bytes of the file.
    EXPECT_EQ(read_bytes(p).compare(4, 19, VX_MAGIC), 0);
    vxs_remove(p.c_str());
    tu_teardown();
}

} // namespace
