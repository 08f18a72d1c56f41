// The main window's portable half: the command table and dispatch, cell
// notifications over the in-memory controls, clear-all, the small text
// helpers, scroll and zoom arithmetic, drops and the close question.
#include <gtest/gtest.h>
#include "testutil.h"
#include "ui/commands.h"
#include "ui/mainwnd.h"
#include "ui/notify.h"
#include "ui/startup.h"
#include "doc/steplog.h"
#include "doc/textfmt.h"
#include "doc/undo.h"

namespace {

// Scans a span wider than the table on both ends, so ids in the gaps (40004, 40008, 40014) and
// just outside it are checked to be refused as well as the listed ones accepted. A new command
// needs its id in this list and the count of 27 raised.
TEST(MainCommands, OnlyTheTableIdsAreCommands)
{
    const int ids[] = {40001, 40002, 40003, 40005, 40006, 40007, 40010, 40011, 40012, 40013, 40100, 40101, 40102, 40110,
                       40111, 40112, 40113, 40114, 40115, 40116, 40117, 40118, 40119, 40120, 40121, 40122, 40123};
    int count = 0;
    for (int id = 39990; id <= 40130; id++) {
        bool listed = std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
        EXPECT_EQ(is_command_id(id), listed ? 1 : 0) << id;
        count += is_command_id(id);
    }
    EXPECT_EQ(count, 27);
    // every command runs something; a menu item has a caption in a pop-up
    for (int k = 0; k < g_command_count; k++) {
        const CmdDef &c = g_commands[k];
        // Entries with id 0 are no commands and need neither a handler nor a caption. A negative
        // menu index marks a command outside the pop-ups, which may go without a caption.
        if (!c.id) continue;
        EXPECT_NE(c.run, nullptr) << c.id;
        EXPECT_LT(c.menu, g_menu_count) << c.id;
        if (c.menu >= 0) {
            EXPECT_NE(c.caption, nullptr) << c.id;
        }
    }
}

// Fixture for tests that need live windows and a form. SetUp makes the windows but no form, so a
// test calls build itself, once the canvas exists to parent the controls. The flag, name and file
// type are set each time because they are globals that earlier tests change.
class MainForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        tu_windows();
        g_modified = 0;
        strcpy(filename, "C:\\forms\\form.vx");
        file_type = 1;
    }
    void TearDown() override { tu_teardown(); }
    // the form model plus one control per cell number, as the window has them
    void build(const TuForm &f)
    {
        // The model must come first: it allocates panniu, numbers the cells and sets initial.id_q,
        // on which the control identifiers below depend.
        tu_build(f);
        for (int k = 0; k < initial.id_q; k++) {
            win *c = pwd[k];
            // Frame cells are marked used for their size texts but keep i or j at 0, so they get
            // no control. Cells from an empty spec are not used and are skipped too, leaving their
            // panniu slot null.
            if (!c->used || c->i == 0 || c->j == 0) continue;
            const char *cls = c->style == K_E || c->style == K_S ? "Edit" : "BUTTON";
            panniu[c->number] = vxs_create_control(hwndCanvas, cls, c->text, VX_WS_CHILD, 0, 0, 0, 10, 10, c->number);
            // Labels and entries also carry a status, which tu_build sets to 1, so the status
            // alone would check them. Testing is_option keeps the mark to options.
            vxs_set_check(panniu[c->number], c->status && is_option(c));
            // An option gets a second control for its text at number + id_q. Cell numbers stay
            // below id_q, so the two identifier ranges cannot meet.
            if (is_option(c))
                panniu[c->number + initial.id_q] = vxs_create_control(hwndCanvas, "Edit", c->text, VX_WS_CHILD, 0, 0, 0,
                                                                      10, 10, c->number + initial.id_q);
        }
        // Starts the undo history from the finished form, so the tests can count steps from here.
        undo_init();
    }
    int num(int r, int c) { return tu_cell(r, c)->number; }
    int checked(int r, int c) { return vxs_get_check(panniu[num(r, c)]); }
};

