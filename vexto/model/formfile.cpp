/*
 * Loads a form into the global model, from a path or from bytes already in memory. A VxReader
 * cursor runs over the header, then the cell records in reading order, then an optional note
 * record. The parsed cells next get their sizes, kinds and group numbers. The old model is freed
 * before each load, and a form-file load that fails frees its own partial model. getwin chooses
 * between form and table by file_type, so that must be set first.
 */
#include "formfile.h"
#include "../base/gbk.h"
#include "../base/limits.h"
#include "cellparse.h"
#include "encoding.h"
#include "family.h"
#include "table.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

// ---- primitives ------------------------------------------------------------

int vx_write_i32(FILE *f, int32_t v)
{
    uint32_t u = (uint32_t)v;
    unsigned char b[4] = {(unsigned char)u, (unsigned char)(u >> 8), (unsigned char)(u >> 16),
                          (unsigned char)(u >> 24)};
    return fwrite(b, 1, 4, f) == 4;
}

// Null is written as an empty string. "ab" becomes 02 00 00 00 61 62, with no terminator in the
// file.
int vx_write_str(FILE *f, const char *s)
{
    if (!s) s = "";
    size_t n = strlen(s);
    if (!vx_write_i32(f, (int32_t)n)) return 0;
    return n == 0 || fwrite(s, 1, n, f) == n;
}

// A failed read moves nothing and leaves *v as it was.
int vx_read_i32(VxReader *r, int32_t *v)
{
    if (r->left < 4) return 0;
    const unsigned char *b = r->p;
    *v = (int32_t)((uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24));
    r->p += 4;
    r->left -= 4;
    return 1;
}

int vx_read_byte(VxReader *r, unsigned char *v)
{
    if (r->left < 1) return 0;
    *v = *r->p++;
    r->left--;
    return 1;
}

// The caller frees the result. When the count itself is refused, its four bytes are already
// consumed, so a caller that wants to try something else must restore the reader.
char *vx_read_str(VxReader *r)
{
    int32_t n;
    if (!vx_read_i32(r, &n)) return nullptr;
    if (n < 0 || n > r->left) return nullptr; // a damaged count never reaches malloc
    char *s = (char *)malloc((size_t)n + 1);
    if (!s) return nullptr;
    memcpy(s, r->p, (size_t)n);
    s[n] = 0;
    r->p += n;
    r->left -= n;
    return s;
}

int form_file_is_vx(const char *path)
{
    FILE *f = vxs_fopen(path, "rb");
    if (!f) return -1;
    // Room for the int32 count and the 19 magic bytes. A shorter file fails the length tests and
    // yields 0, not -1.
    unsigned char head[4 + 19];
    size_t got = fread(head, 1, sizeof head, f);
    fclose(f);
    VxReader r = {head, (long)got};
    int32_t n;
    return vx_read_i32(&r, &n) && n == 19 && r.left == 19 && memcmp(r.p, VX_MAGIC, 19) == 0;
}

// ---- reader ---------------------------------------------------------------------

void CheckInitialWindowPos(win_c *s)
{
    int a[4];
    vxs_work_area(a);
    // 64-bit sums: a damaged file may hold any rectangle
    long long L = a[0], T = a[1], R = a[2], B = a[3], x = s->x, y = s->y, w = s->w, h = s->h;
    if (w <= 9) w = 200;
    if (h <= 9) h = 100;
    // With a work area from 0 to 1920, x = 1900 is past 1880 and becomes 20, while x = 1700 with w
    // = 300 overhangs and becomes 1920 - 300 - 20 = 1600.
    if (x + w < L || x >= R - 39)
        x = L + 20;
    else if (x + w > R)
        x = R - w - 20;
    if (y + h < T || y >= B - 39)
        y = T + 20;
    else if (y + h > B)
        y = B - h - 20;
    // A window wider or higher than the work area comes out of the overhang case before its edge:
    // w = 2000 on 1920 gives -100, which is moved to 20. The size itself is not reduced.
    if (x < L) x = L + 20;
    if (y < T) y = T + 20;
    s->x = (int32_t)x;
    s->y = (int32_t)y;
    s->w = (int32_t)w;
    s->h = (int32_t)h;
}

