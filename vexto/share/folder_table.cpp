// 汇总到一张表: the forms of one folder as one table, one line per form, so
// that many filled forms of one kind need not be copied into a sheet by hand.
#include "export.h"
#include "share.h"
#include "../base/gbk.h"
#include "../base/limits.h"
#include "../doc/formsave.h"
#include "../doc/view.h"
#include "../model/aside.h"
#include "../model/load.h"
#include "../model/model.h"
#include <cstdlib>
#include <cstring>

// ---- one form ------------------------------------------------------------------------

int folder_table_parse_day(const char *t, int *y, int *m, int *d)
{
    // The fixed length and the digit check leave atoi nothing but digits up to a dash or the end:
    // "2024-03-09" gives 2024, 3, 9. Signs, blanks and short forms such as "2024-3-9" are refused.
    if (!t || strlen(t) != 10 || t[4] != '-' || t[7] != '-') return 0;
    for (int k : {0, 1, 2, 3, 5, 6, 8, 9})
        if (t[k] < '0' || t[k] > '9') return 0;
    *y = atoi(t);
    *m = atoi(t + 5);
    *d = atoi(t + 8);
    // The day is checked against 31 for every month, so "2024-02-31" passes; the result serves
    // only as a bound to compare with.
    return *m >= 1 && *m <= 12 && *d >= 1 && *d <= 31;
}

// the label of an export column: the nearest non-empty label left of its
// first cell in the same row, without a final colon
static std::string column_label(const win *first)
{
    // Stays empty when no label is found; the column then still gets a heading, an empty one. Row
    // 0 and column 0 are not searched.
    std::string label;
    if (g_table && first->i > 0 && first->i < g_rows && g_table[first->i])
        for (int col = first->j - 1; col >= 1 && label.empty(); col--) {
            const win *c = g_table[first->i][col];
            if (c && is_label(c) && c->used && c->text && c->text[0]) label = c->text;
        }
    // A plain colon is one byte and cannot be the second half of a GBK character, which starts at
    // 0x40; the full-width colon takes two bytes.
    if (label.size() >= 1 && label.back() == ':')
        label.pop_back();
    else if (label.size() >= 2 && label.compare(label.size() - 2, 2, "\xA3\xBA") == 0) // ：
        label.resize(label.size() - 2);
    return label;
}

namespace {
// Forms with equal labels in equal order share a block of the table. The export column numbers
// themselves are not compared.
struct FormLine {
    std::vector<std::string> labels; // the kind of form
    std::string line;
};
} // namespace

// Adds the comma after the field as well, so every line of the table ends in one. A"B becomes
// "A""B", with its comma.
static std::string quoted(const std::string &text)
{
    std::string f = "\"";
    put_field_text(&f, text.c_str());
    return f + "\",";
}

// the loaded form's line (and its columns' labels)
static FormLine form_line(const char *name)
{
    FormLine out;
    status_check(nullptr);
    // The cell at id_q is the note; it stays out of the columns and is added last.
    int n = initial.id_q < g_slots ? initial.id_q : g_slots;
    std::map<int, const win *> first; // each export column's first cell
    for (int k = 0; k < n; k++) {
        const win *c = pwd[k];
        // The status is not looked at here, so the set of columns depends on the form's layout and
        // not on how it was filled in.
        if (c && c->output >= 1 && !first.count(c->output)) first[c->output] = c;
    }
    std::map<int, std::string> fields = export_column_fields(nullptr);
    out.line = quoted(name);
    for (auto &col : first) {
        out.labels.push_back(column_label(col.second));
        // A column without any cell of status 1 is missing from fields and gets an empty field, or
        // later values would slide left. With columns 1, 2 and 4 and nothing in 2, the line reads
        // "a","","d",.
        auto f = fields.find(col.first);
        // The text from export_column_fields already has its quotes doubled; passing it through
        // quoted would double them again.
        out.line += '"' + (f == fields.end() ? std::string() : f->second) + "\",";
    }
    out.line += '"' + export_note_field(nullptr) + "\",";
    return out;
}

