// Saving the open form: the state check that brings controls and model into
// one state, and the form-file writer that reads each cell's control.
#include "formsave.h"
#include "ctrl_lookup.h"
#include "view.h"
#include "../model/cellparse.h"
#include "../model/encoding.h"
#include "../model/family.h"
#include "../model/formfile.h"
#include "../model/replace_write.h"
#include "../model/table.h"
#include "../base/limits.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

// ---- state check -------------------------------------------------------------

static vx_hwnd button_of(vx_hwnd hwnd, const win *c) { return find_ctrl(hwnd, c->number); }

int status_check(vx_hwnd hwnd)
{
    if (!pwd) return 1;
    int last = initial.id_q < g_slots ? initial.id_q : g_slots - 1;
    // Without any window (vexto-cli) the model is the only state there is.
    bool headless = !vxs_is_window(hwnd) && !vxs_is_window(hwndCanvas);
    for (int k = 0; k <= last; k++) {
        win *c = pwd[k];
        if (!c) continue;
        int s = kind_index(c->type);
        if (s >= 0) c->style = s;
        if (s == K_S || s == K_E) {
            c->status = 1;
        } else if (is_option(c)) {
            // A cell that got no button (a form larger than the window
            // budget) keeps its tick: the model is its only state.
            c->status = c->status == 1;
            if (headless) continue;
            vx_hwnd b = button_of(hwnd, c);
            if (b) vxs_set_check(b, c->status);
        } else {
            c->status = 0;
        }
    }
    // of several checked radios of one family only the last stays checked:
    // walking backwards, a family already seen checked clears the earlier one
    std::unordered_set<int> checked;
    for (int k = last; k >= 0; k--) {
        win *c = pwd[k];
        if (!c || !is_radio(c) || c->status != 1 || c->fam <= 0) continue;
        if (checked.insert(c->fam).second) continue;
        c->status = 0;
        if (!headless) {
            vx_hwnd b = button_of(hwnd, c);
            if (b) vxs_set_check(b, 0);
        }
    }
    return 1;
}

// ---- writer --------------------------------------------------------------------

// emptied: the cell's text control exists and the user emptied it
static std::string stored_text(const win *c, const char *value, bool emptied)
{
    std::string v = value;
    char k = c->type[1] ? 0 : c->type[0];
    bool on = c->status == 1;
    switch (k) {
    case 'D': return std::string(on ? VX_SYM_D_ON " " : VX_SYM_D_OFF " ") + v;
    case 'R':
    case 'K': return std::string(on ? VX_SYM_R_ON : VX_SYM_R_OFF) + v;
    case 'C': return std::string(on ? VX_SYM_C_ON : VX_SYM_C_OFF) + v;
    case 'E': return VX_SYM_E + v;
    case 'T': {
        if (v.empty()) {
            const char *r = c->raw ? c->raw : "";
            if (strncmp(r, "T|", 2) == 0)
                r += 2;
            else if (strncmp(r, VX_SYM_T, 2) == 0) {
                r += 2;
                while (*r == ' ' || *r == '\t') r++;
            }
            v = r;
        }
        return VX_SYM_T " " + v;
    }
    default: return v.empty() && !emptied ? std::string(c->raw ? c->raw : "") : v;
    }
}

int input_win2file(vx_hwnd hwnd, FILE *f, win *cell)
{
    if (!cell) return 0;
    if (!cell->used) return vx_write_i32(f, 0);
    char value[VX_CTRL_TEXT_MAX] = "";
    bool note = cell->number == initial.id_q;
    if (note || (cell->i > 0 && cell->j > 0)) {
        cell_text_of(hwnd, cell, value, sizeof value);
        if (!note) san_ctl_text(value);
    }
    // a label the user emptied is saved empty, not as its stored text
    bool emptied = !value[0] && !note && cell->i > 0 && cell->j > 0 && kind_index(cell->type) == K_S &&
        find_ctrl(hwnd, ctrl_id_of(cell)) != nullptr;
    std::string st = stored_text(cell, value, emptied);
    return vx_write_i32(f, cell->used) && vx_write_i32(f, cell->status) && vx_write_str(f, st.c_str()) &&
        vx_write_str(f, value);
}

// The frame cells carry the current sizes, so the reader rebuilds the same
// column and row records (grown rows and imported heights included).
static void frame_from_sizes()
{
    for (int c = 1; c < g_cols; c++)
        frame_write(g_table[0] ? g_table[0][c] : nullptr, c < g_mm_cap && mm ? mm[c].width : VX_COL_WIDTH_DEFAULT);
    for (int r = 1; r < g_rows; r++)
        frame_write(g_table[r] ? g_table[r][0] : nullptr, r < g_mm_y_cap && mm_y ? mm_y[r].height : VX_ROW_HEIGHT_MIN);
}