// Clicks radios of a family that spans two rows and checks after each click that model and
// controls agree on a single pick. By default tu_build derives the family from the row (row * 10 +
// kind), so rows 1 and 2 have to be joined by hand while row 3 stays apart.
TEST_F(MainForm, RadiosStayOnePerFamilyAcrossRows)
{
    // rows 1 and 2 hold one family (same fam); row 3 another
    build({{{"S:客户", "R*:北汽", "R:上汽"}, {"S:", "R:广汽", "R:一汽"}, {"S:尺寸", "R*:7寸", "R:10寸"}}});
    int fam = tu_cell(1, 2)->fam;
    for (int c = 2; c <= 3; c++) tu_cell(2, c)->fam = fam;
    // the system's own radio grouping unchecked the other family's radio
    vxs_set_check(panniu[num(3, 2)], 0);

    // Each step picks a radio that is not the current one: from (1,2) to (2,3), back up to (1,3),
    // then down to (2,2). So each click is a real change and the three clicks give three undo
    // steps.
    struct Step {
        int r, c;
    } steps[] = {{2, 3}, {1, 3}, {2, 2}};
    for (auto s : steps) {
        SCOPED_TRACE(s.r * 10 + s.c);
        EXPECT_EQ(cell_notify(g_hwndMain, num(s.r, s.c)), 0);
        int on = 0;
        for (int r = 1; r <= 2; r++)
            for (int c = 2; c <= 3; c++) {
                bool me = r == s.r && c == s.c;
                EXPECT_EQ(tu_cell(r, c)->status, me ? 1 : 0);
                EXPECT_EQ(checked(r, c), me ? 1 : 0);
                on += tu_cell(r, c)->status;
            }
        EXPECT_EQ(on, 1);
        EXPECT_EQ(tu_cell(3, 2)->status, 1);
        EXPECT_EQ(checked(3, 2), 1) << "the other family's pick is checked again";
    }
    EXPECT_EQ(g_modified, 1);
    EXPECT_EQ(g_undoPos, 3) << "one undo step per click";
}

// A check option simply flips, while a dated tick also writes the current date into the model text
// and its text box, and empties both when it is turned off. The clock is fixed before the clicks
// so that the expected text is known.
TEST_F(MainForm, CheckTogglesAndDateTicksTodayThenClears)
{
    build({{{"S:选项", "C:加急", "D:"}}});
    VxTime t = {2026, 1, 5, 9, 30, 0, 1};
    vxm_set_time(t);
    int chk = num(1, 2), date = num(1, 3);
    // With two rows and four columns, frame included, id_q is 8. The date cell at (1,3) has number
    // 1 * 4 + 3 = 7, so its text box answers to 15.
    VxmCtrl *datebox = vxm_ctrl(vxs_child_by_id(hwndCanvas, date + initial.id_q));
    ASSERT_NE(datebox, nullptr);

    const int want_check[] = {1, 0, 1};
    for (int w : want_check) {
        cell_notify(g_hwndMain, chk);
        EXPECT_EQ(tu_cell(1, 2)->status, w);
    }
    cell_notify(g_hwndMain, date);
    EXPECT_EQ(tu_cell(1, 3)->status, 1);
    EXPECT_STREQ(tu_cell(1, 3)->text, "2026-1-5");
    EXPECT_EQ(datebox->text, "2026-1-5");
    cell_notify(g_hwndMain, date);
    EXPECT_EQ(tu_cell(1, 3)->status, 0);
    EXPECT_STREQ(tu_cell(1, 3)->text, "");
    EXPECT_EQ(datebox->text, "");
}

// Sends the three kinds of identifier that are not option clicks. Here id_q is 8: 14 is the text
// box of option 6 and changes nothing, 8 itself is the note box and only sets the modified flag,
// and 7 is an entry, which sets the flag and keeps its text.
TEST_F(MainForm, NoteAndCompanionIdsChangeNoValues)
{
    build({{{"S:客户", "R:北汽", "E:123"}}});
    int pos = g_undoPos;
    int q = initial.id_q;
    cell_notify(g_hwndMain, num(1, 2) + q); // the option's text box
    EXPECT_EQ(g_modified, 0);
    EXPECT_EQ(tu_cell(1, 2)->status, 0);
    cell_notify(g_hwndMain, q); // the note box
    EXPECT_EQ(g_modified, 1);
    EXPECT_EQ(g_undoPos, pos) << "no undo step for the note box";
    // The note box has just set the flag, so it is lowered again to show that the entry raises it
    // by itself.
    g_modified = 0;
    cell_notify(g_hwndMain, num(1, 3)); // an entry's focus or edit
    EXPECT_EQ(g_modified, 1);
    EXPECT_STREQ(tu_cell(1, 3)->text, "123");
}

