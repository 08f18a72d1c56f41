// The record export (输出 excel) and the table export (输出格式): the family
// repair before them, the choice of a free file name, the two layouts and the
// hand-over of the finished file to the program associated with .csv files.
#include "export.h"
#include "../doc/cellstate.h"
#include "share.h"
#include "../base/gbk.h"
#include "../base/limits.h"
#include "../doc/ctrl_lookup.h"
#include "../doc/formsave.h"
#include "../model/encoding.h"
#include "../model/replace_write.h"
#include "../model/table.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

enum {
    CANDIDATE_FIRST = 2,
    CANDIDATE_LAST = 60,
    CANDIDATE_PATH_MAX = 251, // a candidate path longer than this is not tried
    EXT_MAX = 5, // an extension is the part from the last "." when this short
    OPEN_PATH_MAX = 259, // the shell open takes full paths up to this length
};

// ---- radio families ------------------------------------------------------------

int fam_selfcheck(vx_hwnd main, int repair)
{
    if (!pwd) return 0;
    int last = initial.id_q < g_slots ? initial.id_q : g_slots - 1;
    // the cells of each radio family, in cell order
    std::map<int, std::vector<win *>> families;
    for (int k = 0; k <= last; k++) {
        win *c = pwd[k];
        if (c && is_radio(c) && c->fam > 0) families[c->fam].push_back(c);
    }
    int bad = 0;
    for (auto &fam : families) {
        int checked = 0, on = 0;
        win *last_checked = nullptr;
        for (win *d : fam.second) {
            if (cell_ui_on(main, d)) {
                checked++;
                last_checked = d;
            }
            if (d->status == 1) on++;
        }
        if (on == 1 && checked <= 1) continue;
        bad++;
        if (!repair || !last_checked) continue; // no checked control: left alone
        for (win *d : fam.second) {
            d->status = d == last_checked;
            cell_set_on(d, d->status);
        }
    }
    return bad;
}

// ---- file choice -----------------------------------------------------------------

static std::string candidate(const std::string &name, int n)
{
    const char *dot = gbk_rfind_byte(name.c_str(), '.');
    size_t cut = dot && strlen(dot) <= EXT_MAX ? (size_t)(dot - name.c_str()) : name.size();
    char num[16];
    snprintf(num, sizeof num, "(%d)", n);
    return name.substr(0, cut) + num + name.substr(cut);
}

// Can the name be written? An existing file is opened for appending (a
// program holding it open refuses that; nothing is cut); for a new name the
// file beside it that the write goes through is made and removed again, so
// nothing ever stands under the final name before its whole content.
static int try_create(const std::string &path, int *err, int *is_new)
{
    *is_new = vxs_file_attributes(path.c_str()) == VX_ATTR_MISSING;
    std::string probe = *is_new ? write_temp_name(path.c_str()) : path;
    errno = 0;
    FILE *f = vxs_fopen(probe.c_str(), *is_new ? "wb" : "ab");
    if (!f) {
        *err = errno;
        return 0;
    }
    fclose(f);
    if (*is_new) vxs_remove(probe.c_str());
    return 1;
}

int export_choose_file(const char *dir, const std::string &name, std::string *chosen, int *err, int *is_new)
{
    std::string d = dir ? dir : "";
    int made = 0;
    if (!is_new) is_new = &made;
    *err = 0;
    *chosen = name;
    if (try_create(d + name, err, is_new)) return 1;
    for (int n = CANDIDATE_FIRST; n <= CANDIDATE_LAST; n++) {
        std::string c = candidate(name, n);
        if ((d + c).size() > CANDIDATE_PATH_MAX) break;
        *chosen = c;
        if (try_create(d + c, err, is_new)) return 1;
    }
    return 0;
}

// ---- writing ------------------------------------------------------------------------

// The content goes to a file beside the target, already converted, and then
// replaces the target: the final name never holds a half-written file.
int export_write_utf8(const char *path, const std::string &gbk)
{
    // every character converts (a byte that is not GBK costs only itself)
    std::string utf8 = "\xEF\xBB\xBF" + gbk_to_utf8(gbk.c_str());
    return write_replacing(path, [&utf8](FILE *f) { return fwrite(utf8.data(), 1, utf8.size(), f) == utf8.size(); }) ==
        VX_WRITE_OK;
}

void put_field_text(std::string *out, const char *text)
{
    for (const char *p = text; *p; p++) {
        if (*p == '\r' || *p == '\n' || *p == '\t')
            *out += ' ';
        else if (*p == '"')
            *out += "\"\"";
        else
            *out += *p;
    }
}

