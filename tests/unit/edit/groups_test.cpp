// Inserting, re-typing and deleting option groups, with their dialogs'
// rules and messages.
#include <gtest/gtest.h>
#include <functional>
#include "editform.h"
#include "dialogs.h"
#include "edit/groups.h"
#include "edit/structure.h"

namespace {

// Drives label matching, count checks, row edits and their commands against a small in-memory
// form, then compares the cells, row records and message boxes they leave. The row edits return 0
// when they change nothing; the commands put a dialog in front of them and a message behind them.
// Dialogs are answered by a handler that fills in the dialog's record, and questions by a queued
// answer. Fixture tests start from this form, where * marks a tick and the numbers are row
// heights. A frame row and column are added, so 6 rows of 4 cells give g_rows 7 and g_cols 5.
const TuForm kForm = {{{"S:客户", "R*:北汽", "R:上汽", ""},
                       {"S:销售", "R:张三", "R*:李四", "C:加急"},
                       {"S:项目阶段", "C*:立项", "C*:开发", "C:上线"},
                       {"S:应急反应", "R:", "R:", ""},
                       {"S:备注", "E:旧", "", ""},
                       {"S:销售二部", "R:王五", "", ""}},
                      {1, 1, 1, 1, 2, 1},
                      {}};

class Groups : public ::testing::Test {
protected:
    void SetUp() override { ef_open(kForm); }
    void TearDown() override
    {
        // Handlers here may capture a test's locals by reference, so none may stay installed once
        // the test has returned.
        vxm_set_dialog_handler(nullptr);
        tu_teardown();
    }
};

// Either text may contain the other once the blanks around both are trimmed, but a text that is
// empty after trimming matches nothing. In the byte case the label's two bytes do occur at offset
// 1 of the row text, so a plain byte search would wrongly report a match.
TEST(GroupLabels, MatchEitherWayOnCharacters)
{
    struct Case {
        const char *row, *label;
        int match;
    } cases[] = {
        {"销售", "销售", 1},
        {"销售二部", "销售", 1},
        {"售", "销售", 1}, // the row label inside the given one
        {" 销售\t", "销售 ", 1},
        {"客户", "销售", 0},
        {"", "销售", 0},
        {"销售", "  ", 0},
        {"\xB0\xA1\xB0\xA1", "\xA1\xB0", 0}, // bytes across two characters are no match
        {"Abc", "abc", 0}, // byte-exact
    };
    for (const Case &k : cases) EXPECT_EQ(gops_label_matches(k.row, k.label), k.match) << k.row << "/" << k.label;
    char t[32] = " \t 销售 \r\n";
    gops_trim(t);
    EXPECT_STREQ(t, "销售");
}

// The count is forced into 1..room: "0" and "" become 1, "9" with room 5 becomes 5, and a number
// too long for an int still ends at the room, 3. A blank label or a room of 0 refuses the insert
// instead.
TEST(GroupInsertConfirm, CountsAreClampedAndEmptyLabelsRefused)
{
    struct Case {
        const char *label, *count;
        int room, result, out;
        const char *text;
    } cases[] = {
        {"  销售 ", "4", 5, GOPS_OK, 4, "销售"},
        {"销售", "0", 5, GOPS_OK, 1, "销售"},
        {"销售", "", 5, GOPS_OK, 1, "销售"},
        {"销售", "9", 5, GOPS_OK, 5, "销售"},
        {"销售", "99999999999999999999999999999", 3, GOPS_OK, 3, "销售"},
        {" ", "4", 5, GOPS_NO_LABEL, -1, ""},
        {"销售", "4", 0, GOPS_NO_ROOM, -1, "销售"},
    };
    for (const Case &k : cases) {
        char label[128];
        // A refusal must leave this -1 untouched, while the trimmed label is written in either
        // case.
        int count = -1;
        const char *msg = nullptr;
        EXPECT_EQ(gops_insert_confirm(k.label, k.count, k.room, label, &count, &msg), k.result) << k.label << k.count;
        EXPECT_EQ(count, k.out) << k.label << k.count;
        EXPECT_STREQ(label, k.text);
        const char *want = k.result == GOPS_NO_LABEL ? "先写这一组叫什么。"
            : k.result == GOPS_NO_ROOM ? "这张表这一行放不下控件了，先把表加宽（或减少控件数）。"
                                       : "";
        EXPECT_STREQ(msg ? msg : "", want);
    }
}

TEST_F(Groups, InsertAppendsALabelledEmptyGroup)
{
    EXPECT_EQ(gops_lcol(), 1);
    // Room is what lies right of the label column: 5 columns less the frame and the label leave 3.
    EXPECT_EQ(row_group_max(), 3);
    EXPECT_EQ(row_add_group(g_hwndMain, "新组", 4, 0), 0); // does not fit beside the label
    EXPECT_EQ(g_modified, 0);
    ASSERT_EQ(row_add_group(g_hwndMain, " 应急 ", 2, 1), 1);
    ASSERT_EQ(g_rows, 8);
    // The label is stored trimmed, and the column beyond the two requested boxes stays unused.
    EXPECT_EQ(ef_row(7), "S:应急|C:|C:|");
    EXPECT_STREQ(tu_cell(7, 2)->raw, "□");
    EXPECT_EQ(mm_y[7].height, mm_y[6].height); // as tall as the row it follows
    ef_expect_edited();
    ef_reload("groups_insert");
    EXPECT_EQ(ef_row(7), "S:应急|C:|C:|");
}

// The last row has no label to align with, so the column comes from the rows above it. With the
// label in column 2 of 5, two columns remain for options, and column 1 of the new row stays
// unused.
TEST(GroupInsert, AnEmptyLastRowTakesTheLabelColumnFromAbove)
{
    ef_open({{{"", "S:甲", "R:一", "R:二"}, {"", "S:乙", "R:三", ""}, {"", "", "", ""}}, {}, {}});
    EXPECT_EQ(gops_lcol(), 2);
    EXPECT_EQ(row_group_max(), 2);
    ASSERT_EQ(row_add_group(g_hwndMain, "新", 2, 0), 1);
    EXPECT_EQ(ef_row(4), "|S:新|R:|R:");
    tu_teardown();
}

TEST(GroupInsert, NoRoomWhenTheLabelIsInTheLastColumn)
{
    ef_open({{{"S:甲", "R:一"}, {"", "S:尾"}}, {}, {}});
    // The last row decides, although row 1 has its label further left: label column 2 of 3 leaves
    // 3 - 1 - 2 = 0.
    EXPECT_EQ(row_group_max(), 0);
    EXPECT_EQ(row_add_group(g_hwndMain, "x", 1, 0), 0);
    tu_teardown();
}

// The result counts the option cells in the matching rows, including those that already have the
// wanted kind. For 销售 that is three in row 2, with the check box 加急 among them, and one in row 6,
// giving 4.
TEST_F(Groups, RetypeChangesEveryMatchingRow)
{
    EXPECT_EQ(row_change_kind(g_hwndMain, "项目阶段", 0), 3);
    EXPECT_EQ(ef_row(3), "S:项目阶段|R:立项|R:开发|R:上线");
    EXPECT_EQ(tu_cell(3, 2)->status, 1);
    EXPECT_EQ(tu_cell(3, 3)->status, 0); // one choice: the leftmost tick stays
    EXPECT_STREQ(tu_cell(3, 2)->raw, "●立项");
    EXPECT_STREQ(tu_cell(3, 3)->raw, "○开发");
    EXPECT_EQ(tu_cell(3, 2)->fam, tu_cell(3, 4)->fam);
    ef_expect_edited();
    // The second retype then runs on a model read from the file, which shows that the single
    // remaining tick was saved too.
    ef_reload("groups_kind");
    EXPECT_EQ(ef_row(3), "S:项目阶段|R:立项|R:开发|R:上线");
    EXPECT_EQ(tu_cell(3, 2)->status, 1);
    EXPECT_EQ(tu_cell(3, 3)->status, 0);

    // 销售 and 销售二部: all their option cells, whichever group they belong to
    EXPECT_EQ(row_change_kind(g_hwndMain, "销售", 1), 4);
    EXPECT_EQ(ef_row(2), "S:销售|C:张三|C:李四|C:加急");
    EXPECT_EQ(ef_row(6), "S:销售二部|C:王五||");
    EXPECT_EQ(tu_cell(2, 3)->status, 1);
    EXPECT_EQ(tu_cell(2, 2)->style, 5);
}

TEST_F(Groups, RetypeOfAnUnknownLabelChangesNothing)
{
    EXPECT_EQ(row_change_kind(g_hwndMain, "财务", 1), 0);
    EXPECT_EQ(row_change_kind(g_hwndMain, "  ", 1), 0);
    EXPECT_EQ(row_change_kind(g_hwndMain, nullptr, 1), 0);
    EXPECT_EQ(g_modified, 0);
}

TEST_F(Groups, DeletingAnEmptyGroupRemovesItsRowAndMovesTheRestUp)
{
    // Typed into the control only; the model still holds 旧. The edit has to take over the control
    // texts before it moves rows, or this entry would be lost.
    tu_main_ctl(5, 2)->text = "刚打的";
    // Result 1 means the whole row went, as its options have no text. No answer was queued for the
    // question, and the delete goes ahead.
    ASSERT_EQ(row_del_group(g_hwndMain, "应急反应"), 1);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].text,
              "要删掉「应急反应」这一组（表里第 4 行）。\n这一组现在有：\n  [    ] \n  [    ] \n"
              "\n这一行只剩这一组，确定把整行删掉吗？");
    EXPECT_EQ(vxm_boxes()[0].caption, "减少一组");
    EXPECT_EQ(g_rows, 6);
    EXPECT_EQ(ef_row(4), "S:备注|E:刚打的||");
    EXPECT_EQ(mm_y[4].height, 2); // the height moved up with its row
    EXPECT_EQ(ef_row(5), "S:销售二部|R:王五||");
    ef_expect_edited();
    ef_reload("groups_del");
    EXPECT_EQ(g_rows, 6);
    EXPECT_EQ(ef_row(4), "S:备注|E:刚打的||");
    EXPECT_EQ(mm_y[4].height, 2);
}