// What counts as a value depends on the kind: a radio or check loses its mark but keeps its text,
// which is its name, while for an entry or a date the text is the value and goes. The text boxes
// must be emptied along with the model.
TEST_F(MainForm, ClearEmptiesValuesKeepsNamesAndIsUndoable)
{
    build({{{"S:客户", "R*:北汽", "C*:加急"}, {"S:数量", "E:12", "D*:2026-1-2"}}});
    VxmCtrl *entry = vxm_ctrl(panniu[num(2, 2)]);
    VxmCtrl *datebox = vxm_ctrl(vxs_child_by_id(hwndCanvas, num(2, 3) + initial.id_q));
    datebox->text = "2026-1-2";
    EXPECT_EQ(run_command(g_hwndMain, CMD_CLEAR), 1);
    EXPECT_EQ(g_modified, 1);
    for (auto rc : {std::make_pair(1, 2), {1, 3}, {2, 3}}) {
        EXPECT_EQ(tu_cell(rc.first, rc.second)->status, 0);
        EXPECT_EQ(checked(rc.first, rc.second), 0);
    }
    EXPECT_STREQ(tu_cell(2, 2)->text, "");
    EXPECT_EQ(entry->text, "");
    EXPECT_STREQ(tu_cell(2, 3)->text, "");
    EXPECT_EQ(datebox->text, "");
    EXPECT_STREQ(tu_cell(1, 2)->text, "北汽");
    EXPECT_STREQ(tu_cell(1, 1)->text, "客户");
    // The whole clear is one undo step, however many cells it touches.
    EXPECT_EQ(g_undoPos, 1);
}

// 40004 lies in a gap of the table and 40124 just past its end, so run_command returns 0 for both.
// Exit is a known command and returns 1, but it only posts a message to the main window; the log
// is emptied first so that this is the one post counted.
TEST_F(MainForm, CommandsWithoutMenuItemsAndExit)
{
    build({{{"S:客户", "R:北汽"}}});
    EXPECT_EQ(run_command(g_hwndMain, 40004), 0);
    EXPECT_EQ(run_command(g_hwndMain, 40124), 0);
    vxm_clear_log();
    EXPECT_EQ(run_command(g_hwndMain, CMD_EXIT), 1);
    ASSERT_EQ(vxm_posts().size(), 1u);
    EXPECT_EQ(vxm_posts()[0].msg, 0x0010u);
    EXPECT_EQ(vxm_posts()[0].to, g_hwndMain);
}

// The refusal does not depend on the extension: even a .vx name gives 0 and the same single
// warning box. The log is emptied for each name so the count is per drop.
TEST_F(MainForm, DropsAreRefusedWithTheirBox)
{
    for (const char *name : {"C:\\a\\b.vx", "C:\\a\\b.VX", "C:\\a\\b.csv", "noext"}) {
        vxm_clear_log();
        EXPECT_EQ(drop_named(g_hwndMain, name), 0) << name;
        ASSERT_EQ(vxm_boxes().size(), 1u) << name;
        EXPECT_EQ(vxm_boxes()[0].text, "拉入文件错误!");
        EXPECT_EQ(vxm_boxes()[0].caption, "错误信息");
        EXPECT_EQ(vxm_boxes()[0].flags, VX_MB_OK | VX_MB_ICONWARNING);
    }
}

// The question needs both a set modified flag and a form file. The .VX case with type 0 shows that
// the extension is enough in either letter case, and the bare name "vx" shows that the dot is
// required.
TEST_F(MainForm, CloseAsksOnlyForModifiedForms)
{
    build({{{"S:客户", "R:北汽"}}});
    struct Case {
        const char *name;
        int type, modified, asks;
    } cases[] = {
        {"C:\\f\\a.vx", 1, 1, 1},  {"C:\\f\\a.VX", 0, 1, 1}, {"C:\\f\\a.vx", 1, 0, 0},
        {"C:\\f\\a.csv", 0, 1, 0}, {"vx", 0, 1, 0},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        strcpy(filename, c.name);
        file_type = c.type;
        g_modified = c.modified;
        vxm_clear_log();
        // The answer is set up even where no box is expected. Without a question, or with No,
        // close_check returns 1 and the window may close.
        vxm_answer_box(VX_IDNO);
        EXPECT_EQ(close_check(g_hwndMain), 1);
        EXPECT_EQ(vxm_boxes().size(), (size_t)c.asks);
        if (c.asks) {
            EXPECT_EQ(vxm_boxes()[0].text, "是否保存当前修改？");
            EXPECT_EQ(vxm_boxes()[0].caption, "关闭前确认");
            EXPECT_EQ(vxm_boxes()[0].flags, VX_MB_YESNO | VX_MB_ICONQUESTION);
        }
        vxm_clear_log();
    }
}