// the cell's text as the form writer reads it: nothing for an unused cell
static std::string record_text(vx_hwnd main, const win *c, bool note)
{
    if (!note && !c->used) return std::string();
    char buf[VX_CTRL_TEXT_MAX];
    cell_text_of(main, c, buf, sizeof buf);
    san_ctl_text(buf);
    return buf;
}

std::map<int, std::string> export_column_fields(vx_hwnd main)
{
    std::map<int, std::string> fields;
    if (!pwd) return fields;
    int n = initial.id_q < g_slots ? initial.id_q : g_slots;
    // the cells of each export column in cell order, joined by a line feed
    std::map<int, int> count;
    for (int k = 0; k < n; k++) {
        const win *c = pwd[k];
        if (!c || c->status != 1 || c->output < 1) continue;
        std::string &f = fields[c->output];
        if (count[c->output]++) f += '\n';
        put_field_text(&f, record_text(main, c, false).c_str());
    }
    return fields;
}

std::string export_note_field(vx_hwnd main)
{
    std::string f;
    const win *note = pwd && initial.id_q < g_slots ? pwd[initial.id_q] : nullptr;
    if (note) put_field_text(&f, record_text(main, note, true).c_str());
    return f;
}

std::string export_record_line(vx_hwnd main)
{
    std::string out;
    if (!pwd) return out;
    for (auto &col : export_column_fields(main)) out += '"' + col.second + "\",";
    out += '"' + export_note_field(main) + "\",";
    return out;
}

static void open_finished(const std::string &path)
{
    char full[VX_PATH_MAX * 2];
    if (!vxs_full_path(path.c_str(), full, sizeof full) || strlen(full) > OPEN_PATH_MAX) return;
    vxs_shell_open(full); // the path is data for the shell, never a command line
}

static void log_table_failure(const std::string &dir, const std::string &name, int err)
{
    FILE *f = vxs_fopen((dir + "vexto_err.txt").c_str(), "ab");
    if (!f) return;
    fprintf(f, "export-fail name=[%s] errno=%d\n", name.c_str(), err);
    fclose(f);
}

static void table_failed(vx_hwnd main, const std::string &dir, const std::string &name, int err)
{
    log_table_failure(dir, name, err);
    std::string msg = "导出失败：文件名不可用：\n" + name + "\n（同名文件可能正被 Excel 打开，或目录没有写权限）";
    vxs_msgbox(main, msg.c_str(), "错误信息", VX_MB_OK | VX_MB_ICONWARNING);
}

int export_run(vx_hwnd main, int kind, const char *dir, int open, std::string *name_out)
{
    std::string d = dir ? dir : "", chosen;
    status_check(main);
    fam_selfcheck(main, 1);
    std::string name = kind == EXPORT_RECORD ? export_record_name(main) : export_table_name(main);
    int err = 0;
    int found = export_choose_file(d.c_str(), name, &chosen, &err, nullptr);
    if (name_out) *name_out = chosen;
    if (!found) {
        if (kind == EXPORT_TABLE) {
            table_failed(main, d, chosen, err);
        } else {
            std::string msg = "创建CSV文件失败：" + chosen + "\n（同名文件可能正被 Excel 打开，或目录没有写权限）";
            vxs_msgbox(main, msg.c_str(), "错误", VX_MB_OK | VX_MB_ICONERROR);
        }
        return 0;
    }
    std::string path = d + chosen;
    int ok;
    if (kind == EXPORT_RECORD) {
        ok = export_write_utf8(path.c_str(), export_record_line(main));
    } else {
        int rows = initial.rows > 0 ? initial.rows : g_rows, cols = initial.cols > 0 ? initial.cols : g_cols;
        ok = g_table && export_write_utf8(path.c_str(), csv_table_text(main, rows, cols));
    }
    if (!ok) {
        int why = errno;
        if (kind == EXPORT_RECORD)
            vxs_msgbox(main, "追加打开CSV失败", "错误", VX_MB_OK | VX_MB_ICONERROR);
        else
            table_failed(main, d, chosen, why);
        return 0;
    }
    if (open) open_finished(path);
    return 1;
}

int output2excel(vx_hwnd main, const char *path, int *flag, int mode)
{
    (void)mode;
    if (flag) *flag = 0;
    if (!export_run(main, EXPORT_RECORD, "", 1, nullptr)) return 0;
    if (main && path) vxs_set_title(main, path);
    if (flag) *flag = 1;
    return 1;
}

int output_aaaTOcsv1(vx_hwnd main, const char *path)
{
    (void)path;
    return export_run(main, EXPORT_TABLE, "", 1, nullptr);
}
