// Adding rows at the end, the named option row and deleting the last row.
#include <gtest/gtest.h>
#include "editform.h"
#include "dialogs.h"
#include "edit/rows.h"
#include "edit/structure.h"
#include "model/family.h"

namespace {

// The tests open a form, add or delete its last row and compare that row as one line of types and
// texts, often once more after a reload to show that the file holds the same. The frame is row 0,
// so kForm's four rows make g_rows 5 and an added row gets index 5. Its last row has height 2 and
// the others 1, which shows where a new row takes its height from. Forms opened in a test's own
// loop are torn down there.
const TuForm kForm = {{{"S:客户", "R*:北汽", "R:上汽", "C*:加急"},
                       {"S:尺寸", "R:7寸", "R*:10寸", ""},
                       {"S:备注", "E:旧", "D*:2026-1-2", ""},
                       {"S:末行", "E:", "", ""}},
                      {1, 1, 1, 2},
                      {}};

// Some tests open further forms after SetUp and tear them down themselves, so ef_open must work
// over an open form and tu_teardown must bear a second call.
class Rows : public ::testing::Test {
protected:
    void SetUp() override { ef_open(kForm); }
    void TearDown() override { tu_teardown(); }
};

TEST_F(Rows, CountsAndTemplates)
{
    // The template is the first row with the most cells of the kind: rows 1 and 2 both have two
    // radios, so mode 1 takes row 1; rows 3 and 4 both have one entry, so mode 3 takes row 3.
    struct Case {
        int mode, max, tmpl;
    } cases[] = {{1, 2, 1}, {2, 1, 1}, {3, 1, 3}};
    for (const Case &k : cases) {
        EXPECT_EQ(row_max_kind(k.mode), k.max) << k.mode;
        EXPECT_EQ(row_find_template(k.mode), k.tmpl) << k.mode;
    }
    EXPECT_EQ(row_label_col(1), 1);
    EXPECT_EQ(row_count_nonempty(1), 4); // the frame cell does not count
    EXPECT_EQ(row_count_kind(1, 1), 2);
    EXPECT_STREQ(row_target_type(2), "C");
    EXPECT_STREQ(row_target_type(0), "S");
    EXPECT_STREQ(row_target_prefix(1), "○");
    EXPECT_STREQ(row_target_prefix(0), "※");
    EXPECT_EQ(row_type_matches("K", 1), 1);
    EXPECT_EQ(row_type_matches("C", 1), 0);
    // Mode 0 copies the last row as it is, so no type counts as its kind.
    EXPECT_EQ(row_type_matches("E", 0), 0);
    char t[16] = "最多 ";
    // The size given is that of the whole buffer, not of the room left after the text already in
    // it.
    row_txt_append_num(t, sizeof t, 12, " 个");
    EXPECT_STREQ(t, "最多 12 个");
}

TEST(RowsCounts, WithoutTheKindTheDialogShowsUsedCellsLessTheLabel)
{
    // Neither row has a radio. Row 1 uses three cells, and less the label that leaves 2; in the
    // form below, 1 - 1 = 0 is raised to 1.
    ef_open({{{"S:甲", "E:1", "E:2"}, {"S:乙", ""}}, {}, {}});
    EXPECT_EQ(row_max_kind(1), 2);
    EXPECT_EQ(row_find_template(1), 1);
    tu_teardown();
    ef_open({{{"S:甲"}, {""}}, {}, {}});
    EXPECT_EQ(row_max_kind(2), 1); // never below 1
    tu_teardown();
}

TEST_F(Rows, EachModeBuildsItsRow)
{
    // Modes 1 to 3 give every used cell after the template's label the wanted type and leave
    // blanks blank. Mode 1 turns R, R, C of row 1 into three radios, although the dialog's count
    // for it is 2; mode 3 turns E, D and a blank of row 3 into two entries and a blank. With no
    // text yet, raw is the type's sign alone.
    struct Case {
        int mode;
        const char *row, *raw2;
    } cases[] = {
        {0, "S:末行|E:||", "※"},
        {1, "S:新行|R:|R:|R:", "○"},
        {2, "S:新行|C:|C:|C:", "□"},
        {3, "S:新行|E:|E:|", "※"},
    };
    for (const Case &k : cases) {
        ef_open(kForm);
        tu_main_ctl(3, 2)->text = "刚打的"; // captured before the edit
        ASSERT_EQ(row_add_impl(g_hwndMain, k.mode), 1) << k.mode;
        ASSERT_EQ(g_rows, 6);
        EXPECT_EQ(ef_row(5), k.row) << k.mode;
        EXPECT_STREQ(tu_cell(5, 2)->raw, k.raw2) << k.mode;
        EXPECT_STREQ(tu_cell(3, 2)->text, "刚打的");
        EXPECT_EQ(mm_y[5].height, 2); // as tall as the previous last row
        EXPECT_FALSE(tu_cell(5, 0)->text[0]); // the frame carries only the height
        EXPECT_STREQ(tu_cell(5, 0)->raw, "2");
        ef_expect_edited();
        // Ticks are not taken over from the row that served as pattern.
        for (int c = 1; c < g_cols; c++) EXPECT_EQ(tu_cell(5, c)->status, 0);
        // The row is checked again from the saved file, as the types have to be found again on
        // loading.
        ef_reload("rows_mode");
        ASSERT_EQ(g_rows, 6) << k.mode;
        EXPECT_EQ(ef_row(5), k.row) << k.mode;
        EXPECT_EQ(mm_y[5].height, 2);
        tu_teardown();
    }
}

TEST(RowsCopy, CopyKeepsNamesAndEmptiesValues)
{
    ef_open({{{"S:甲", "R:一", "R:二"}, {"S:型号", "R*:大", "C*:加急", "D*:2026-1-2", "E:值", "T:pic", ""}}, {}, {}});
    ASSERT_EQ(row_add_impl(g_hwndMain, 0), 1);
    EXPECT_EQ(ef_row(3), "S:型号|R:大|C:加急|D:|E:|T:|");
    // raw is the type's sign followed by the name, so emptied values leave a bare sign while
    // options keep both. The list begins at column 1, hence c - 1.
    const char *raws[] = {"型号", "○大", "□加急", "☆", "※", "◇", ""};
    for (int c = 1; c < g_cols; c++) EXPECT_STREQ(tu_cell(3, c)->raw, raws[c - 1]) << c;
    // the empty label stays an unused blank, so no nameless option appears later
    EXPECT_EQ(tu_cell(3, 7)->used, 0);
    ef_reload("rows_copy");
    EXPECT_EQ(ef_row(3), "S:型号|R:大|C:加急|D:|E:|T:|");
    // The copied radios need a fam of their own, or they would count together with those of row 2.
    EXPECT_NE(tu_cell(3, 2)->fam, tu_cell(2, 2)->fam);
    tu_teardown();
}

TEST(RowsCopy, KindMissingEverywhereGivesOnlyTheLabel)
{
    ef_open({{{"S:甲", "R:一", "R:二"}, {"S:乙", "E:x", ""}}, {}, {}});
    // No row has a check box, so there is no pattern to take cells from and the two cells after
    // the label stay blank.
    ASSERT_EQ(row_add_impl(g_hwndMain, 2), 1);
    EXPECT_EQ(ef_row(3), "S:新行||");
    tu_teardown();
}

TEST_F(Rows, NamedRowTakesNamesFromTheFirstOptionColumn)
{
    // Empty names are skipped and leave no gap. Five entries hold four names, of which the three
    // cells after the label take three; the first three entries hold two names, so one cell stays
    // blank.
    const char *names[] = {"蔚来", "", "理想", "小鹏", "极氪"};
    struct Case {
        int count, check;
        const char *row;
    } cases[] = {
        {5, 0, "S:新客户|R:蔚来|R:理想|R:小鹏"}, // more names than cells: the rest dropped
        {3, 0, "S:新客户|R:蔚来|R:理想|"}, // fewer: the spare cell is an unused blank
        {1, 1, "S:新客户|C:蔚来||"},
    };
    for (const Case &k : cases) {
        ef_open(kForm);
        ASSERT_EQ(row_add_words(g_hwndMain, "新客户", names, k.count, k.check), 1);
        EXPECT_EQ(ef_row(5), k.row);
        EXPECT_STREQ(tu_cell(5, 2)->raw, k.check ? "□蔚来" : "○蔚来");
        EXPECT_FALSE(tu_cell(5, 0)->text[0]);
        ef_expect_edited();
        ef_reload("rows_words");
        EXPECT_EQ(ef_row(5), k.row);
        EXPECT_NE(tu_cell(5, 2)->fam, tu_cell(1, 2)->fam);
        // The second option is there only in the radio cases with two names or more; those must
        // share one fam within the row.
        if (tu_cell(5, 3)->used) {
            EXPECT_EQ(tu_cell(5, 2)->fam, tu_cell(5, 3)->fam);
        }
        tu_teardown();
    }
}

TEST(RowsWords, NothingToPlaceChangesNothing)
{
    const char *names[] = {"甲", "乙"};
    const char *empty[] = {"", ""};
    // Each case must be refused before the edit begins: the row count, the modified flag and the
    // number of controls stay as they were.
    struct Case {
        TuForm form;
        const char *const *names;
        int count;
    } cases[] = {
        {{{{"S:甲"}, {"S:乙"}}, {}, {}}, names, 2}, // no cell to hold a name
        {kForm, names, 0},
        {kForm, empty, 2},
        {kForm, nullptr, 2},
    };
    for (const Case &k : cases) {
        ef_open(k.form);
        int rows = g_rows;
        size_t kids = vxm_children(hwndCanvas).size();
        EXPECT_EQ(row_add_words(g_hwndMain, "新", k.names, k.count, 0), 0);
        EXPECT_EQ(g_rows, rows);
        EXPECT_EQ(g_modified, 0);
        EXPECT_EQ(vxm_children(hwndCanvas).size(), kids);
        tu_teardown();
    }
}

TEST(RowsWords, LongNamesAreCutAtACharacter)
{
    ef_open(kForm);
    std::string longName;
    for (int k = 0; k < 400; k++) longName += "长";
    const char *names[] = {longName.c_str()};
    ASSERT_EQ(row_add_words(g_hwndMain, "x", names, 1, 0), 1);
    // 400 characters are 800 bytes in GBK. 510 bytes are 255 whole characters, while 511 would end
    // on half of one.
    EXPECT_EQ(strlen(tu_cell(5, 2)->text), 510u);
    tu_teardown();
}

TEST_F(Rows, AddRowFromTheDialog)
{
    vxm_set_dialog_handler([](int which, void *data) {
        EXPECT_EQ(which, VX_DLG_ROW_ADD);
        VxRowAddDlg *d = (VxRowAddDlg *)data;
        // The array has no entry for mode 0, so index 0 belongs to mode 1.
        EXPECT_EQ(d->max_kind[0], 2);
        EXPECT_EQ(d->max_kind[1], 1);
        EXPECT_EQ(d->max_kind[2], 1);
        d->mode = 1;
        return 1;
    });
    EXPECT_EQ(row_add_last(g_hwndMain), 1);
    EXPECT_EQ(g_rows, 6);
    vxm_set_dialog_handler([](int, void *data) {
        ((VxRowAddDlg *)data)->mode = -1;
        return 1;
    });
    // The row added above has set the flag; it is cleared so that the check below speaks for the
    // cancelled dialog alone.
    g_modified = 0;
    EXPECT_EQ(row_add_last(g_hwndMain), 1); // cancelled: success without change
    EXPECT_EQ(g_rows, 6);
    EXPECT_EQ(g_modified, 0);
    vxm_set_dialog_handler(nullptr);
    EXPECT_EQ(row_add_last(g_hwndMain), 1); // the dialog did not run
    EXPECT_EQ(g_rows, 6);
}

TEST_F(Rows, DeleteLastAsksAndDeletes)
{
    // This answer serves one question; the later deletions prepare none and go ahead.
    vxm_answer_box(VX_IDNO);
    EXPECT_EQ(row_del_last(g_hwndMain), 0);
    EXPECT_EQ(g_rows, 5);
    EXPECT_EQ(g_modified, 0);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].text, "最后一行里有内容：\n  末行\n\n确定删除这一行吗？");
    EXPECT_EQ(vxm_boxes()[0].caption, "删除行");
    EXPECT_EQ(vxm_boxes()[0].flags, (unsigned)(VX_MB_YESNO | VX_MB_ICONQUESTION));

    // The note is emptied in the model and typed only into its box, so it survives just if
    // deleting reads the controls first.
    pwd[initial.id_q]->text[0] = 0;
    vxm_ctrl(vxs_child_by_id(hwndCanvas, initial.id_q))->text = "便条";
    EXPECT_EQ(row_del_last(g_hwndMain), 1);
    EXPECT_EQ(g_rows, 4);
    EXPECT_STREQ(pwd[initial.id_q]->text, "便条");
    EXPECT_EQ(ef_row(3), "S:备注|E:旧|D:2026-1-2|");
    ef_expect_edited();
    ef_reload("rows_del");
    EXPECT_EQ(g_rows, 4);
    EXPECT_STREQ(pwd[initial.id_q]->text, "便条");
    // down to three rows, then nothing more is deleted and nothing asked
    vxm_clear_log();
    EXPECT_EQ(row_del_last(g_hwndMain), 1);
    EXPECT_EQ(g_rows, 3);
    // The frame and two rows have to remain; the refusal comes before the question.
    EXPECT_EQ(row_del_last(g_hwndMain), 0);
    EXPECT_EQ(g_rows, 3);
    EXPECT_EQ(vxm_boxes().size(), 1u);
}

