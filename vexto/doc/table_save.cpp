// Writing the open form in the table layout: the widths line, one line per
// row led by its height, and a closing line with the note. The table is
// built as GBK text, written as UTF-8 with a byte-order mark in one step.
#include "cellstate.h"
#include "formsave.h"
#include "../base/limits.h"
#include "../base/gbk.h"
#include "../model/table.h"
#include "../model/cellparse.h"
#include "../model/encoding.h"
#include "../model/replace_write.h"
#include "ctrl_lookup.h"
#include "../base/limits.h"
#include <cstring>
#include <string>

static void csv_put_text(std::string *out, const char *text)
{
    if (!text) return;
    for (const char *p = text; *p; p++) {
        if (*p == '\r' || *p == '\n' || *p == '\t')
            *out += ' ';
        else if (*p == '"')
            *out += "\"\"";
        else
            *out += *p;
    }
}

static void input_mm2excel(std::string *out, int cols)
{
    int n = initial.mm_s < cols ? initial.mm_s : cols;
    for (int c = 0; c < n; c++) {
        int v = mm && c < g_mm_cap ? mm[c].width : 0;
        bool ok = v >= VX_COL_WIDTH_MIN && v <= VX_COL_WIDTH_MAX;
        *out += std::to_string(ok ? v : c == 0 ? 1 : VX_COL_WIDTH_DEFAULT) + ",";
    }
    *out += '\n';
}

static void input_mmy2excel(int row, std::string *out)
{
    int v = mm_y && row >= 0 && row < g_mm_y_cap ? mm_y[row].height : 0;
    if (v >= VX_ROW_HEIGHT_MIN && v <= VX_ROW_HEIGHT_MAX)
        *out += std::to_string(v) + ",";
    else
        *out += "1,";
}

void csv_put_text(FILE *f, const char *text)
{
    std::string s;
    csv_put_text(&s, text);
    fputs(s.c_str(), f);
}

void input_mm2excel(FILE *f, int cols)
{
    std::string s;
    input_mm2excel(&s, cols < 0 ? g_cols : cols);
    fputs(s.c_str(), f);
}

void input_mmy2excel(int row, FILE *f)
{
    std::string s;
    input_mmy2excel(row, &s);
    fputs(s.c_str(), f);
}

int cell_ui_on(vx_hwnd hwnd, const win *c)
{
    (void)hwnd;
    return cell_is_on(c);
}

static void csv_put_child(vx_hwnd hwnd, std::string *out, const win *c)
{
    char buf[VX_CTRL_TEXT_MAX] = "";
    cell_text_of(hwnd, c, buf, sizeof buf);
    csv_put_text(out, buf);
}

static bool csv_skips(const win *w)
{
    return !w || !w->type[0] || (is_picture(w) && w->text && strcmp(w->text, "1") == 0) ||
        (is_label(w) && (!w->text || !w->text[0]));
}

// A form read from a table keeps the table's frame as its last row and
// column (empty, never shown); they are written as the trailing commas and
// the closing line, not as one more row and column, so a table saved and
// opened again keeps its size.
static void csv_body(int *rows, int *cols)
{
    *rows = g_rows;
    *cols = g_cols;
    if (file_type != 0) return;
    bool row_empty = g_rows > 2, col_empty = g_cols > 2;
    for (int c = 1; c < g_cols && row_empty; c++) row_empty = csv_skips(g_table[g_rows - 1][c]);
    for (int r = 1; r < g_rows && col_empty; r++) col_empty = csv_skips(g_table[r][g_cols - 1]);
    if (row_empty) (*rows)--;
    if (col_empty) (*cols)--;
}

std::string csv_table_text(vx_hwnd hwnd, int rows, int cols)
{
    std::string out;
    if (!g_table) return out;
    if (rows > g_rows) rows = g_rows;
    if (cols > g_cols) cols = g_cols;
    input_mm2excel(&out, cols);
    for (int r = 1; r < rows; r++) {
        input_mmy2excel(r, &out);
        for (int c = 1; c < cols; c++) {
            const win *w = g_table[r] ? g_table[r][c] : nullptr;
            if (!csv_skips(w)) {
                const char *mark = "";
                if (!w->type[1]) switch (w->type[0]) {
                    case 'R': mark = cell_ui_on(hwnd, w) ? VX_SYM_R_ON : VX_SYM_R_OFF; break;
                    case 'C': mark = cell_ui_on(hwnd, w) ? VX_SYM_C_ON : VX_SYM_C_OFF; break;
                    case 'D': mark = w->status == 1 ? VX_SYM_D_ON " " : VX_SYM_D_OFF " "; break;
                    case 'E': mark = VX_SYM_E; break;
                    case 'T': mark = VX_SYM_T " "; break;
                    }
                out += '"';
                out += mark;
                csv_put_child(hwnd, &out, w);
                out += '"';
            }
            out += ',';
        }
        out += '\n';
    }
    out += ',';
    win *note = pwd && initial.id_q < g_slots ? pwd[initial.id_q] : nullptr;
    vx_hwnd box = find_ctrl(hwnd, initial.id_q);
    if (note || box) {
        char buf[VX_CTRL_TEXT_MAX] = "";
        if (box)
            read_ctrl_text(box, buf, sizeof buf);
        else
            gbk_copy(buf, sizeof buf, note->text);
        if (buf[0]) {
            out += '"';
            csv_put_text(&out, buf);
            out += '"';
        }
        out += ',';
    }
    for (int c = 2; c < cols; c++) out += ',';
    out += '\n';
    return out;
}

int SaveCsvFile(vx_hwnd hwnd, const char *path)
{
    int result = VX_WRITE_FAILED;
    if (path && *path && g_table && g_rows > 0 && g_cols > 0) {
        // every character converts (a bad byte costs only itself)
        int rows, cols;
        csv_body(&rows, &cols);
        std::string utf8 = "\xEF\xBB\xBF" + gbk_to_utf8(csv_table_text(hwnd, rows, cols).c_str());
        result =
            write_replacing(path, [&utf8](FILE *f) { return fwrite(utf8.data(), 1, utf8.size(), f) == utf8.size(); });
    }
    if (result == VX_WRITE_OK) {
        save_set_failed(0);
        return 1;
    }
    char msg[400];
    snprintf(msg, sizeof msg, "保存失败：%s\n（文件可能正被 Excel 打开，或目录没有写权限）", path ? path : "");
    vxs_msgbox(hwnd, msg, "错误", VX_MB_OK | VX_MB_ICONWARNING);
    save_set_failed(1);
    return 0;
}
