// Table import: a comma-separated file (UTF-8 with or without a byte-order
// mark, or GBK) becomes a form.
#include "table.h"
#include "../base/limits.h"
#include "cellparse.h"
#include "encoding.h"
#include "formfile.h"
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int text_is_pure_digits(const char *t)
{
    if (!t || !*t) return 0;
    for (; *t; t++)
        if (*t < '0' || *t > '9') return 0;
    return 1;
}

int row_looks_like_widths(int row)
{
    if (!g_table || row < 0 || row >= g_rows || !g_table[row]) return 1;
    for (int c = 0; c < g_cols; c++) {
        win *w = g_table[row][c];
        if (w && w->used && w->raw && *w->raw && !text_is_pure_digits(w->raw)) return 0;
    }
    return 1;
}

void table_free() { model_free(); }

int CsvToGbkCopy(const char *path, char *buf, int size)
{
    std::string data;
    if (!read_whole_file(path, &data) || data.empty()) return 0;
    bool bom = data.size() >= 3 && memcmp(data.data(), "\xEF\xBB\xBF", 3) == 0;
    if (bom || IsUtf8Text((const unsigned char *)data.data(), data.size()) > 0) {
        std::string body = bom ? data.substr(3) : data;
        std::u16string w;
        std::string g;
        if (vxs_mb_to_wide(VX_CP_UTF8, body.data(), body.size(), &w) &&
            vxs_wide_to_mb(VX_CP_GBK, w.data(), w.size(), &g))
            data = g;
        else if (bom)
            data = body;
    }
    char dir[260];
    if (!vxs_temp_dir(dir, sizeof dir)) return 0;
    char name[300];
    int n = snprintf(name, sizeof name, "%svexto_csv_%lu.csv", dir, vxs_process_id());
    if (n < 0 || n > size - 1) return 0;
    FILE *f = vxs_fopen(name, "wb");
    if (!f) return 0;
    bool ok = fwrite(data.data(), 1, data.size(), f) == data.size();
    if (fclose(f) != 0) ok = false;
    if (!ok) {
        vxs_remove(name);
        return 0;
    }
    memcpy(buf, name, (size_t)n + 1);
    return 1;
}

// One physical line in pieces of at most 1023 bytes, without its line end.
static bool next_line(FILE *f, std::string *line)
{
    char buf[1024];
    if (!fgets(buf, sizeof buf, f)) return false;
    size_t n = strlen(buf);
    if (n && buf[n - 1] == '\n') buf[--n] = 0;
    if (n && buf[n - 1] == '\r') buf[--n] = 0;
    line->assign(buf, n);
    return true;
}

static void split_fields(const std::string &line, int cols, std::vector<std::string> *out)
{
    out->assign((size_t)cols, std::string());
    int col = 0;
    bool quoted = false;
    std::string cur;
    auto flush = [&]() {
        if (col < cols) (*out)[(size_t)col] = cur.substr(0, 511);
        col++;
        cur.clear();
    };
    for (size_t k = 0; k < line.size(); k++) {
        char ch = line[k];
        if (ch == '"') {
            if (quoted && k + 1 < line.size() && line[k + 1] == '"') {
                cur += '"';
                k++;
            } else {
                quoted = !quoted;
            }
        } else if (ch == ',' && !quoted) {
            flush();
        } else {
            cur += ch;
        }
    }
    flush();
}

static int alloc_table(int rows, int cols)
{
    g_rows = rows;
    g_cols = cols;
    g_table = (win ***)calloc((size_t)rows, sizeof(win **));
    if (!g_table) return 0;
    for (int r = 0; r < rows; r++) {
        g_table[r] = (win **)calloc((size_t)cols, sizeof(win *));
        if (!g_table[r]) return 0;
        for (int c = 0; c < cols; c++)
            if (!(g_table[r][c] = win_new())) return 0;
    }
    return 1;
}

static void renumber()
{
    for (int r = 0; r < g_rows; r++)
        for (int c = 0; c < g_cols; c++) g_table[r][c]->number = r * g_cols + c;
}

// grows the table by `rows` empty rows on top and `cols` empty columns on the left
static int pad_table(int rows, int cols)
{
    int nr = g_rows + rows, nc = g_cols + cols;
    if (nr > VX_TABLE_MAX || nc > VX_TABLE_MAX) return 0;
    win ***t = (win ***)calloc((size_t)nr, sizeof(win **));
    if (!t) return 0;
    bool ok = true;
    for (int r = 0; r < nr && ok; r++) {
        t[r] = (win **)calloc((size_t)nc, sizeof(win *));
        ok = t[r] != nullptr;
        for (int c = 0; c < nc && ok; c++) {
            int or_ = r - rows, oc = c - cols;
            if (or_ >= 0 && oc >= 0) {
                t[r][c] = g_table[or_][oc];
                g_table[or_][oc] = nullptr;
            } else {
                ok = (t[r][c] = win_new()) != nullptr;
            }
        }
    }
    int old_rows = g_rows;
    win ***old = g_table;
    g_table = t;
    g_rows = nr;
    g_cols = nc;
    for (int r = 0; r < old_rows; r++) free(old[r]);
    free(old);
    if (!ok) return 0;
    renumber();
    return 1;
}

