// The start screen's logic: the remembered folder, its own order of choice,
// the dated copy with the hand-over file and the /auto command line, and the
// three ways out of the screen.
#include <gtest/gtest.h>
#include <cstring>
#include "dialogs.h"
#include "doc/ownfile.h"
#include "home/home.h"
#include "mem/seam_mem.h"
#include "tmpfolder.h"

namespace {

// The tests go from the remembered folder through the choice of a form and its dated copy to the
// started program, and last through the screen itself. They use the same remembered-folder file as
// the program, so SetUp notes its content and TearDown puts it back. The folder and the chosen
// file are globals: a test sets g_homeFolder itself or has it loaded from that file. Dialogs,
// message boxes, started programs and the clock are those of the test seam.
struct HomeTest : ::testing::Test {
    std::string ini;
    std::string saved;
    // Tells a missing file from an empty one: a file that was not there before is removed again
    // and not left empty.
    bool had = false;
    void SetUp() override
    {
        vxm_reset();
        char p[300];
        ASSERT_TRUE(home_ini_path(p, sizeof p));
        ini = p;
        had = file_exists(ini);
        if (had) saved = get_file(ini);
    }
    void TearDown() override
    {
        if (had)
            put_file(ini, saved);
        else
            vxs_remove(ini.c_str());
        vxm_set_time(VxTime{0, 0, 0, 0, 0, 0, 0});
    }
};

std::string prog_folder()
{
    char prog[260];
    vxs_program_path(prog, sizeof prog);
    std::string p = prog;
    // The closing separator is kept. Without any separator npos + 1 wraps to 0 and the result is
    // empty.
    return p.substr(0, p.find_last_of("\\/") + 1);
}

TEST_F(HomeTest, RemembersTheFolderOfTheOpenedForm)
{
    TmpFolder d("note");
    EXPECT_EQ(ini, std::string(own_dir()) + "vexto_lastdir.txt");
    home_note_dir((d / "a.vx").c_str());
    std::string want = d.path.substr(0, d.path.size() - 1); // stored without its separator
    EXPECT_EQ(get_file(ini), want);
    // Emptied first, so the folder found below comes from the load and not from an earlier step.
    g_homeFolder[0] = 0;
    home_load_dir();
    EXPECT_STREQ(g_homeFolder, want.c_str());

    // blanks and line ends around the stored folder are dropped
    put_file(ini, "\r\n  " + want + " \r\n");
    home_load_dir();
    EXPECT_STREQ(g_homeFolder, want.c_str());
    // a stale or too short folder falls back to the program's own
    for (const char *bad : {"C:", "", "/no/such/folder/at/all"}) {
        // Each bad entry follows a load that did or could set another folder, so the fallback must
        // really replace it.
        put_file(ini, bad);
        home_load_dir();
        EXPECT_EQ(std::string(g_homeFolder), prog_folder()) << bad;
    }
    // nothing remembered for an absent path or a missing folder
    put_file(ini, want);
    home_note_dir(nullptr);
    home_note_dir("");
    home_note_dir("/no/such/folder/x.vx");
    EXPECT_EQ(get_file(ini), want);
}

TEST_F(HomeTest, StartMakesTheCopyLeavesTheSentenceAndStartsAuto)
{
    TmpFolder d("start");
    put_file(d / "报价单.vx", "\x01客户\x01北汽\x01年用量\x01");
    // Both files have the same words and so the same hits and score; the plain name has to decide.
    put_file(d / "2024_03_05_14_07_09.vx", "\x01客户\x01北汽\x01年用量\x01");
    snprintf(g_homeFolder, sizeof g_homeFolder, "%s", d.path.c_str());
    vxm_set_time(VxTime{2026, 12, 21, 9, 8, 7, 1});

    std::vector<FindCand> c;
    char best[260];
    EXPECT_EQ(home_best("客户北汽 年用量70K", best, sizeof best, &c), 1); // the plain name
    EXPECT_EQ(std::string(best), d / "报价单.vx");

    char made[260];
    ASSERT_EQ(home_start(nullptr, "客户北汽 年用量70K", made, sizeof made), 1);
    std::string target = d / "2026_12_21_09_08_07.vx";
    EXPECT_EQ(std::string(made), target);
    EXPECT_EQ(get_file(target), get_file(d / "报价单.vx"));
    // The sentence travels in a file beside the copy, while the command line carries the path
    // alone.
    EXPECT_EQ(get_file(handover_path(d.path.c_str())), "客户北汽 年用量70K");
    char prog[260];
    vxs_program_path(prog, sizeof prog);
    ASSERT_EQ(vxm_started().size(), 1u);
    // Both paths are in quotes, so blanks in a folder's name do not split them.
    EXPECT_EQ(vxm_started()[0], std::string("\"") + prog + "\" /auto \"" + target + "\"");
    EXPECT_TRUE(vxm_boxes().empty());
    // Here the folder is stored as g_homeFolder has it, with its separator, unlike after
    // home_note_dir; loading has to take both forms.
    EXPECT_EQ(get_file(ini), d.path);

    // a second start in the same second gets its own name (its /auto
    // instance took the first sentence)
    vxs_remove(handover_path(d.path.c_str()).c_str());
    ASSERT_EQ(home_start(nullptr, "客户北汽", made, sizeof made), 1);
    EXPECT_EQ(std::string(made), d / "2026_12_21_09_08_07_2.vx");
}

TEST_F(HomeTest, StartRefusesWithItsMessages)
{
    TmpFolder d("refuse");
    snprintf(g_homeFolder, sizeof g_homeFolder, "%s", d.path.c_str());
    char made[260];
    char best[260];
    // The empty sentence is reported first, although the folder has no form either; with a
    // sentence the missing form gives -2.
    EXPECT_EQ(home_best("", best, sizeof best), -1);
    EXPECT_EQ(home_best("客户", best, sizeof best), -2);
    EXPECT_EQ(home_start(nullptr, "", made, sizeof made), 0);
    EXPECT_EQ(home_start(nullptr, "客户", made, sizeof made), 0);
    ASSERT_EQ(vxm_boxes().size(), 2u);
    EXPECT_EQ(vxm_boxes()[0].text, "先说一段内容，比如：「客户名称北汽，项目阶段DV，上报上级，关闭资料」");
    EXPECT_EQ(vxm_boxes()[1].text, "这个文件夹里没有 .vx。\n点「换文件夹…」选放表的目录。");
    for (const VxmBox &b : vxm_boxes()) {
        EXPECT_EQ(b.caption, "vexto");
        EXPECT_EQ(b.flags, (unsigned)(VX_MB_OK | VX_MB_ICONINFORMATION));
    }
    // A refusal comes before any lasting step: no program is started and no sentence is left for
    // one.
    EXPECT_TRUE(vxm_started().empty());
    EXPECT_FALSE(file_exists(handover_path(d.path.c_str())));
}

TEST_F(HomeTest, TheScreenEndsByItsThreeWays)
{
    TmpFolder d("screen");
    TmpFolder other("screen_other");
    put_file(d / "报价单.vx", "\x01客户\x01");
    put_file(ini, d.path);
    // user plays the person at the screen through the dialog's callbacks, where 0 means that
    // nothing was chosen or done and the screen would stay. result is what home_ui returns: 1 just
    // when an existing form was picked.
    struct Way {
        const char *what;
        std::function<int(VxHomeDlg *)> user;
        int result;
    } ways[] = {
        {"找表并填好",
         [](VxHomeDlg *h) { return h->find(h, nullptr, "") == 0 && h->find(h, nullptr, "客户北汽") == 1; }, 0},
        {"打开已有表… cancelled, then confirmed",
         [&](VxHomeDlg *h) {
             // The answers are used in order: null cancels the first file dialog and the path
             // confirms the second.
             vxm_answer_dialog(nullptr);
             vxm_answer_dialog((d / "报价单.vx").c_str());
             return h->pick_file(h, nullptr) == 0 && h->pick_file(h, nullptr) == 1;
         },
         1},
        {"换文件夹… then 关闭",
         [&](VxHomeDlg *h) {
             vxm_answer_dialog(other.path.c_str());
             return h->pick_dir(h, nullptr) == 1 && std::string(h->folder) == other.path;
         },
         0},
    };
    for (const Way &w : ways) {
        vxm_reset();
        std::string shown;
        bool user_ok = false;
        vxm_set_dialog_handler([&](int which, void *data) {
            EXPECT_EQ(which, VX_DLG_HOME);
            VxHomeDlg *h = (VxHomeDlg *)data;
            // The folder is copied before the user acts, as 换文件夹… changes it in place.
            shown = h->folder;
            user_ok = w.user(h);
            return 1;
        });
        EXPECT_EQ(home_ui(), w.result) << w.what;
        EXPECT_TRUE(user_ok) << w.what;
        EXPECT_EQ(shown, d.path) << w.what;
        if (w.result) {
            EXPECT_EQ(std::string(g_homeFile), d / "报价单.vx");
        }
        // The actions may store another folder, so the next way would otherwise open with the
        // wrong one.
        put_file(ini, d.path);
    }
    EXPECT_EQ(get_file(ini), d.path);
    // no window at all: nothing chosen
    vxm_reset();
    EXPECT_EQ(home_ui(), 0);
}

} // namespace