// a writable folder of the test run, as a GBK path with backslashes
static std::string temp_form(const char *name)
{
    // The folder and the file name are joined without a separator, so vxs_temp_dir has to deliver
    // a trailing one. The process id keeps test runs at the same time from using each other's
    // files.
    char dir[260];
    vxs_temp_dir(dir, sizeof dir);
    return std::string(dir) + std::to_string(vxs_process_id()) + "_" + name;
}

// Takes close_check through its three outcomes: Yes with a good save returns 1 and lowers the
// flag, No returns 1 without writing, and Yes with a failed save returns 0, which keeps the window
// and the unsaved changes.
TEST_F(MainForm, CloseYesSavesAndAFailedSaveKeepsTheWindow)
{
    build({{{"S:客户", "R:北汽"}}});
    std::string path = temp_form("vexto_close_test.vx");
    // A file left by an earlier run would make the existence check below pass without a save.
    vxs_remove(path.c_str());
    snprintf(filename, sizeof filename, "%s", path.c_str());
    g_modified = 1;
    vxm_answer_box(VX_IDYES);
    EXPECT_EQ(close_check(g_hwndMain), 1);
    EXPECT_EQ(g_modified, 0);
    EXPECT_NE(vxs_file_attributes(path.c_str()), VX_ATTR_MISSING) << "Yes wrote the form";
    // Removed before the No case, which proves that nothing was written by finding the file still
    // absent.
    vxs_remove(path.c_str());

    // No leaves the file as it was
    g_modified = 1;
    vxm_answer_box(VX_IDNO);
    EXPECT_EQ(close_check(g_hwndMain), 1);
    EXPECT_EQ(vxs_file_attributes(path.c_str()), VX_ATTR_MISSING);

    // a folder that does not exist: the save fails and the window stays
    std::string bad = temp_form("no_such_folder_vx\\a.vx");
    snprintf(filename, sizeof filename, "%s", bad.c_str());
    g_modified = 1;
    vxm_clear_log();
    vxm_answer_box(VX_IDYES);
    EXPECT_EQ(close_check(g_hwndMain), 0);
    // An assertion that ends the test, because back() on an empty list is undefined. Only the last
    // box is compared, so the save may report its own failure in more than one.
    ASSERT_GE(vxm_boxes().size(), 2u) << "the question, the save's own report, then ours";
    EXPECT_EQ(vxm_boxes().back().text, "保存失败，窗口未关闭。");
    EXPECT_EQ(vxm_boxes().back().caption, "提示");
    EXPECT_EQ(vxm_boxes().back().flags, VX_MB_OK | VX_MB_ICONERROR);
    EXPECT_EQ(g_modified, 1);
}

// A good save shows exactly one box and lowers the modified flag. After a failed one the success
// text must not appear and the flag must stay up, or the close question would be skipped and the
// changes lost.
TEST_F(MainForm, SaveCommandReportsSuccessOnly)
{
    build({{{"S:客户", "R:北汽"}}});
    std::string path = temp_form("vexto_save_test.vx");
    snprintf(filename, sizeof filename, "%s", path.c_str());
    g_modified = 1;
    vxm_clear_log();
    EXPECT_EQ(run_command(g_hwndMain, CMD_SAVE), 1);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].text, "保存成功.");
    EXPECT_EQ(vxm_boxes()[0].caption, "");
    EXPECT_EQ(vxm_boxes()[0].flags, VX_MB_OK | VX_MB_ICONWARNING);
    EXPECT_EQ(g_modified, 0);
    vxs_remove(path.c_str());

    std::string bad = temp_form("no_such_folder_vx\\b.vx");
    snprintf(filename, sizeof filename, "%s", bad.c_str());
    g_modified = 1;
    vxm_clear_log();
    run_command(g_hwndMain, CMD_SAVE);
    for (auto &b : vxm_boxes()) EXPECT_NE(b.text, "保存成功.");
    EXPECT_EQ(g_modified, 1);
}