TEST(RowsDelete, QuestionListsSixTextsInABoundedBuffer)
{
    std::string huge;
    // 600 characters are 1200 bytes, more than the whole question may take.
    for (int k = 0; k < 600; k++) huge += "字";
    std::vector<std::string> last = {"S:" + huge, "S:b", "S:c", "S:d", "S:e", "S:f", "S:g", "S:h"};
    ef_open({{{"S:a"}, {"S:a"}, {"S:a"}, last}, {}, {}});
    vxm_answer_box(VX_IDNO);
    EXPECT_EQ(row_del_last(g_hwndMain), 0);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    const std::string &q = vxm_boxes()[0].text;
    EXPECT_LT(q.size(), 1024u);
    // The closing question has to stay complete behind so long a text, so the texts are cut and
    // not the end.
    EXPECT_EQ(q.substr(q.size() - strlen("\n确定删除这一行吗？")), "\n确定删除这一行吗？");
    // The long text and b to f are the six, which makes g the seventh.
    EXPECT_EQ(q.find("  g\n"), std::string::npos); // only six texts
    // the cut never splits a character: the text converts cleanly
    std::u16string w;
    EXPECT_EQ(vxs_mb_to_wide(VX_CP_GBK, q.data(), q.size(), &w), 1);
    tu_teardown();
}

TEST(RowsDelete, EmptyLastRowAsksPlainly)
{
    ef_open({{{"S:a"}, {"S:a"}, {"S:a"}, {""}}, {}, {}});
    // An empty row is still asked about, in a wording without a list.
    EXPECT_EQ(row_del_last(g_hwndMain), 1);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].text, "确定删除最后一行吗？");
    tu_teardown();
}

} // namespace