static int write_header(FILE *f, vx_hwnd hwnd)
{
    int ok = 1;
    ok &= fwrite(initial.w_rgb, 1, 3, f) == 3;
    ok &= fwrite(initial.b_rgb, 1, 3, f) == 3;
    ok &= fwrite(initial.z_rgb, 1, 3, f) == 3;
    ok &= vx_write_i32(f, g_rows) & vx_write_i32(f, g_cols);
    int x = initial.x, y = initial.y, w = initial.w, h = initial.h, r[4];
    if (hwnd && vxs_window_rect(hwnd, r) && !vxs_is_minimized(hwnd)) {
        x = r[0];
        y = r[1];
        w = r[2] - r[0];
        h = r[3] - r[1];
    }
    const int32_t v[] = {x,
                         y,
                         w,
                         h,
                         initial.note_x,
                         initial.note_y,
                         initial.note_w,
                         initial.note_h,
                         initial.id_q,
                         initial.cells,
                         initial.u_w,
                         initial.u_h,
                         initial.x_s,
                         initial.y_s,
                         initial.mm_s,
                         initial.mm_y_s,
                         initial.sizeX,
                         initial.sizeY,
                         initial.vs,
                         initial.vh,
                         VX_MARK_SCROLL,
                         initial.scroll_x,
                         initial.scroll_y,
                         VX_MARK_ZOOM,
                         (int32_t)floor((double)initial.scale * 1000.0 + 0.5),
                         initial.ziti};
    for (int32_t n : v) ok &= vx_write_i32(f, n);
    ok &= vx_write_str(f, initial.font_name);
    return ok;
}

static int s_saveFailed = 0;

int save_last_failed() { return s_saveFailed; }
void save_set_failed(int failed) { s_saveFailed = failed != 0; }

int SaveFile(vx_hwnd hwnd, const char *path)
{
    // Only a file that is already there is probed: the final name is never
    // created before its complete content replaces it.
    bool existed = path && *path && vxs_file_attributes(path) != VX_ATTR_MISSING;
    FILE *t = existed ? vxs_fopen(path, "ab") : nullptr;
    if (!path || !*path || (existed && !t)) {
        vxs_msgbox(hwnd, "保存文件失败.", "错误信息", VX_MB_OK | VX_MB_ICONWARNING);
        s_saveFailed = 1;
        return 0;
    }
    if (t) fclose(t);
    int pos;
    if (hwnd && vxs_scroll_pos(hwnd, VX_SB_VERT, &pos)) initial.vs = initial.scroll_y = pos;
    if (hwnd && vxs_scroll_pos(hwnd, VX_SB_HORZ, &pos)) initial.vh = initial.scroll_x = pos;

    status_check(hwnd);
    initial.rows = g_rows;
    initial.cols = g_cols;
    initial.cells = initial.id_q = g_rows * g_cols;
    initial.mm_s = g_cols;
    initial.mm_y_s = g_rows;
    for (int c = 0; c < g_cols && c < g_mm_cap && mm; c++)
        if (mm[c].width <= 0) mm[c].width = VX_COL_WIDTH_DEFAULT;
    for (int r = 0; r < g_rows && r < g_mm_y_cap && mm_y; r++)
        if (mm_y[r].height <= 0) mm_y[r].height = VX_ROW_HEIGHT_MIN;
    initial.scale = g_fScale;
    if (g_table) frame_from_sizes();

    int result = write_replacing(path, [hwnd](FILE *f) {
        int ok = vx_write_str(f, VX_MAGIC);
        ok &= write_header(f, hwnd);
        if (!g_table) return false;
        for (int r = 0; r < g_rows; r++)
            for (int c = 0; c < g_cols; c++) {
                win *w = g_table[r] ? g_table[r][c] : nullptr;
                if (!w) return false; // a table with a hole is not saved at all
                ok &= input_win2file(hwnd, f, w);
            }
        win *note = pwd && initial.id_q < g_slots ? pwd[initial.id_q] : nullptr;
        if (!note) return false;
        if (!note->raw) win_set_raw(note, "");
        note->used = 1;
        note->number = initial.id_q;
        ok &= input_win2file(hwnd, f, note);
        return ok != 0;
    });
    if (result == VX_WRITE_OK) {
        if (hwnd) vxs_set_title(hwnd, path);
        s_saveFailed = 0;
        return 1;
    }
    // a new name whose file cannot be made is a target that is not writable
    if (result == VX_WRITE_NO_TEMP && existed)
        vxs_msgbox(hwnd, "创建文件失败", "提示", VX_MB_OK);
    else
        vxs_msgbox(hwnd, "保存文件失败.", "错误信息", VX_MB_OK | VX_MB_ICONWARNING);
    s_saveFailed = 1;
    return 0;
}

static int ends_with_ci(const char *s, const char *suffix)
{
    size_t n = strlen(s), m = strlen(suffix);
    if (n < m) return 0;
    for (size_t k = 0; k < m; k++) {
        char a = s[n - m + k], b = suffix[k];
        if (a >= 'A' && a <= 'Z') a = (char)(a - 'A' + 'a');
        if (a != b) return 0;
    }
    return 1;
}

int SaveCurrentFile(vx_hwnd hwnd, const char *path)
{
    if (!path) path = "";
    size_t n = strlen(path);
    if (n >= 4 && ends_with_ci(path, ".vx")) return SaveFile(hwnd, path);
    if ((n >= 5 && ends_with_ci(path, ".csv")) || file_type == 0) return SaveCsvFile(hwnd, path);
    return SaveFile(hwnd, path);
}