// A null dialog answer stands for cancel. run_command still returns 1 then, since that value says
// the command was found, not that anything was saved; the flag and the boxes tell the two apart.
TEST_F(MainForm, SaveAsReportsSuccessAndACancelChangesNothing)
{
    build({{{"S:客户", "R:北汽"}}});
    std::string path = temp_form("vexto_saveas_test.vx");
    vxs_remove(path.c_str());
    g_modified = 1;
    vxm_clear_log();
    vxm_answer_dialog(nullptr);
    EXPECT_EQ(run_command(g_hwndMain, CMD_SAVE_AS), 1);
    for (auto &b : vxm_boxes()) EXPECT_NE(b.text, "保存成功.");
    EXPECT_EQ(g_modified, 1);

    vxm_answer_dialog(path.c_str());
    run_command(g_hwndMain, CMD_SAVE_AS);
    ASSERT_FALSE(vxm_boxes().empty());
    EXPECT_EQ(vxm_boxes().back().text, "保存成功.");
    EXPECT_EQ(g_modified, 0);
    EXPECT_NE(vxs_file_attributes(path.c_str()), VX_ATTR_MISSING);
    vxs_remove(path.c_str());
}

// Row 1 starts with three checked radios in one family, and only the last, at (1,4), keeps its
// mark. No controls are created here, so the clean-up has to work on the model alone.
TEST(MainStart, RadioCleanUpKeepsTheLastOfAFamily)
{
    tu_windows();
    tu_build({{{"S:客户", "R*:北汽", "R*:上汽", "R*:广汽"}, {"S:尺寸", "R*:7寸", "C*:x", "C*:y"}}});
    radio_cleanup();
    EXPECT_EQ(tu_cell(1, 2)->status, 0);
    EXPECT_EQ(tu_cell(1, 3)->status, 0);
    EXPECT_EQ(tu_cell(1, 4)->status, 1);
    EXPECT_EQ(tu_cell(2, 2)->status, 1) << "another family";
    EXPECT_EQ(tu_cell(2, 3)->status, 1) << "checks are not radios";
    EXPECT_EQ(tu_cell(2, 4)->status, 1);
    tu_teardown();
}

TEST_F(MainForm, CheckMarksFollowTheStatusOfRadiosChecksAndDates)
{
    build({{{"S:客户", "R*:北汽", "R:上汽", "C*:x", "C:y", "D*:2026-1-2", "E:5"}}});
    // Every mark is first set to the opposite of its cell's status (1 - 1 = 0, 1 - 0 = 1), so an
    // option that set_check_marks passed over would show up as a mismatch. The entry in column 7
    // has no mark and stays out.
    for (int c = 2; c <= 6; c++) vxs_set_check(panniu[num(1, c)], 1 - tu_cell(1, c)->status);
    set_check_marks();
    for (int c = 2; c <= 6; c++) EXPECT_EQ(checked(1, c), tu_cell(1, c)->status) << c;
}

// The dump has one line for each cell number, frame cells included, which lets a line be found by
// its number. This form gives 2 * 3 = 6 lines, and the radio at (1,2) is number 1 * 3 + 2 = 5, the
// last one.
TEST(MainStart, CellDumpLines)
{
    tu_windows();
    tu_build({{{"S:客户", "R*:北汽"}}});
    FILE *f = tmpfile();
    ASSERT_NE(f, nullptr);
    cells_dump(f);
    // The stream was just written, and C requires a repositioning call before the same stream is
    // read.
    rewind(f);
    char line[256];
    std::vector<std::string> lines;
    while (fgets(line, sizeof line, f)) lines.push_back(line);
    fclose(f);
    ASSERT_EQ((int)lines.size(), initial.id_q);
    // the checked radio's line names its place, kind, state and text
    const std::string &l = lines[tu_cell(1, 2)->number];
    EXPECT_NE(l.find(" i= 1 j= 2 type=R  "), std::string::npos) << l;
    EXPECT_NE(l.find(" st=1 p=[北汽]\n"), std::string::npos) << l;
    EXPECT_NE(lines[tu_cell(1, 1)->number].find("type=S  "), std::string::npos);
    tu_teardown();
}