TEST_F(Groups, DeletingANamedGroupClearsItAndKeepsTheRow)
{
    // Result 2 means the options were cleared and the row stayed. One call takes one family: first
    // the radios 张三 and 李四, then the check box 加急.
    ASSERT_EQ(row_del_group(g_hwndMain, "销售"), 2);
    EXPECT_EQ(vxm_boxes()[0].text,
              "要删掉「销售」这一组（表里第 2 行）。\n这一组现在有：\n  [    ] 张三\n  [已选] 李四\n"
              "  [    ] 加急\n\n这一行还有别的内容，只把这一组清空，行和别的东西保留。\n确定吗？");
    EXPECT_EQ(ef_row(2), "S:销售|||C:加急"); // the check box is another family
    ef_expect_edited();
    // Only the label is left after this call, yet the row stays, because the deleted option had a
    // name.
    EXPECT_EQ(row_del_group(g_hwndMain, "销售"), 2);
    EXPECT_EQ(ef_row(2), "S:销售|||");
    // a row without options is no group: nothing more is deleted
    EXPECT_EQ(row_del_group(g_hwndMain, "销售"), 0);
    EXPECT_EQ(g_rows, 7);
}

TEST_F(Groups, DeleteRefusesRowsWithoutOptionsAndAnsweredNo)
{
    EXPECT_EQ(row_del_group(g_hwndMain, "备注"), 0); // entries only
    EXPECT_EQ(row_del_group(g_hwndMain, "财务"), 0);
    // Has to be checked before the next delete, which does ask its question.
    EXPECT_TRUE(vxm_boxes().empty());
    vxm_answer_box(VX_IDNO);
    EXPECT_EQ(row_del_group(g_hwndMain, "应急反应"), 0);
    // A declined question returns 0 just as an unknown label does; this flag tells the two apart.
    EXPECT_EQ(g_delgDeclined, 1);
    EXPECT_EQ(g_rows, 7);
    EXPECT_EQ(g_modified, 0);
}

