// The exports: the record and table layouts, the content-derived name, the
// choice of a free file name, the family repair and the UTF-8 files.
#include "share_util.h"
#include "share/export.h"
#include "share/share.h"
#include "doc/formsave.h"
#include "model/encoding.h"
#include "base/gbk.h"
#include <cstdlib>

namespace {

// The forms under test live in globals such as pwd, g_rows and initial, so tu_teardown runs after
// each test to keep one form from leaking into the next. line() and name() pass a null window: the
// texts then come from the model, and no controls have to exist.
struct Export : ::testing::Test {
    void TearDown() override { tu_teardown(); }
    std::string line() { return export_record_line(nullptr); }
    std::string name(int add_date = 0, int skip = 0)
    {
        // The returned string is on the heap and belongs to the caller, hence the free(). A null
        // result becomes "(null)", because building a std::string from a null pointer is
        // undefined; the comparison then fails with a readable text.
        char *n = file_name_output(nullptr, add_date, skip);
        std::string s = n ? n : "(null)";
        free(n);
        return s;
    }
};

TEST_F(Export, RecordLayout)
{
    struct Case {
        const char *what;
        TuForm form;
        std::vector<std::vector<int>> same; // (row, col, group)
        const char *want;
    };
    // su_build gives each option or entry without a group its own one, so cells share a field
    // where `same` joins them. In the first case A and x share group 2 and x is unchecked, so they
    // yield the one field "A"; C is unchecked and yields none, which leaves A, B and D. The last
    // "" in each expected line is the empty note.
    const Case cases[] = {
        {"columns 1, 2 and 4 hold a checked option, 3 nothing: three fields",
         {{{"R*1:A", "R1:x"}, {"R*2:B"}, {"R3:C"}, {"R*4:D"}}},
         {{1, 1, 2}, {1, 2, 2}},
         "\"A\",\"B\",\"D\",\"\","},
        {"two checks of one column: one field, a line feed between",
         {{{"C*:x", "C:y", "C*:z"}}},
         {{1, 1, 5}, {1, 2, 5}, {1, 3, 5}},
         "\"x\nz\",\"\","},
        {"quotes doubled, tabs and line ends as blanks", {{{"E:say \"hi\"\tnow"}}}, {}, "\"say \"\"hi\"\" now\",\"\","},
        {"an empty entry is an empty field; labels are no column", {{{"S:label", "E:"}}}, {}, "\"\",\"\","},
        {"an unchecked option writes nothing", {{{"R:off"}}}, {}, "\"\","},
    };
    for (const Case &c : cases) {
        su_build(c.form, c.same);
        EXPECT_EQ(line(), c.want) << c.what;
        // TearDown runs once per test, not once per round, so each case frees its own form before
        // the next one is built.
        model_free();
    }
}

TEST_F(Export, RecordNoteComesLast)
{
    su_build({{{"R*:A"}}});
    // The note sits in the slot right after the cells, at index id_q, which loops over k < id_q do
    // not reach. Its line feed turns into a blank, while a line feed that joins two checks of one
    // column is kept.
    tu_set(&pwd[initial.id_q]->text, "line1\nline2");
    EXPECT_EQ(line(), "\"A\",\"line1 line2\",");
}

TEST_F(Export, TypedTextsDecideOverTheModel)
{
    // The windows and controls must exist before texts can be set in them. The model is built with
    // "A" and "old", so finding "A2" and "new" in the export shows that the texts in the controls
    // win once a window is passed.
    su_build({{{"R*:A", "R:B", "E:old"}}});
    tu_windows();
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    // the user renamed option A in its box and typed into the entry
    vxs_set_text(tu_text_ctl(1, 1), "A2");
    vxs_set_text(tu_main_ctl(1, 3), "new");
    status_check(g_hwndMain);
    EXPECT_EQ(export_record_line(g_hwndMain), "\"A2\",\"new\",\"\",");
    // The content name follows the typed texts too. Each value is followed by a hyphen, so the raw
    // name ends in one.
    char *n = file_name_output(g_hwndMain, 0, 0);
    EXPECT_STREQ(n, "A2-new-");
    free(n);
}

TEST_F(Export, FamilyCheckRepairsTheLastChecked)
{
    su_build({{{"R*:A", "R*:B", "R:C"}, {"R:x", "R:y"}}});
    tu_windows();
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    // This also checks C, which the model holds as unchecked, so window and model disagree before
    // the check runs. The later result, C alone being on, can therefore come only from the state
    // of the controls.
    for (int c = 1; c <= 3; c++) vxs_set_check(tu_main_ctl(1, c), 1);
    // two inconsistent families: row 1 has three checks, row 2 none on at all
    EXPECT_EQ(fam_selfcheck(g_hwndMain, 0), 2);
    EXPECT_EQ(tu_cell(1, 1)->status, 1); // without repair nothing changes
    // The return value counts the inconsistent families found, so it is 2 with and without repair.
    // The repair keeps the last checked control of row 1 and writes the outcome to both the model
    // and the controls.
    EXPECT_EQ(fam_selfcheck(g_hwndMain, 1), 2);
    for (int c = 1; c <= 3; c++) {
        EXPECT_EQ(tu_cell(1, c)->status, c == 3) << c;
        EXPECT_EQ(vxs_get_check(tu_main_ctl(1, c)), c == 3) << c;
    }
    EXPECT_EQ(tu_cell(2, 1)->status, 0); // no checked control: left alone
    // Row 1 is consistent now and drops out of the count. Row 2 is still counted, since with
    // nothing checked there is no choice to keep.
    EXPECT_EQ(fam_selfcheck(g_hwndMain, 1), 1);
}

TEST_F(Export, ContentName)
{
    struct Case {
        const char *what;
        TuForm form;
        std::vector<std::vector<int>> same;
        int skip_dated;
        const char *want;
    };
    // In the last case the first text with its hyphen takes 201 bytes, and a second one would
    // bring the name to 402, past 247. It is left out but uses up the second of five groups, so a,
    // b and c fill the third to fifth and d is not reached.
    std::string long_text(200, 'x');
    std::string long_cell = "E:" + long_text;
    const Case cases[] = {
        {"no values", {{{"S:a", "R:b"}}}, {}, 0, "vexto-"},
        {"one text per group, first of each", {{{"C*:a", "C*:b"}, {"E:c"}}}, {{1, 1, 7}, {1, 2, 7}}, 0, "a-c-"},
        {"其他 takes the entry to its right", {{{"R*:其他", "S:x", "E:蓝色", "E:红"}}}, {}, 0, "蓝色-红-"},
        {"其它 as well", {{{"C*:其它", "E:绿"}}}, {}, 0, "绿-"},
        {"其他 beside an empty entry stays", {{{"R*:其他", "E:"}}}, {}, 0, "其他-"},
        {"at most five groups", {{{"E:1", "E:2", "E:3", "E:4", "E:5", "E:6"}}}, {}, 0, "1-2-3-4-5-"},
        {"dated cells skipped on request", {{{"D*:2026-1-2", "E:v"}}}, {}, 1, "v-"},
        {"dated cells taken otherwise", {{{"D*:2026-1-2", "E:v"}}}, {}, 0, "2026-1-2-v-"},
        {"a text past 247 bytes is skipped, its group still counts",
         {{{long_cell.c_str(), long_cell.c_str(), "E:a", "E:b", "E:c", "E:d"}}},
         {},
         0,
         nullptr},
    };
    for (const Case &c : cases) {
        su_build(c.form, c.same);
        // A null `want` marks the case whose expected name is put together at run time from
        // long_text.
        if (c.want)
            EXPECT_EQ(name(0, c.skip_dated), c.want) << c.what;
        else
            EXPECT_EQ(name(), long_text + "-a-b-c-") << c.what;
        model_free();
    }
}

TEST_F(Export, ContentNameKeysSortByGroup)
{
    // group order decides, not cell order; cells without a group come last
    su_build({{{"E:first", "E:second", "E:third"}}}, {{1, 1, 30}, {1, 2, 20}});
    // su_build has already replaced a missing group by 1000 plus the cell's index, so the group is
    // cleared after the build. The keys are then 30, 20 and none, which gives second, first,
    // third.
    tu_cell(1, 3)->group = 0;
    EXPECT_EQ(name(), "second-first-third-");
}

TEST_F(Export, ContentNameWithDate)
{
    tu_windows();
    // A fixed clock makes the dated name comparable.
    vxm_set_time(VxTime{2026, 3, 4, 5, 6, 7, 1});
    // The literal is split because "\x01b" would be read as one hexadecimal escape. The control
    // character between a and b is dropped from the name.
    su_build({{{"R*:北汽",
                "E:a\x01"
                "b"}}});
    // With a date, the closing hyphen gives way to an underscore and the zero-padded time down to
    // the minute; the seconds, 7 here, are left out.
    EXPECT_EQ(name(1), "北汽-ab_2026_03_04_05_06");
    model_free();
    su_build({{{"S:x"}}});
    // Without any value the fallback name gets no date, even when one is asked for.
    EXPECT_EQ(name(1), "vexto-");
}

TEST_F(Export, FileNames)
{
    struct Case {
        const char *value;
        const char *record, *table;
    };
    // Both names start from the content name, "a b:c?-" in the third case. The record name loses
    // the closing hyphen and keeps the blank: "a b-c-". The table name keeps that hyphen, turns
    // the blank into another and appends 1: "a-b-c--1". The record name also drops dots and blanks
    // at its end, so "..." leaves nothing and falls back to "vexto".
    const Case cases[] = {
        {nullptr, "vexto.csv", "vexto-1.csv"},
        {"A/B", "A-B.csv", "A-B-1.csv"},
        {"a b:c?", "a b-c-.csv", "a-b-c--1.csv"},
        {"x. ", "x.csv", "x.--1.csv"},
        {"...", "vexto.csv", "...-1.csv"},
        // 癨 ends in the byte of a backslash: the character stays whole
        {"\xB0\x5C|", "\xB0\x5C-.csv", "\xB0\x5C--1.csv"},
    };
    for (const Case &c : cases) {
        std::string e = c.value ? std::string("E:") + c.value : "S:";
        su_build({{{e.c_str()}}});
        EXPECT_EQ(export_record_name(nullptr), c.record) << (c.value ? c.value : "none");
        EXPECT_EQ(export_table_name(nullptr), c.table) << (c.value ? c.value : "none");
        model_free();
    }
}

TEST_F(Export, NameReadCutsOnACharacter)
{
    std::string text = "a";
    for (int k = 0; k < 200; k++) text += "表";
    su_build({{{("E:" + text).c_str()}}});
    char buf[260];
    // The text is 401 bytes long: one for "a" and two for each of the 200 characters. The buffer
    // of 260 leaves room for 259 and the terminator.
    file_name_read(nullptr, tu_cell(1, 1), buf, sizeof buf);
    EXPECT_EQ(strlen(buf), 259u); // "a" and 129 characters
    std::u16string w;
    EXPECT_TRUE(vxs_mb_to_wide(VX_CP_GBK, buf, strlen(buf), &w)); // no half character at the end
    EXPECT_EQ(name(), "vexto-"); // longer than 247 bytes: not taken
}

TEST_F(Export, ChoosesTheNextFreeName)
{
    std::string dir = su_mkdir("choose");
    std::string chosen;
    int err = 0, created = 0;
    // `created` tells whether the chosen name was free (1) or belongs to an existing file that
    // will be replaced (0).
    ASSERT_EQ(export_choose_file(dir.c_str(), "a.b.csv", &chosen, &err, &created), 1);
    EXPECT_EQ(chosen, "a.b.csv");
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(file_exists(dir + "a.b.csv")); // nothing under the name before its content
    EXPECT_FALSE(file_exists(dir + "a.b.csv.tmp"));
    write_bytes(dir + "a.b.csv", "old");
    ASSERT_EQ(export_choose_file(dir.c_str(), "a.b.csv", &chosen, &err, &created), 1);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(read_bytes(dir + "a.b.csv"), "old"); // an existing file is not cut
    // a name that cannot be opened for writing (here: a folder holds it)
    su_subdir(dir + "x.csv");
    // With the plain name and "(2)" both blocked, the search goes on to "(3)". The number is
    // placed before the extension.
    su_subdir(dir + "x(2).csv");
    ASSERT_EQ(export_choose_file(dir.c_str(), "x.csv", &chosen, &err, &created), 1);
    EXPECT_EQ(chosen, "x(3).csv");
    // no extension of more than five characters is split off
    su_subdir(dir + "y.longext");
    ASSERT_EQ(export_choose_file(dir.c_str(), "y.longext", &chosen, &err, &created), 1);
    EXPECT_EQ(chosen, "y.longext(2)");
    // a name so long that no numbered candidate fits: the last name tried
    std::string big(250 - dir.size(), 'n');
    // Folder and name together make exactly 250 characters, so even "(2)" would lengthen the path
    // to 253. The subtraction is unsigned and needs a scratch path shorter than 250.
    su_subdir(dir + big);
    EXPECT_EQ(export_choose_file(dir.c_str(), big, &chosen, &err, &created), 0);
    EXPECT_EQ(chosen, big);
    // The subfolders are removed before su_rmdir, because the system deletes a folder only when it
    // is empty.
    su_rmsub(dir + big);
    su_rmsub(dir + "x.csv");
    su_rmsub(dir + "x(2).csv");
    su_rmsub(dir + "y.longext");
    su_rmdir(dir);
}

TEST_F(Export, RunsWriteUtf8FilesInTheFolder)
{
    std::string dir = su_mkdir("run");
    su_build({{{"S:客户", "R*:北汽", "R:\"长安\""}, {"S:", "T:1", "E:7寸"}}});
    tu_windows();
    layout_create_controls(g_hwndMain, hwndCanvas, nullptr);
    std::string name;
    // `name` receives the bare file name without the folder, so the checks below put dir in front
    // of it.
    ASSERT_EQ(export_run(g_hwndMain, EXPORT_RECORD, dir.c_str(), 0, &name), 1);
    EXPECT_EQ(name, "北汽-7寸.csv");
    std::string raw = read_bytes(dir + name);
    ASSERT_GE(raw.size(), 3u);
    EXPECT_EQ(raw.compare(0, 3, "\xEF\xBB\xBF"), 0);
    EXPECT_GT(utf8_seq_count(raw.c_str() + 3), 0); // UTF-8 throughout, no GBK byte left
    EXPECT_EQ(su_read_utf8(dir + name), "\"北汽\",\"7寸\",\"\",");
    ASSERT_EQ(export_run(g_hwndMain, EXPORT_TABLE, dir.c_str(), 0, &name), 1);
    EXPECT_EQ(name, "北汽-7寸-1.csv");
    // The first line holds the column widths, and each row starts with its height. ● and ○ mark a
    // checked and an unchecked option, ※ an entry; the empty label and the "T:1" cell stay blank.
    // The last two literals join into one line of four commas, one for the leading column and one
    // for each of the three cells.
    EXPECT_EQ(su_read_utf8(dir + name),
              "1,7,7,7,\n"
              "1,\"客户\",\"●北汽\",\"○\"\"长安\"\"\",\n"
              "1,,,\"※7寸\",\n"
              ",," // the note box is empty: no quotes
              ",,\n");
    // a second run reuses the names; no temporary file stays behind
    ASSERT_EQ(export_run(g_hwndMain, EXPORT_RECORD, dir.c_str(), 0, &name), 1);
    std::vector<std::string> names;
    vxs_list_dir(dir.c_str(), "*", &names);
    // One record file and one table file; a leftover temporary file would make it three.
    EXPECT_EQ(names.size(), 2u);
    EXPECT_TRUE(vxm_boxes().empty());
    EXPECT_TRUE(vxm_started().empty()); // nothing opened without asking
    su_rmdir(dir);
}

TEST_F(Export, TableWidthsHeightsAndSkippedCells)
{
    su_build({{{"S:", "T:1", "T:pic", "D*:2026-1-2", "D:"}, {"C*:on", "C:off"}}});
    mm[1].width = 0;
    mm[2].width = 21;
    mm[3].width = 20;
    mm[0].width = 0;
    mm_y[1].height = 0;
    mm_y[2].height = 11;
    // Widths 0 and 21 come out as 7 while 20 is kept, and heights 0 and 11 come out as 1. Row 2
    // has two cells out of five columns, so three empty fields fill it up and each line has the
    // same number of commas.
    EXPECT_EQ(csv_table_text(nullptr, g_rows, g_cols),
              "1,7,7,20,7,7,\n"
              "1,,,\"◇ pic\",\"★ 2026-1-2\",\"☆ \",\n"
              "1,\"■on\",\"□off\",,,,\n"
              ",,,,,,\n");
}

TEST_F(Export, TableFailureIsLoggedAndShown)
{
    std::string dir = su_mkdir("fail");
    su_build({{{"E:v"}}});
    tu_windows();
    std::string name;
    su_subdir(dir + "v-1.csv");
    // Together with the plain name, 60 candidates are blocked. The search gives up after "(60)"
    // and reports that name.
    for (int n = 2; n <= 60; n++) su_subdir(dir + "v-1(" + std::to_string(n) + ").csv");
    EXPECT_EQ(export_run(g_hwndMain, EXPORT_TABLE, dir.c_str(), 0, &name), 0);
    EXPECT_EQ(name, "v-1(60).csv");
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].caption, "错误信息");
    EXPECT_EQ(vxm_boxes()[0].text.find("导出失败：文件名不可用：\nv-1(60).csv"), 0u);
    // The log is written into the export folder. The comparison stops at "errno=", since the
    // number depends on the system.
    EXPECT_EQ(read_bytes(dir + "vexto_err.txt").find("export-fail name=[v-1(60).csv] errno="), 0u);
    // a record export whose name is taken by something it cannot write goes to "(2)"
    vxm_clear_log();
    su_subdir(dir + "v.csv");
    ASSERT_EQ(export_run(g_hwndMain, EXPORT_RECORD, dir.c_str(), 0, &name), 1);
    EXPECT_EQ(name, "v(2).csv");
    EXPECT_EQ(su_read_utf8(dir + name), "\"v\",\"\",");
    EXPECT_TRUE(vxm_boxes().empty());
    su_rmsub(dir + "v.csv");
    vxs_remove((dir + "v(2).csv").c_str());
    // The search starts from the plain name again on each run, so "v.csv" is used as soon as
    // nothing blocks it.
    EXPECT_EQ(export_run(g_hwndMain, EXPORT_RECORD, dir.c_str(), 0, &name), 1); // v.csv is free
    vxs_remove((dir + "v.csv").c_str());
    su_rmsub(dir + "v-1.csv");
    for (int n = 2; n <= 60; n++) su_rmsub(dir + "v-1(" + std::to_string(n) + ").csv");
    su_rmdir(dir);
}