// The date goes after whatever text the buffer already holds, so the buffer must be a terminated
// string beforehand, if only an empty one.
TEST(MainText, FormatDateTimeAppendsWithoutLeadingZeros)
{
    struct Case {
        VxTime t;
        const char *before, *want;
    } cases[] = {
        {{2026, 1, 5, 0, 0, 0, 0}, "", "2026-1-5"},
        {{2026, 12, 21, 0, 0, 0, 0}, "", "2026-12-21"},
        {{2026, 10, 1, 0, 0, 0, 0}, "日期 ", "日期 2026-10-1"},
    };
    for (auto &c : cases) {
        vxm_set_time(c.t);
        char buf[32];
        strcpy(buf, c.before);
        EXPECT_STREQ(FormatDateTime(buf, sizeof buf), c.want);
    }
    // a full buffer is cut, never overrun
    char small[8] = "abc";
    // Eight bytes leave room for seven characters and the terminator: "abc" takes three, so only
    // "2026" of "2026-12-21" fits.
    vxm_set_time({2026, 12, 21, 0, 0, 0, 0});
    FormatDateTime(small, sizeof small);
    EXPECT_STREQ(small, "abc2026");
    vxm_reset();
}

// Each character that a Windows file name cannot hold, and the blank, becomes a dash. The last
// case guards the two-byte characters: 0x5C is also the backslash and 0x7C the bar, so replacing
// byte by byte without skipping the second byte of a pair would break them.
TEST(MainText, RemovespacialMakesFileNames)
{
    struct Case {
        const char *in, *want;
    } cases[] = {
        {"a\\b/c:d*e?f>g<h\"i|j k", "a-b-c-d-e-f-g-h-i-j-k"},
        {"北汽 7寸", "北汽-7寸"},
        {"", ""},
        // 0x81 0x5C and 0x81 0x7C are single GBK characters: kept whole
        {"x\x81\x5Cy\x81\x7C", "x\x81\x5Cy\x81\x7C"},
    };
    for (auto &c : cases) {
        char buf[64];
        strcpy(buf, c.in);
        EXPECT_STREQ(removespacial(buf), c.want) << c.in;
    }
}

// Hour, minute and second are padded to two digits and milliseconds to three, and the line ends in
// a carriage return and line feed.
TEST(MainLog, LineFormat)
{
    char line[128];
    step_log_format(line, sizeof line, 9, 5, 3, 7, 1234, "boot:name");
    EXPECT_STREQ(line, "09:05:03.007 [pid 1234] boot:name\r\n");
}