// Checks the arguments, reads the forms one after another into the global model, puts the open
// form back, then groups the lines and writes them. On each failure it returns 0 with res->error
// set.
int folder_table_write(const char *folder, const char *out_path, const char *since, FolderTableResult *res)
{
    res->forms = 0;
    res->skipped.clear();
    res->error.clear();
    std::string dir = folder ? folder : "";
    if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
    // sy stays 0 when no date is given, which switches the date filter off below.
    int sy = 0, sm = 0, sd = 0;
    if (since && *since && !folder_table_parse_day(since, &sy, &sm, &sd)) {
        res->error = "not a date (YYYY-MM-DD)";
        return 0;
    }
    // An empty folder name is refused instead of standing for the current folder.
    int attr = dir.empty() ? VX_ATTR_MISSING : vxs_file_attributes(dir.c_str());
    if (attr == VX_ATTR_MISSING || !(attr & VX_ATTR_DIR)) {
        res->error = "not a folder";
        return 0;
    }
    std::vector<std::string> names;
    vxs_list_dir(dir.c_str(), "*.vx", &names);
    std::vector<FormLine> lines;
    // no control of the open form may answer for the forms read meanwhile
    ModelAside keep;
    model_set_aside(&keep);
    vx_hwnd canvas = hwndCanvas;
    hwndCanvas = nullptr;
    for (const std::string &name : names) {
        std::string path = dir + name;
        if (sy) {
            VxTime t;
            if (!vxs_file_mtime(path.c_str(), &t)) {
                res->skipped.push_back(name);
                continue;
            }
            // Year, month and day as one number compare in date order: 2024-03-09 is 20240309. A
            // form of the day itself is kept, and an older one is passed over without being listed
            // as skipped.
            if ((t.year * 10000 + t.month * 100 + t.day) < sy * 10000 + sm * 100 + sd) continue;
        }
        // form_line reads pwd without a check of its own, so a load that leaves it null must stop
        // here.
        if (!form_load(path.c_str()) || !pwd) {
            res->skipped.push_back(name);
            continue;
        }
        lines.push_back(form_line(name.c_str()));
        // The line holds its own copies of the texts, so the model can go before the next form is
        // loaded.
        model_free();
    }
    // Nothing between model_set_aside and this point returns early; an exit added there would have
    // to restore the model and hwndCanvas first.
    model_put_back(keep);
    hwndCanvas = canvas;
    if (lines.empty()) {
        res->error = "no form to put in the table";
        return 0;
    }
    // one block per kind of form, in the order the kinds first appear
    std::vector<std::vector<std::string>> kinds;
    for (const FormLine &l : lines) {
        bool known = false;
        for (auto &k : kinds) known = known || k == l.labels;
        if (!known) kinds.push_back(l.labels);
    }
    std::string out;
    for (size_t k = 0; k < kinds.size(); k++) {
        // An empty line separates the blocks, since each has a header of its own.
        if (k) out += "\r\n";
        out += quoted("文件");
        for (const std::string &label : kinds[k]) out += quoted(label);
        out += quoted("备注") + "\r\n";
        // Going through all lines again for each kind keeps the forms of a block in the order they
        // were read.
        for (const FormLine &l : lines)
            if (l.labels == kinds[k]) out += l.line + "\r\n";
    }
    if (!export_write_utf8(out_path, out)) {
        res->error = "cannot write the table";
        return 0;
    }
    // Set only after the write, so a failed one leaves the count at 0.
    res->forms = (int)lines.size();
    return res->forms;
}

// ---- the menu command -------------------------------------------------------------------

enum { SKIPPED_SHOWN = 15 }; // names of skipped forms the final message lists

void export_folder_ui(vx_hwnd main)
{
    static const char cap[] = "汇总到一张表";
    std::string dir = gbk_folder(filename);
    if (!filename[0] || dir.empty()) {
        vxs_msgbox(main, "还没有打开的表单，不知道汇总哪个文件夹。", cap, VX_MB_OK | VX_MB_ICONWARNING);
        return;
    }
    std::string chosen;
    int err = 0;
    // The name is settled before any form is read, so an unwritable folder is reported without
    // loading them all.
    if (!export_choose_file(dir.c_str(), "汇总表.csv", &chosen, &err, nullptr)) {
        std::string msg = "创建CSV文件失败：" + chosen + "\n（同名文件可能正被 Excel 打开，或目录没有写权限）";
        vxs_msgbox(main, msg.c_str(), "错误", VX_MB_OK | VX_MB_ICONERROR);
        return;
    }
    std::string path = dir + chosen;
    FolderTableResult res;
    // The empty date takes in the forms of any day.
    if (!folder_table_write(dir.c_str(), path.c_str(), "", &res)) {
        vxs_msgbox(main, "这个文件夹里没有能读出来的表单，没有生成汇总表。", cap, VX_MB_OK | VX_MB_ICONWARNING);
        return;
    }
    std::string msg = "已把 " + std::to_string(res.forms) + " 张表汇总到：\n" + path;
    if (g_modified) msg += "\n（当前表单还没保存的修改不在其中）";
    if (!res.skipped.empty()) {
        msg += "\n\n下面这些文件读不出来，已跳过：";
        // a box taller than the screen would hide its button
        size_t shown = res.skipped.size() <= SKIPPED_SHOWN ? res.skipped.size() : SKIPPED_SHOWN - 1;
        // Up to 15 names are all listed. With 16, 14 are shown and the last line counts the other
        // 2, so the list never passes 15 lines.
        for (size_t k = 0; k < shown; k++) msg += "\n" + res.skipped[k];
        if (shown < res.skipped.size()) msg += "\n……另有 " + std::to_string(res.skipped.size() - shown) + " 个";
    }
    vxs_msgbox(main, msg.c_str(), cap, VX_MB_OK | VX_MB_ICONINFORMATION);
    char full[VX_PATH_MAX * 2];
    // A path over the limit only means the table is not opened; it is already written and its
    // place has been shown.
    if (vxs_full_path(path.c_str(), full, sizeof full) && strlen(full) <= 259) vxs_shell_open(full);
}