TEST_F(Export, MenuExportsOpenTheFinishedFile)
{
    su_build({{{"E:menu_open_test"}}});
    tu_windows();
    strcpy(filename, "C:\\forms\\a.vx");
    int flag = 0;
    ASSERT_EQ(output2excel(g_hwndMain, filename, &flag, 0), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(vxm_ctrl(g_hwndMain)->text, filename);
    ASSERT_EQ(vxm_started().size(), 1u);
    const std::string &s = vxm_started()[0];
    EXPECT_EQ(s.compare(0, 5, "open:"), 0);
    EXPECT_NE(s.find("menu_open_test.csv"), std::string::npos);
    // No folder was passed, so the file lands in the working directory, where su_rmdir would not
    // find it.
    vxs_remove("menu_open_test.csv");
}

TEST(CsvUtf8, LargeTableConvertsWhole)
{
    std::string dir = su_mkdir("big");
    std::string p = dir + "big.csv", gbk;
    // Each line is 11 bytes in GBK and 13 in UTF-8, so about 2.2 MB grow to 2.6 MB during the
    // conversion.
    for (int k = 0; k < 200000; k++) gbk += "\"北汽\",\"x\"\n";
    write_bytes(p, gbk);
    ASSERT_EQ(CsvConvertToUtf8Bom(p.c_str()), 1);
    // su_read_utf8 returns "" when the byte-order mark is missing or the bytes do not convert, so
    // this one comparison covers the mark, the encoding and the length.
    EXPECT_EQ(su_read_utf8(p), gbk);
    su_rmdir(dir);
}

} // namespace