TEST(MainScroll, RequestsAndClamps)
{
    // min 0, max 1000, page 300: positions stay within 0..700
    struct Case {
        // Codes 0 and 1 move by 20, 2 and 3 by a page, 4 and 5 take the track position, 6 and 7 go
        // to the ends, and 8 leaves the position alone. The upper end is max - page, so 600 + 300
        // = 900 is cut to 700.
        int code, pos, track, want;
    } cases[] = {
        {0, 100, 0, 80},    {1, 100, 0, 120}, {2, 100, 0, 0}, {3, 100, 0, 400}, {3, 600, 0, 700}, {4, 100, 555, 555},
        {5, 100, 900, 700}, {6, 400, 0, 0},   {7, 0, 0, 700}, {8, 123, 0, 123}, {0, 10, 0, 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(scroll_request(c.code, c.pos, 0, 1000, 300, c.track), c.want) << c.code << " " << c.pos;
    // page larger than the range: the position stays at the minimum
    EXPECT_EQ(scroll_request(1, 0, 0, 100, 300, 0), 0);
    // One wheel notch of 120 moves 60 the opposite way: 100 becomes 40. The same limits apply, so
    // 30 - 60 stops at 0 and 690 + 60 at 700.
    struct W {
        int pos, delta, want;
    } wheel[] = {{0, -120, 60}, {100, 120, 40}, {30, 120, 0}, {690, -120, 700}};
    for (auto &w : wheel) EXPECT_EQ(wheel_scroll_pos(w.pos, 0, 1000, 300, w.delta), w.want);
}

// One notch changes the scale by 0.1 within 0.6 to 3.0. From 2.95 it still moves, cut to 3.0, and
// counts as a change; at a limit already, the call returns 0 and the scroll stays put.
TEST(MainZoom, KeepsThePointUnderTheCursorAndClamps)
{
    struct Case {
        float scale;
        int sx, sy, px, py, delta;
        int changed;
        float want_scale;
    } cases[] = {
        {1.0f, 0, 0, 200, 100, 120, 1, 1.1f},   {1.0f, 50, 80, 300, 200, -120, 1, 0.9f},
        {2.0f, 400, 300, 10, 10, 120, 1, 2.1f}, {3.0f, 100, 100, 10, 10, 120, 0, 3.0f},
        {0.6f, 0, 0, 10, 10, -120, 0, 0.6f},    {2.95f, 0, 0, 10, 10, 120, 1, 3.0f},
    };
    for (auto &c : cases) {
        float s = c.scale;
        int sx = c.sx, sy = c.sy;
        EXPECT_EQ(zoom_about(&s, &sx, &sy, c.px, c.py, c.delta), c.changed);
        EXPECT_FLOAT_EQ(s, c.want_scale);
        if (!c.changed) {
            EXPECT_EQ(sx, c.sx);
            continue;
        }
        // the logical point under the cursor before and after agree within a pixel
        double before = (c.sx + c.px) / c.scale, after = (sx + c.px) / s;
        // A scroll that ends at 0 may have been held there, and then the point cannot stay under
        // the cursor, so it is not compared. The tolerance is one screen pixel in logical units,
        // as scroll positions are whole numbers.
        if (sx > 0) {
            EXPECT_NEAR(before, after, 1.01 / s);
        }
        double by = (c.sy + c.py) / c.scale, ay = (sy + c.py) / s;
        if (sy > 0) {
            EXPECT_NEAR(by, ay, 1.01 / s);
        }
        EXPECT_GE(sx, 0);
        EXPECT_GE(sy, 0);
    }
}

TEST(MainSelection, BoxesHitsAndArrows)
{
    win c = {};
    c.rect[0] = 10;
    c.rect[1] = 20;
    c.rect[2] = 110;
    c.rect[3] = 45;
    int box[4];
    // Each edge is scaled first and the scroll taken off afterwards: left 10 * 2 - 5 = 15, top 20
    // * 2 - 7 = 33, right 110 * 2 - 5 = 215, bottom 45 * 2 - 7 = 83.
    cell_screen_box(&c, 2.0f, 5, 7, box);
    EXPECT_EQ(box[0], 15);
    EXPECT_EQ(box[1], 33);
    EXPECT_EQ(box[2], 215);
    EXPECT_EQ(box[3], 83);
    // The left edge is outside the box while the right and bottom edges are inside, so cells that
    // share a vertical edge do not both claim a click on it.
    EXPECT_FALSE(box_hit(box, 15, 50));
    EXPECT_TRUE(box_hit(box, 16, 50));
    EXPECT_TRUE(box_hit(box, 215, 83));
    EXPECT_FALSE(box_hit(box, 216, 83));

    // With 3 rows and 4 columns the selection runs over 0..2 and 0..3, row and column 0 included.
    // The steps build on each other: a key at the border returns 0 and leaves the place as it was,
    // without wrapping round, and so does a key that is no arrow.
    initial.rows = 3;
    initial.cols = 4;
    point_ij = {0, 0, 0};
    struct Step {
        int vk, moved, i, j;
    } steps[] = {
        {0x25, 0, 0, 0}, {0x26, 0, 0, 0}, {0x27, 1, 0, 1}, {0x27, 1, 0, 2}, {0x27, 1, 0, 3}, {0x27, 0, 0, 3},
        {0x28, 1, 1, 3}, {0x28, 1, 2, 3}, {0x28, 0, 2, 3}, {0x25, 1, 2, 2}, {0x2E, 0, 2, 2},
    };
    for (auto &s : steps) {
        EXPECT_EQ(selection_arrow(s.vk), s.moved) << s.vk;
        EXPECT_EQ(point_ij.i, s.i);
        EXPECT_EQ(point_ij.j, s.j);
    }
}

} // namespace