// Reads the header fields strictly in file order. The leading string is only read past here;
// form_file_is_vx is where it is compared.
static int file2initial_output(VxReader *r)
{
    char *magic = vx_read_str(r);
    if (!magic) return 0;
    free(magic);
    unsigned char rgb[9];
    for (int k = 0; k < 9; k++)
        if (!vx_read_byte(r, &rgb[k])) return 0;
    // The file holds the colours in the order w, b, z, the reverse of their order in win_c.
    memcpy(initial.w_rgb, rgb, 3);
    memcpy(initial.b_rgb, rgb + 3, 3);
    memcpy(initial.z_rgb, rgb + 6, 3);
    // The order of this array is the file format: moving an entry shifts every value after it.
    int32_t *fields[] = {&g_rows,       &g_cols,         &initial.x,      &initial.y,      &initial.w,
                         &initial.h,    &initial.note_x, &initial.note_y, &initial.note_w, &initial.note_h,
                         &initial.id_q, &initial.cells,  &initial.u_w,    &initial.u_h,    &initial.x_s,
                         &initial.y_s,  &initial.mm_s,   &initial.mm_y_s, &initial.sizeX,  &initial.sizeY,
                         &initial.vs,   &initial.vh};
    for (int32_t *p : fields)
        if (!vx_read_i32(r, p)) return 0;

    // The scroll block is optional. The reader is copied first and put back when the mark is
    // absent, so the same bytes can be tried as the zoom mark and then as ziti.
    VxReader keep = *r;
    int32_t m, a, b;
    if (vx_read_i32(r, &m) && m == VX_MARK_SCROLL && vx_read_i32(r, &a) && vx_read_i32(r, &b)) {
        initial.scroll_x = a < 0 ? 0 : a;
        initial.scroll_y = b < 0 ? 0 : b;
    } else {
        *r = keep;
        initial.scroll_x = initial.scroll_y = 0;
    }
    keep = *r;
    if (vx_read_i32(r, &m) && m == VX_MARK_ZOOM && vx_read_i32(r, &a)) {
        // zoom x 1000 in the file
        const int32_t lo = (int32_t)(VX_ZOOM_MIN * 1000.0f + 0.5f), hi = (int32_t)(VX_ZOOM_MAX * 1000.0f + 0.5f);
        if (a < lo) a = lo;
        if (a > hi) a = hi;
        initial.scale = (float)a / 1000.0f;
    } else {
        *r = keep;
        initial.scale = 0;
    }
    if (!vx_read_i32(r, &initial.ziti)) return 0;
    char *font = vx_read_str(r);
    if (!font) return 0;
    // The old name is freed only once the new one has been read, so a short file leaves a valid
    // pointer.
    free(initial.font_name);
    initial.font_name = font;
    return 1;
}

// one cell record into a fresh cell; null on a short record
static win *file2win_output(VxReader *r)
{
    int32_t used;
    if (!vx_read_i32(r, &used)) return nullptr;
    win *c = win_new();
    if (!c) return nullptr;
    // An unused cell is nothing but its four-byte flag, which is the minimum table_vx_load counts
    // on.
    if (!used) return c;
    char *raw = nullptr, *text = nullptr;
    int32_t status;
    // The reads stop at the first failure, so raw may be held while text is still null. The cell
    // still owns its own default strings, which win_free releases.
    if (!vx_read_i32(r, &status) || !(raw = vx_read_str(r)) || !(text = vx_read_str(r))) {
        free(raw);
        win_free(c);
        return nullptr;
    }
    c->used = used;
    c->status = status;
    free(c->raw);
    c->raw = raw;
    free(c->text);
    c->text = text;
    int n = (int)strlen(text);
    c->text_len = n > 20 ? n : 20;
    return c;
}

// On failure the partly filled table stays in g_table for model_free, which skips the null rows
// and cells that calloc left.
static int table_vx_load(VxReader *rd)
{
    if (g_rows < 1 || g_rows > 2000 || g_cols < 1 || g_cols > 2000) return 0;
    // every cell record takes at least four bytes: a short file cannot claim a huge table
    if ((long long)g_rows * g_cols * 4 > (long long)rd->left) return 0;
    g_table = (win ***)calloc((size_t)g_rows, sizeof(win **));
    if (!g_table) return 0;
    int number = 0;
    for (int r = 0; r < g_rows; r++) {
        g_table[r] = (win **)calloc((size_t)g_cols, sizeof(win *));
        if (!g_table[r]) return 0;
        for (int c = 0; c < g_cols; c++) {
            win *w = file2win_output(rd);
            if (!w) return 0;
            // The number equals r * g_cols + c, the same index slots_alloc uses for pwd. With 5
            // columns, row 2 column 3 is 13.
            w->number = number++;
            g_table[r][c] = w;
        }
    }
    return 1;
}

// Must run before get_win_x and get_win_y, which overwrite mm_s and mm_y_s. With 10 columns and a
// stored count of 50, 50 records are made if VX_TABLE_MAX allows it; otherwise 10.
int records_alloc()
{
    // damaged record counts must not decide an allocation
    int cols_cap = initial.mm_s > g_cols && initial.mm_s <= VX_TABLE_MAX ? initial.mm_s : g_cols;
    int rows_cap = initial.mm_y_s > g_rows && initial.mm_y_s <= VX_TABLE_MAX ? initial.mm_y_s : g_rows;
    free(mm);
    free(mm_y);
    mm = (col_rec *)calloc((size_t)cols_cap, sizeof(col_rec));
    mm_y = (row_rec *)calloc((size_t)rows_cap, sizeof(row_rec));
    g_mm_cap = mm ? cols_cap : 0;
    g_mm_y_cap = mm_y ? rows_cap : 0;
    if (!mm || !mm_y) return 0;
    for (int c = 0; c < cols_cap; c++) mm[c].width = VX_COL_WIDTH_DEFAULT;
    for (int r = 0; r < rows_cap; r++) mm_y[r].height = VX_ROW_HEIGHT_MIN;
    return 1;
}