// Two rows and the frame make g_rows 3, and the delete is refused before any question is asked.
TEST(GroupDelete, ThreeRowsAreTooFew)
{
    ef_open({{{"S:甲", "R:"}, {"S:乙", "R:"}}, {}, {}});
    EXPECT_EQ(row_del_group(g_hwndMain, "甲"), 0);
    EXPECT_EQ(g_rows, 3);
    EXPECT_TRUE(vxm_boxes().empty());
    tu_teardown();
}

// ---- the commands with scripted dialogs -----------------------------------

struct UiCase {
    void (*run)(vx_hwnd);
    int which;
    std::function<void(void *)> answer; // null: cancelled
    const char *message; // null: no message
};

TEST_F(Groups, CommandsReportTheirResults)
{
    const UiCase cases[] = {
        {row_insert_group_ui, VX_DLG_GROUP_INSERT,
         [](void *p) {
             VxGroupInsertDlg *d = (VxGroupInsertDlg *)p;
             EXPECT_EQ(d->room, 3);
             // The record starts at 4 even though only 3 fit here.
             EXPECT_EQ(d->count, 4);
             strcpy(d->label, "应急");
             d->count = 2;
             d->check = 1;
             d->ok = 1;
         },
         "已在表尾插入一组「应急」，2 个空白复选。\n用「编辑 → 修改成组名称」把它们填上名字。"},
        {row_insert_group_ui, VX_DLG_GROUP_INSERT, nullptr, nullptr},
        {row_change_kind_ui, VX_DLG_GROUP_KIND,
         [](void *p) {
             VxGroupKindDlg *d = (VxGroupKindDlg *)p;
             // Both options of 客户 are radios already and still count as 2. The kind is left as the
             // dialog record presets it, which is single choice.
             strcpy(d->label, "客户");
             d->ok = 1;
         },
         "「客户」这一组的 2 个控件已改成单选。"},
        {row_change_kind_ui, VX_DLG_GROUP_KIND,
         [](void *p) {
             VxGroupKindDlg *d = (VxGroupKindDlg *)p;
             strcpy(d->label, "财务");
             d->ok = 1;
         },
         "表里没有叫「财务」的这一组（按行首的 label 找）。"},
        {row_del_group_ui, VX_DLG_GROUP_DEL,
         [](void *p) {
             VxGroupDelDlg *d = (VxGroupDelDlg *)p;
             strcpy(d->label, "应急反应");
             d->ok = 1;
         },
         "已删掉「应急反应」整行，下面的行已经上移。"},
        {row_del_group_ui, VX_DLG_GROUP_DEL,
         [](void *p) {
             VxGroupDelDlg *d = (VxGroupDelDlg *)p;
             strcpy(d->label, "项目阶段");
             d->ok = 1;
         },
         "已把「项目阶段」这一组的选项清空，这一行和别的内容都保留。"},
        {row_del_group_ui, VX_DLG_GROUP_DEL,
         [](void *p) {
             VxGroupDelDlg *d = (VxGroupDelDlg *)p;
             // 备注 does label row 5, but a row with only an entry is reported like a missing label.
             strcpy(d->label, "备注");
             d->ok = 1;
         },
         "表里没有叫「备注」的这一组（按行首的 label 找）。"},
    };
    for (const UiCase &k : cases) {
        // Reopened for each case, so a row deleted by one case is there again for the next.
        ef_open(kForm);
        vxm_set_dialog_handler([&](int which, void *data) {
            EXPECT_EQ(which, k.which);
            // A cancelled dialog is one whose ok stays 0; the handler returns 1 either way.
            if (k.answer) k.answer(data);
            return 1;
        });
        k.run(g_hwndMain);
        const std::vector<VxmBox> &boxes = vxm_boxes();
        if (!k.message) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(g_modified, 0);
        } else {
            ASSERT_FALSE(boxes.empty());
            // A delete shows its question first, so the result is the last box, not the first.
            EXPECT_EQ(boxes.back().text, k.message);
            EXPECT_EQ(boxes.back().flags, (unsigned)(VX_MB_OK | VX_MB_ICONINFORMATION));
        }
        tu_teardown();
    }
}