static int load_rows(FILE *f)
{
    std::string line;
    int rows = 0, cols = 0;
    while (next_line(f, &line)) {
        if (line.empty()) continue;
        if (!rows) {
            cols = 1; // commas inside quotes count too
            for (char ch : line)
                if (ch == ',') cols++;
        }
        rows++;
        if (rows > VX_TABLE_MAX) return -1;
    }
    if (!rows || cols > VX_TABLE_MAX) return -1;
    if (!alloc_table(rows, cols)) return -1;
    renumber();
    rewind(f);
    std::vector<std::string> fields;
    int r = 0;
    // Blank lines are skipped here as in the count, so no line at the end is lost.
    while (r < rows && next_line(f, &line)) {
        if (line.empty()) continue;
        split_fields(line, cols, &fields);
        for (int c = 0; c < cols; c++) {
            if (fields[(size_t)c].empty()) continue;
            win *w = g_table[r][c];
            w->used = 1;
            win_set_raw(w, fields[(size_t)c].c_str());
        }
        r++;
    }
    return 0;
}

int table_load(const char *path)
{
    table_free();
    char copy[260];
    int has_copy = CsvToGbkCopy(path, copy, sizeof copy);
    FILE *f = vxs_fopen(has_copy ? copy : path, "rb");
    int rc = f ? load_rows(f) : -1;
    if (f) fclose(f);
    if (has_copy) vxs_remove(copy);
    if (rc == 0 && !row_looks_like_widths(0) && !pad_table(1, 0)) rc = -1;
    if (rc == 0) {
        bool frame = true;
        for (int r = 1; r < g_rows && frame; r++) {
            win *w = g_table[r][0];
            if (!w->used) continue;
            int v = text_is_pure_digits(w->raw) ? atoi(w->raw) : 0;
            if (v < VX_ROW_HEIGHT_MIN || v > VX_ROW_HEIGHT_MAX) frame = false;
        }
        if (!frame) {
            int lead = -1;
            for (int c = 0; c < g_cols && lead < 0; c++)
                for (int r = 1; r < g_rows; r++) {
                    win *w = g_table[r][c];
                    if (w->used && w->raw && *w->raw && !text_is_pure_digits(w->raw)) {
                        lead = c;
                        break;
                    }
                }
            int shift = lead == 0 ? 2 : lead == 1 ? 1 : 0;
            if (shift && !pad_table(0, shift)) rc = -1;
        }
    }
    if (rc != 0) table_free();
    return rc;
}

int id_q_excel(const char *path)
{
    if (!g_table && table_load(path) != 0) return 0;
    initial.rows = g_rows;
    initial.cols = g_cols;
    initial.cells = g_rows * g_cols;
    return g_rows * g_cols;
}

int getwin_excel(const char *path)
{
    (void)path;
    if (!g_table) return 0;
    initial.rows = g_rows;
    initial.cols = g_cols;
    initial.cells = g_rows * g_cols;
    if (!records_alloc()) return 0;
    get_win_x(g_table);
    get_win_y(g_table);
    for (int r = 0; r < g_rows; r++) {
        win *w = g_table[r][0];
        w->used = 0;
        win_set_raw(w, "");
        win_set_text(w, "");
    }
    int W = initial.w, H = initial.h;
    for (int i = 1; i <= g_rows - 2; i++) {
        win *context = nullptr;
        for (int j = 1; j <= g_cols - 2; j++) {
            win *w = g_table[i][j];
            w->i = i;
            w->j = j;
            if (!w->used) {
                context = nullptr;
                continue;
            }
            if (!get_excel_data(w, context, j, i, j + i * g_cols, 0, w->raw)) break;
            if (!w->type[1] && strchr("RKCDE", w->type[0])) context = w;
            if (w->x + w->w > W) W = w->x + w->w;
            if (w->y + w->h > H) H = w->y + w->h;
        }
    }
    initial.h = H * initial.u_h;
    if (file_type == 0) {
        initial.x = initial.y = 20;
        initial.note_x = initial.x_s;
        initial.note_y = initial.h + initial.x_s;
        int sum = 0;
        for (int c = 1; c < g_cols && c < g_mm_cap; c++) sum += mm[c].width;
        initial.note_w = sum * initial.x_s;
        initial.note_h = 8 * initial.u_h;
        initial.w = W + initial.note_w;
        initial.h = initial.h + 8 * initial.u_h;
    }
    return 1;
}

int getwin_table(const char *path)
{
    int id_q = id_q_excel(path);
    if (!id_q) return 0;
    initial.id_q = id_q;
    g_slots = 2 * id_q + 2;
    panniu = (vx_hwnd *)calloc((size_t)g_slots, sizeof(vx_hwnd));
    pwd = (win **)calloc((size_t)g_slots, sizeof(win *));
    bool ok = panniu && pwd;
    for (int k = 0; ok && k < id_q; k++) pwd[k] = g_table[k / g_cols][k % g_cols];
    for (int k = id_q; ok && k < g_slots; k++) ok = (pwd[k] = win_new()) != nullptr;
    if (ok) pwd[id_q]->number = id_q;
    if (!ok || !getwin_excel(path)) {
        model_free();
        return 0;
    }
    pwd_normalize(id_q);
    group_increased();
    initial.sizeX = initial.w;
    initial.sizeY = initial.h;
    return 1;
}
