// The in-memory controls answer as the Win32 ones do.
#include <gtest/gtest.h>
#include <cstring>
#include "mem/seam_mem.h"

// Checks that vxs_get_text never splits a two-byte GBK character and returns the length it really
// copied. The size includes the ending NUL: size 3 leaves two bytes, a takes one, and 新 needs two,
// so only "a" comes back.
TEST(MemControls, TextIsCutBeforeACharacterThatDoesNotFit)
{
    vxm_reset();
    vx_hwnd main = vxm_new_window("form.vx", 100, 100);
    // The literal is split because b would otherwise be read as another hex digit after \xC2.
    const char *text = "a\xD0\xC2"
                       "b"; // a新b
    vx_hwnd e = vxs_create_control(main, "Edit", text, 0, 0, 0, 0, 10, 10, 5);
    struct Case {
        int size;
        const char *want;
    } cases[] = {{1, ""},
                 {2, "a"},
                 {3, "a"},
                 {4, "a\xD0\xC2"},
                 {5,
                  "a\xD0\xC2"
                  "b"},
                 {9,
                  "a\xD0\xC2"
                  "b"}};
    for (const Case &c : cases) {
        char buf[16];
        EXPECT_EQ(vxs_get_text(e, buf, c.size), (int)strlen(c.want)) << c.size;
        EXPECT_STREQ(buf, c.want) << c.size;
    }
    vxm_reset();
}