// The declined delete returns 0, as for a missing label, but the command must not follow it with
// the not-found message.
TEST_F(Groups, DeleteAnsweredNoShowsNothingMore)
{
    vxm_set_dialog_handler([](int, void *p) {
        VxGroupDelDlg *d = (VxGroupDelDlg *)p;
        strcpy(d->label, "应急反应");
        d->ok = 1;
        return 1;
    });
    vxm_answer_box(VX_IDNO);
    row_del_group_ui(g_hwndMain);
    EXPECT_EQ(vxm_boxes().size(), 1u); // only the question
    EXPECT_EQ(g_rows, 7);
}

TEST(GroupCommands, NoFormOpen)
{
    // Windows only, without a form: the commands have to stop before they open their dialog.
    tu_windows();
    void (*runs[])(vx_hwnd) = {row_insert_group_ui, row_change_kind_ui, row_del_group_ui};
    const char *caps[] = {"插入一组", "更改控件类型", "减少一组"};
    for (int k = 0; k < 3; k++) {
        // Cleared for each command, so the count of one box below belongs to this command alone.
        vxm_clear_log();
        runs[k](g_hwndMain);
        ASSERT_EQ(vxm_boxes().size(), 1u);
        EXPECT_EQ(vxm_boxes()[0].text, "先打开一张表。");
        EXPECT_EQ(vxm_boxes()[0].caption, caps[k]);
        EXPECT_TRUE(vxm_dialogs().empty());
    }
    tu_teardown();
}

} // namespace
