// Writing the open form in the table layout: the widths line, one line per
// row led by its height, and a closing line with the note.
#include "formsave.h"
#include "../model/table.h"
#include "../model/cellparse.h"
#include "../model/encoding.h"
#include "ctrl_lookup.h"
#include <cstring>
#include <string>

void csv_put_text(FILE *f, const char *text)
{
    if (!text) return;
    for (const char *p = text; *p; p++) {
        if (*p == '\r' || *p == '\n' || *p == '\t')
            fputc(' ', f);
        else if (*p == '"')
            fputs("\"\"", f);
        else
            fputc(*p, f);
    }
}

void input_mm2excel(FILE *f)
{
    int n = initial.mm_s < g_cols ? initial.mm_s : g_cols;
    for (int c = 0; c < n; c++) {
        int v = mm && c < g_mm_cap ? mm[c].width : 0;
        if (v >= 1 && v <= 20)
            fprintf(f, "%d,", v);
        else
            fputs(c == 0 ? "1," : "7,", f);
    }
    fputc('\n', f);
}

void input_mmy2excel(int row, FILE *f)
{
    int v = mm_y && row >= 0 && row < g_mm_y_cap ? mm_y[row].height : 0;
    if (v >= 1 && v <= 10)
        fprintf(f, "%d,", v);
    else
        fputs("1,", f);
}

// on: the check state of the cell's control when it exists, else status 1
static int cell_ui_on(vx_hwnd hwnd, const win *c)
{
    vx_hwnd b = find_ctrl(hwnd, c->number);
    if (b) return vxs_get_check(b) != 0;
    return c->status == 1;
}

static void csv_put_child(vx_hwnd hwnd, FILE *f, const win *c)
{
    char buf[512] = "";
    bool opt = !c->type[1] && strchr("RCKD", c->type[0]);
    if (opt) read_ctrl_text(find_ctrl(hwnd, c->number + initial.id_q), buf, sizeof buf);
    if (!buf[0]) read_ctrl_text(find_ctrl(hwnd, c->number), buf, sizeof buf);
    csv_put_text(f, buf[0] ? buf : c->text);
}

int SaveCsvFile(vx_hwnd hwnd, const char *path)
{
    if (!path || !*path || !g_table || g_rows <= 0 || g_cols <= 0) return 0;
    // written beside the target and swapped in once complete
    std::string tmp = std::string(path) + ".tmp";
    FILE *f = vxs_fopen(tmp.c_str(), "wb");
    if (!f) {
        char msg[400];
        snprintf(msg, sizeof msg, "保存失败：%s\n（文件可能正被 Excel 打开，或目录没有写权限）", path);
        vxs_msgbox(hwnd, msg, "错误", VX_MB_OK | VX_MB_ICONWARNING);
        return 0;
    }
    input_mm2excel(f);
    for (int r = 1; r < g_rows; r++) {
        input_mmy2excel(r, f);
        for (int c = 1; c < g_cols; c++) {
            const win *w = g_table[r] ? g_table[r][c] : nullptr;
            bool skip = !w || !w->type[0] || (strcmp(w->type, "T") == 0 && w->text && strcmp(w->text, "1") == 0) ||
                (strcmp(w->type, "S") == 0 && (!w->text || !w->text[0]));
            if (!skip) {
                const char *mark = "";
                if (!w->type[1]) switch (w->type[0]) {
                    case 'R': mark = cell_ui_on(hwnd, w) ? VX_SYM_R_ON : VX_SYM_R_OFF; break;
                    case 'C': mark = cell_ui_on(hwnd, w) ? VX_SYM_C_ON : VX_SYM_C_OFF; break;
                    case 'D': mark = w->status == 1 ? VX_SYM_D_ON " " : VX_SYM_D_OFF " "; break;
                    case 'E': mark = VX_SYM_E; break;
                    case 'T': mark = VX_SYM_T " "; break;
                    }
                fputc('"', f);
                fputs(mark, f);
                csv_put_child(hwnd, f, w);
                fputc('"', f);
            }
            fputc(',', f);
        }
        fputc('\n', f);
    }
    fputc(',', f);
    win *note = pwd && initial.id_q < g_slots ? pwd[initial.id_q] : nullptr;
    vx_hwnd box = find_ctrl(hwnd, initial.id_q);
    if (note || box) {
        char buf[512] = "";
        if (box)
            read_ctrl_text(box, buf, sizeof buf);
        else if (note->text)
            snprintf(buf, sizeof buf, "%s", note->text);
        if (buf[0]) {
            fputc('"', f);
            csv_put_text(f, buf);
            fputc('"', f);
        }
        fputc(',', f);
    }
    for (int c = 2; c < g_cols; c++) fputc(',', f);
    fputc('\n', f);
    bool ok = !ferror(f);
    if (fclose(f) != 0) ok = false;
    if (ok) CsvConvertToUtf8Bom(tmp.c_str());
    if (!ok || !vxs_replace_file(tmp.c_str(), path)) {
        vxs_remove(tmp.c_str());
        return 0;
    }
    return 1;
}