// Column widths come from the cells of row 0, and each start is the sum of the widths before it:
// widths 1, 80, 60 give starts 0, 1, 81. Needs at least g_cols records in mm.
int get_win_x(win ***table)
{
    if (!mm || !table) return 0;
    initial.mm_s = g_cols;
    for (int c = 0; c < g_cols; c++) {
        win *w = table[0] ? table[0][c] : nullptr;
        mm[c].width = frame_size(w, VX_COL_WIDTH_MIN, VX_COL_WIDTH_MAX, c == 0 ? 1 : VX_COL_WIDTH_DEFAULT);
        mm[c].start = c ? mm[c - 1].start + mm[c - 1].width : 0;
    }
    return 1;
}

// The same for rows, with heights taken from column 0.
int get_win_y(win ***table)
{
    if (!mm_y || !table) return 0;
    initial.mm_y_s = g_rows;
    for (int r = 0; r < g_rows; r++) {
        win *w = table[r] ? table[r][0] : nullptr;
        mm_y[r].height = frame_size(w, VX_ROW_HEIGHT_MIN, VX_ROW_HEIGHT_MAX, VX_ROW_HEIGHT_MIN);
        mm_y[r].start = r ? mm_y[r - 1].start + mm_y[r - 1].height : 0;
    }
    return 1;
}

static int getwin_vx()
{
    initial.rows = g_rows;
    initial.cols = g_cols;
    initial.cells = initial.id_q = g_rows * g_cols;
    if (!records_alloc()) return 0;
    get_win_x(g_table);
    get_win_y(g_table);
    // Row 0 and column 0 carry the sizes and are not parsed. Unused cells go through first with
    // empty text; used ones follow in reading order, so from column 2 on a used left neighbour is
    // already parsed when passed as prev.
    for (int r = 1; r < g_rows; r++)
        for (int c = 1; c < g_cols; c++) {
            win *w = g_table[r][c];
            if (w->used) continue;
            w->i = r;
            w->j = c;
            get_excel_data(w, nullptr, c, r, w->number, 0, "");
        }
    for (int r = 1; r < g_rows; r++)
        for (int c = 1; c < g_cols; c++) {
            win *w = g_table[r][c];
            if (!w->used) continue;
            w->i = r;
            w->j = c;
            // Status and text are copied before the parse works on this same cell, so that the
            // stored values can be put back below.
            int status = w->status;
            std::string ctl = w->text ? w->text : "";
            win *prev = g_table[r][c - 1];
            // a plain text continuing an option list is a new option, off
            bool own_kind = cell_strip_symbol(nullptr, w->raw) >= 0 || gbk_find_byte(w->raw, '|');
            get_excel_data(w, prev->used ? prev : nullptr, c, r, w->number, 0, w->raw);
            bool entry = kind_in(w, "ED");
            // For E and D the stored text wins, even when it is empty; for other kinds it only
            // fills in where the parse left none.
            if (!ctl.empty() && (entry || !w->text[0])) win_set_text(w, ctl.c_str());
            if (ctl.empty() && entry) win_set_text(w, "");
            if (own_kind && kind_in(w, "RCD")) w->status = status;
        }
    number_groups_on_load();
    return 1;
}

static int getwin_form_data(const std::string &data)
{
    VxReader r = {(const unsigned char *)data.data(), (long)data.size()};
    // long can be narrower than size_t, so a size that does not survive the conversion is refused.
    if ((size_t)r.left != data.size() || !file2initial_output(&r)) return 0;
    CheckInitialWindowPos(&initial);
    initial.rows = g_rows;
    initial.cols = g_cols;
    bool ok = table_vx_load(&r);
    int id_q = ok ? g_rows * g_cols : 0;
    // The cell count stored in the header is replaced by the one worked out from rows and columns,
    // since it bounds the loops over pwd.
    initial.cells = initial.id_q = ok ? id_q : 0;
    if (ok) ok = slots_alloc(id_q) && getwin_vx();
    if (ok) {
        // The note record may be absent; the blank cell from slots_alloc then stays. That cell
        // belongs to pwd alone, so replacing it leaves g_table intact.
        win *note = file2win_output(&r);
        if (note) {
            win_free(pwd[id_q]);
            pwd[id_q] = note;
        }
        pwd[id_q]->number = id_q;
        ok = pwd_normalize(id_q);
    }
    if (!ok) {
        model_free(); // no partial model
        return 0;
    }
    return 1;
}

static int getwin_form(const char *path)
{
    std::string data;
    if (!read_whole_file(path, &data)) return 0;
    return getwin_form_data(data);
}

int form_read_header(VxReader *r) { return file2initial_output(r); }

int getwin_bytes(const std::string &data)
{
    model_free();
    return getwin_form_data(data);
}

// The open form is freed before the path is looked at, so even an empty path closes it.
int getwin(const char *path)
{
    model_free();
    if (!path || !*path) return 0;
    if (file_type == 1) return getwin_form(path);
    return getwin_table(path);
}
