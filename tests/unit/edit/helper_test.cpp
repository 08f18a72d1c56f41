// The command helper's matching and posted command, the documentation text
// and the About box's record.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "testutil.h"
#include "dialogs.h"
#include "edit/about_settings.h"
#include "edit/helper.h"

namespace {

// Checks how a typed sentence is matched against the phrase table and what the helper command does
// with the result. A match posts the command's id to the main window, no match opens the
// documentation, and a cancelled dialog does neither. The remaining tests compare the About record
// and the layout of the documentation text. Lengths are in bytes, two for each Chinese character,
// so 保存 counts 4 and 输出excel 4 + 5 = 9. On equal lengths the table order decides, not the place in
// the sentence: 插入一组 in row 2 beats 删除一组 in row 4, although it is mentioned later.
TEST(HelperMatch, LongestPhraseEarlierRowOnTies)
{
    struct Case {
        const char *sentence;
        int row, id, length;
    } cases[] = {
        {"帮我保存一下", 16, 40001, 4},
        {"把问题类型改成复选", 8, 40119, 8},
        {"保存然后另存为", 15, 40002, 6}, // the longer phrase wins
        {"删除一组再插入一组", 2, 40118, 8}, // equally long: the earlier row
        {"减少一组", 5, 40122, 8},
        {"删除一组", 4, 40122, 8},
        {"帮助", 30, 40121, 4},
        {"功能说明", 29, 40121, 8},
        {"关于", 31, 40007, 4},
        {"把销售修改成组名称", 0, 40115, 12},
        {"输出excel", 22, 40003, 9},
        {"导出 excel", -1, -1, 0}, // no normalisation of spaces
        {"输出EXCEL", -1, -1, 0}, // nor of letter case
        {"随便说说", -1, -1, 0},
        {"", -1, -1, 0},
        // the bytes of 保存 read across two characters are no mention
        {"\xB1\xA3\xB4\xE6", 16, 40001, 4},
        {"\xC8\xB1\xA3\xB4\xE6\xC8", -1, -1, 0},
    };
    for (const Case &k : cases) {
        // A start value the matcher never returns, so the 0 expected without a match must really
        // have been written.
        int len = -7;
        int row = helper_match(k.sentence, &len);
        EXPECT_EQ(row, k.row) << k.sentence;
        EXPECT_EQ(len, k.length) << k.sentence;
        // Row -1 must not be used as an index into the table.
        EXPECT_EQ(row >= 0 ? g_cmdTab[row].id : -1, k.id) << k.sentence;
    }
    EXPECT_EQ(helper_match(nullptr, nullptr), -1);
}

TEST(HelperMatch, TableIsComplete)
{
    EXPECT_EQ(HLP_CMD_COUNT, 33);
    EXPECT_STREQ(g_cmdTab[0].phrase, "修改成组名称");
    EXPECT_STREQ(g_cmdTab[32].phrase, "退出");
    EXPECT_EQ(g_cmdTab[32].id, 40116);
    // every phrase finds its own row (none is shadowed by a longer one)
    for (int r = 0; r < HLP_CMD_COUNT; r++)
        EXPECT_EQ(g_cmdTab[helper_match(g_cmdTab[r].phrase, nullptr)].id, g_cmdTab[r].id);
}

// Opens the windows without a form, as the helper and the About box need none. The dialog log runs
// on from SetUp, so a test that compares the result of run() calls it once.
class Helper : public ::testing::Test {
protected:
    void SetUp() override { tu_windows(); }
    void TearDown() override
    {
        vxm_set_dialog_handler(nullptr);
        tu_teardown();
    }
    // runs the helper with the sentence (null: cancelled) and returns the dialogs shown
    std::vector<int> run(const char *sentence)
    {
        // One handler serves both dialogs, since the helper may open the documentation itself
        // within the same call. The sentence pointer is captured by value, so the handler does not
        // depend on run() still being active.
        vxm_set_dialog_handler([sentence](int which, void *data) {
            if (which == VX_DLG_HELPER) {
                VxHelperDlg *d = (VxHelperDlg *)data;
                // The record must arrive with ok at 0, or a cancelled dialog would count as
                // confirmed.
                EXPECT_EQ(d->ok, 0);
                if (sentence) {
                    strcpy(d->sentence, sentence);
                    d->ok = 1;
                }
            }
            if (which == VX_DLG_DOC) {
                EXPECT_STREQ(((VxDocDlg *)data)->text, g_funcDoc);
            }
            return 1;
        });
        helper_cmd_ui(g_hwndMain);
        return vxm_dialogs();
    }
};

TEST_F(Helper, RecognisedSentencePostsItsCommand)
{
    EXPECT_EQ(run("帮我保存一下"), (std::vector<int>{VX_DLG_HELPER}));
    // The command is posted, not run here, so the test sees only the message with the id from row
    // 16 of the table.
    ASSERT_EQ(vxm_posts().size(), 1u);
    EXPECT_EQ(vxm_posts()[0].to, g_hwndMain);
    EXPECT_EQ(vxm_posts()[0].msg, 0x0111u);
    EXPECT_EQ(vxm_posts()[0].wparam, 40001u);
    EXPECT_EQ(vxm_posts()[0].lparam, 0);
    EXPECT_EQ(g_hlpCmd, 40001);
    EXPECT_EQ(g_hlpWantDoc, 0);
}

TEST_F(Helper, UnknownSentenceOpensTheDocumentation)
{
    // The order matters: the helper dialog comes first, and the documentation follows only once
    // the sentence has matched nothing.
    EXPECT_EQ(run("今天天气不错"), (std::vector<int>{VX_DLG_HELPER, VX_DLG_DOC}));
    EXPECT_TRUE(vxm_posts().empty());
    EXPECT_EQ(g_hlpWantDoc, 1);
}

TEST_F(Helper, ClosedHelperRunsNothing)
{
    EXPECT_EQ(run(nullptr), (std::vector<int>{VX_DLG_HELPER}));
    EXPECT_TRUE(vxm_posts().empty());
    // Cancelling leaves no command and, unlike an unknown sentence, opens no documentation.
    EXPECT_EQ(g_hlpCmd, -1);
}

TEST_F(Helper, AboutShowsTheSettings)
{
    VxAboutDlg seen = {};
    vxm_set_dialog_handler([&](int which, void *data) {
        EXPECT_EQ(which, VX_DLG_ABOUT);
        // Copied because the checks run after the command has returned, when its record may be
        // gone.
        seen = *(VxAboutDlg *)data;
        return 1;
    });
    about_vexto_ui(g_hwndMain);
    EXPECT_STREQ(seen.product, "vexto VX   办公表单工具");
    EXPECT_STREQ(seen.version, "版本 2.157    日期 2026-12-6");
    // Built from the same macro as the program's text, so a changed number needs no change here.
    EXPECT_EQ(std::string(seen.filing), std::string("备案号：") + VEXTO_ICP_NUMBER);
    EXPECT_STREQ(seen.url, VEXTO_ICP_URL);
}

TEST(FuncDoc, FortyOneLinesLaidOut)
{
    std::vector<std::string> lines;
    std::string doc = g_funcDoc;
    // The loop below collects only lines closed by a line feed, so an unclosed last line would be
    // missed in the count.
    ASSERT_EQ(doc.back(), '\n');
    EXPECT_EQ(doc.find('\r'), std::string::npos);
    for (size_t at = 0, nl; (nl = doc.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(doc.substr(at, nl - at));
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[0], "vexto v2.15 功能说明");
    std::string dashes;
    for (int k = 0; k < 18; k++) dashes += "—";
    EXPECT_EQ(lines[1], dashes);
    EXPECT_EQ(lines[36], dashes);
    // Line numbers count from 1 here and in the loop below, hence the - 1 when indexing.
    for (int n : {10, 21, 25, 31, 36}) EXPECT_EQ(lines[(size_t)n - 1], "") << n;
    for (int n = 1; n <= 41; n++) {
        // Each indented block follows one unindented line: 3, 11, 22, 26, 32 and 38. An empty line
        // compares unequal to two spaces and so counts as unindented.
        bool indented = (n >= 4 && n <= 9) || (n >= 12 && n <= 20) || n == 23 || n == 24 || (n >= 27 && n <= 30) ||
            (n >= 33 && n <= 35) || n >= 39;
        EXPECT_EQ(lines[(size_t)n - 1].compare(0, 2, "  ") == 0, indented) << n;
    }
    EXPECT_EQ(lines[3], "  新建　　　　　说一句话找最像的那张表，清空后另存为今天的新表并填好（也可直接挑文件）");
    EXPECT_EQ(lines[40], "  “导出 excel”“撤销”“打开文件夹”");
}

} // namespace
