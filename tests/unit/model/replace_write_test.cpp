// Writing a file in one step, what a killed save leaves and what the next
// open does with it, and the failed saves that say so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <chrono>
#include <random>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include "form_bytes.h"
#include "testutil.h"
#include "model/load.h"
#include "model/replace_write.h"
#include "doc/formsave.h"
#include "ui/mainwnd.h"
#include "ui/saveas.h"
#include "ui/startup.h"
#include "share/share.h"
#ifdef _WIN32
#include <direct.h>
#endif

namespace {

// a folder (test paths are ASCII)
int make_dir(const std::string &p)
{
#ifdef _WIN32
    return _mkdir(p.c_str());
#else
    return mkdir(p.c_str(), 0700);
#endif
}
void drop_dir(const std::string &p)
{
#ifdef _WIN32
    _rmdir(p.c_str());
#else
    rmdir(p.c_str());
#endif
}

struct ReplaceWrite : ::testing::Test {
    std::string path = tmp_path("rw.vx");
    std::string tmp = path + ".tmp";
    int type = file_type;
    void TearDown() override
    {
        file_type = type;
        save_set_failed(0);
        tu_teardown();
        vxs_remove(path.c_str());
        vxs_remove(tmp.c_str());
    }
};

TEST_F(ReplaceWrite, OnlyACompleteWriteReplacesTheTarget)
{
    auto put = [](const char *text) { return [text](FILE *f) { return fputs(text, f) >= 0; }; };
    // a new name: nothing is there until the content is complete
    EXPECT_EQ(write_replacing(path.c_str(), [](FILE *f) { return fputs("half", f) < 0; }), VX_WRITE_FAILED);
    EXPECT_FALSE(file_exists(path));
    EXPECT_FALSE(file_exists(tmp));
    EXPECT_EQ(write_replacing(path.c_str(), put("one")), VX_WRITE_OK);
    EXPECT_EQ(read_bytes(path), "one");
    EXPECT_FALSE(file_exists(tmp));
    // a failed write keeps the old content
    EXPECT_EQ(write_replacing(path.c_str(), [](FILE *f) { return fputs("two", f) < 0; }), VX_WRITE_FAILED);
    EXPECT_EQ(read_bytes(path), "one");
    EXPECT_FALSE(file_exists(tmp));
    // a leftover of a killed save is overwritten, not appended to
    write_bytes(tmp, "stale stale stale");
    EXPECT_EQ(write_replacing(path.c_str(), put("three")), VX_WRITE_OK);
    EXPECT_EQ(read_bytes(path), "three");
    EXPECT_EQ(write_replacing(tmp_path("no_such_dir\\x.vx").c_str(), put("x")), VX_WRITE_NO_TEMP);
    EXPECT_EQ(write_replacing("", put("x")), VX_WRITE_NO_TEMP);
}

TEST_F(ReplaceWrite, ALeftoverIsRemovedOrOfferedBackAtOpen)
{
    // a whole form as a save writes it, and the part a killed save leaves
    tu_build({{{"S:客户", "R*:北汽"}}, {}, {}});
    std::string whole_path = tmp_path("whole.vx");
    ASSERT_EQ(SaveFile(nullptr, whole_path.c_str()), 1);
    tu_teardown();
    const std::string whole = read_bytes(whole_path), part = whole.substr(0, whole.size() / 2);
    vxs_remove(whole_path.c_str());
    struct Case {
        const char *name;
        const char *form; // null: missing
        const std::string *leftover; // null: none
        int answer;
        int kind; // write_leftover
        const std::string *form_after; // null: missing
        bool leftover_after, asked;
    } cases[] = {
        {"no leftover", "old", nullptr, VX_IDYES, 0, nullptr, false, false},
        {"stale beside a form", "old", &whole, VX_IDYES, 2, nullptr, false, false},
        {"whole beside an empty form, taken", "", &whole, VX_IDYES, 1, &whole, false, true},
        {"whole beside an empty form, declined", "", &whole, VX_IDNO, 1, nullptr, true, true},
        {"whole, form missing, taken", nullptr, &whole, VX_IDYES, 1, &whole, false, true},
        {"a part beside an empty form", "", &part, VX_IDYES, 1, nullptr, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vxs_remove(path.c_str());
        vxs_remove(tmp.c_str());
        if (c.form) write_bytes(path, c.form);
        if (c.leftover) write_bytes(tmp, *c.leftover);
        EXPECT_EQ(write_leftover(path.c_str()), c.kind);
        vxm_reset();
        vxm_answer_box(c.answer);
        strcpy(filename, "kept.vx");
        leftover_at_open(nullptr, path.c_str());
        EXPECT_STREQ(filename, "kept.vx");
        EXPECT_EQ(pwd, nullptr) << "the check of a leftover loads nothing for good";
        EXPECT_EQ(vxm_boxes().size(), c.asked ? 1u : 0u);
        if (c.form_after)
            EXPECT_EQ(read_bytes(path), *c.form_after);
        else if (c.form)
            EXPECT_EQ(read_bytes(path), c.form);
        else
            EXPECT_FALSE(file_exists(path));
        EXPECT_EQ(file_exists(tmp), c.leftover_after);
    }
}

TEST_F(ReplaceWrite, AFailedTableSaveSaysSoAndTheWindowAsksBeforeClosing)
{
    tu_build({{{"S:客户", "R*:北汽"}}, {}, {}});
    tu_windows();
    // a folder where the table should be: the final replace fails, as with a
    // table held open by a spreadsheet program
    std::string table = tmp_path("locked.csv");
    ASSERT_EQ(make_dir(table), 0);
    snprintf(filename, sizeof filename, "%s", table.c_str());
    file_type = 0;
    g_modified = 1;
    vxm_clear_log();
    EXPECT_EQ(SaveCurrentFile(g_hwndMain, filename), 0);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].text, "保存失败：" + table + "\n（文件可能正被 Excel 打开，或目录没有写权限）");
    EXPECT_EQ(vxm_boxes()[0].caption, "错误");
    EXPECT_EQ(save_last_failed(), 1);
    EXPECT_FALSE(file_exists(table + ".tmp"));
    // the changes live only in the window now: closing asks
    vxm_clear_log();
    vxm_answer_box(VX_IDNO);
    EXPECT_EQ(close_check(g_hwndMain), 1);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].text, "是否保存当前修改？");
    // Yes with the table still locked: the window stays
    vxm_clear_log();
    vxm_answer_box(VX_IDYES);
    EXPECT_EQ(close_check(g_hwndMain), 0);
    EXPECT_EQ(g_modified, 1);
    drop_dir(table);
    // once saved, a modified table closes without the question again
    ASSERT_EQ(SaveCurrentFile(g_hwndMain, filename), 1);
    EXPECT_EQ(read_bytes(table).compare(0, 3, "\xEF\xBB\xBF"), 0);
    vxm_clear_log();
    EXPECT_EQ(close_check(g_hwndMain), 1);
    EXPECT_TRUE(vxm_boxes().empty());
    vxs_remove(table.c_str());
}

