// 汇总到一张表: one line per form of a folder under the header of its kind,
// unreadable forms skipped and named, the open form left as it was.
#include "share_util.h"
#include "share/export.h"
#include "share/share.h"
#include "doc/formsave.h"
#include <algorithm>

namespace {

struct FolderTable : ::testing::Test {
    std::string dir;
    void SetUp() override
    {
        tu_windows();
        dir = su_mkdir("folder");
    }
    void TearDown() override
    {
        g_modified = 0;
        su_rmdir(dir);
        tu_teardown();
    }
    // saves a tiny form as dir + name
    void form(const char *name, const TuForm &f)
    {
        su_build(f);
        vx_hwnd canvas = hwndCanvas; // saved as vexto-cli does: the model is the state
        hwndCanvas = nullptr;
        ASSERT_EQ(SaveFile(nullptr, (dir + name).c_str()), 1);
        hwndCanvas = canvas;
        model_free();
    }
};

TEST_F(FolderTable, OneLinePerFormUnderItsKind)
{
    form("a.vx", {{{"S:客户:", "R*:北汽", "R:长安"}, {"S:数量", "E:5", "S:单价：", "E:\"9\""}}});
    form("b.vx", {{{"S:客户:", "R:北汽", "R:长安"}, {"S:数量", "E:", "S:单价：", "E:7"}}});
    form("c.vx", {{{"S:颜色", "C*:红", "C*:蓝"}}});
    write_bytes(dir + "broken.vx", std::string("\x13\0\0\0vextovx:40861725384\x01", 24));
    write_bytes(dir + "notes.txt", "not a form");
    FolderTableResult res;
    std::string out = dir + "all.csv";
    ASSERT_EQ(folder_table_write(dir.c_str(), out.c_str(), "", &res), 3);
    EXPECT_EQ(res.skipped, std::vector<std::string>{"broken.vx"});
    // the options of one row are one column; the checks of a check row are
    // joined by a line feed; an empty column keeps its place
    EXPECT_EQ(su_read_utf8(out),
              "\"文件\",\"客户\",\"数量\",\"单价\",\"备注\",\r\n"
              "\"a.vx\",\"北汽\",\"5\",\"\"\"9\"\"\",\"\",\r\n"
              "\"b.vx\",\"\",\"\",\"7\",\"\",\r\n"
              "\r\n"
              "\"文件\",\"颜色\",\"备注\",\r\n"
              "\"c.vx\",\"红\n蓝\",\"\",\r\n");
}

TEST_F(FolderTable, OpenFormStaysAsItWas)
{
    form("a.vx", {{{"E:other"}}});
    su_build({{{"S:mine", "E:typed"}}});
    strcpy(filename, "C:\\open\\mine.vx");
    g_modified = 1;
    win **before = pwd;
    int rows = g_rows, cols = g_cols;
    FolderTableResult res;
    ASSERT_EQ(folder_table_write(dir.c_str(), (dir + "t.csv").c_str(), "", &res), 1);
    EXPECT_EQ(pwd, before);
    EXPECT_EQ(g_rows, rows);
    EXPECT_EQ(g_cols, cols);
    EXPECT_STREQ(tu_cell(1, 2)->text, "typed");
    EXPECT_STREQ(filename, "C:\\open\\mine.vx");
    EXPECT_EQ(g_modified, 1);
    EXPECT_NE(hwndCanvas, nullptr);
    EXPECT_STREQ(initial.font_name, "宋体");
}

TEST_F(FolderTable, SinceAndRefusals)
{
    form("a.vx", {{{"E:x"}}});
    FolderTableResult res;
    std::string out = dir + "t.csv";
    EXPECT_EQ(folder_table_write(dir.c_str(), out.c_str(), "2000-01-01", &res), 1);
    vxs_remove(out.c_str());
    // nothing written on or after that day: no table
    EXPECT_EQ(folder_table_write(dir.c_str(), out.c_str(), "2999-01-01", &res), 0);
    EXPECT_FALSE(file_exists(out));
    for (const char *bad : {"2026-13-01", "2026-1-1", "yesterday", "2026-01-01x"}) {
        EXPECT_EQ(folder_table_write(dir.c_str(), out.c_str(), bad, &res), 0) << bad;
        EXPECT_FALSE(res.error.empty());
    }
    EXPECT_EQ(folder_table_write((dir + "none").c_str(), out.c_str(), "", &res), 0);
    EXPECT_FALSE(file_exists(out));
}

TEST_F(FolderTable, MenuCommandNamesTheSkipped)
{
    form("a.vx", {{{"E:x"}}});
    write_bytes(dir + "bad.vx", std::string("\x13\0\0\0vextovx:40861725384", 23));
    tu_build({{{"E:x"}}});
    snprintf(filename, sizeof filename, "%sa.vx", dir.c_str());
    export_folder_ui(g_hwndMain);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    const std::string &t = vxm_boxes()[0].text;
    EXPECT_EQ(t.find("已把 1 张表汇总到：\n" + dir + "汇总表.csv"), 0u) << t;
    EXPECT_NE(t.find("\nbad.vx"), std::string::npos);
    EXPECT_TRUE(file_exists(dir + "汇总表.csv"));
    ASSERT_EQ(vxm_started().size(), 1u);
    EXPECT_EQ(vxm_started()[0].compare(0, 5, "open:"), 0);
    // many unreadable forms: the message lists a few and counts the rest
    for (int k = 0; k < 30; k++)
        write_bytes(dir + "bad" + std::to_string(k) + ".vx", std::string("\x13\0\0\0vextovx:40861725384", 23));
    vxm_clear_log();
    export_folder_ui(g_hwndMain);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    const std::string &many = vxm_boxes()[0].text;
    // the count, the path, a blank line, the heading, 14 names and the rest
    EXPECT_EQ(std::count(many.begin(), many.end(), '\n'), 3 + 15);
    EXPECT_NE(many.find("……另有 17 个"), std::string::npos) << many;
}

} // namespace