TEST_F(ReplaceWrite, AFormSaveThatCannotReplaceKeepsTheOldFile)
{
    tu_build({{{"S:客户", "R*:北汽"}}, {}, {}});
    tu_windows();
    ASSERT_EQ(SaveFile(g_hwndMain, path.c_str()), 1);
    std::string before = read_bytes(path);
    // the temporary name is taken by a folder: nothing can be written
    ASSERT_EQ(make_dir(tmp), 0);
    vxm_clear_log();
    EXPECT_EQ(SaveFile(g_hwndMain, path.c_str()), 0);
    EXPECT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(save_last_failed(), 1);
    EXPECT_EQ(read_bytes(path), before);
    drop_dir(tmp);
}

TEST_F(ReplaceWrite, SaveAsOpensInTheFormsFolder)
{
    tu_build({{{"R*:A"}}, {}, {}});
    tu_windows();
    char name[260];
    char *values = file_name_output(g_hwndMain, 1, 1);
    save_as_proposal(values, name, sizeof name);
    free(values);
    strcpy(filename, "C:\\forms\\daily\\old.vx");
    vxm_answer_dialog(nullptr);
    EXPECT_EQ(DoFileOpenSave(g_hwndMain, 1), 0);
    EXPECT_EQ(vxm_dialog_proposed(), std::string("C:\\forms\\daily\\") + name);
    strcpy(filename, "");
    vxm_answer_dialog(nullptr);
    DoFileOpenSave(g_hwndMain, 1);
    EXPECT_EQ(vxm_dialog_proposed(), name);
}

#ifndef _WIN32
// A save to a new name killed at any moment: the name is either missing or a
// whole form, never a part of one.
TEST_F(ReplaceWrite, AKilledSaveToANewNameLeavesNoPartOfAForm)
{
    std::vector<std::vector<std::string>> rows(300, std::vector<std::string>(9, "R:选项"));
    for (auto &r : rows) r[0] = "S:项目";
    tu_build({rows, {}, {}});
    auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(SaveFile(nullptr, path.c_str()), 1);
    long us =
        (long)std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    std::mt19937 rng(42);
    int whole = 0;
    for (int k = 0; k < 30; k++) {
        SCOPED_TRACE(k);
        vxs_remove(path.c_str());
        vxs_remove(tmp.c_str());
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveFile(nullptr, path.c_str());
            _exit(0);
        }
        usleep((useconds_t)(rng() % (unsigned long)(2 * us + 1)));
        kill(child, SIGKILL);
        int st;
        waitpid(child, &st, 0);
        if (!file_exists(path)) continue;
        whole++;
        tu_teardown();
        EXPECT_EQ(form_load(path.c_str()), 1) << "a part of a form under the final name";
        tu_teardown();
        tu_build({rows, {}, {}});
    }
    EXPECT_LT(whole, 30) << "no kill came during a save: the test proves nothing";
}
#endif

} // namespace
