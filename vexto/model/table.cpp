// Table import: a comma-separated file (UTF-8 with or without a byte-order
// mark, or GBK) becomes a form.
#include "table.h"
#include "../base/limits.h"
#include "cellparse.h"
#include "encoding.h"
#include "formfile.h"
#include "../base/gbk.h"
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Turns the bytes of a comma-separated file into the shared cell table and then into a laid-out
// form. table_load drives the first half: the bytes become GBK text, the text becomes records, the
// records fill g_table, and rows or columns are padded on where the file has no frame of its own.
// getwin_table drives the second half: it loads and counts the cells, allocates the slots, then
// has getwin_excel read the cells inside the frame. The table lives in g_table, g_rows and g_cols,
// so a new load first frees the old one.
int text_is_pure_digits(const char *t)
{
    if (!t || !*t) return 0;
    for (; *t; t++)
        if (*t < '0' || *t > '9') return 0;
    return 1;
}

// Answers 0 as soon as one used cell holds something other than digits. Blank cells do not count
// against the row, so a wholly blank or missing row also passes; table_load relies on this to
// leave an empty widths line alone.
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

// ---- the file's bytes as GBK text ---------------------------------------------

static int s_refused = 0, s_replaced = 0;
// The closing line's second field, kept from load_records until getwin_table puts it into the slot
// after the last cell. table_load clears it, so a note never carries over from the table before.
static std::string s_note;

// Tells apart the reasons behind a -1 from table_load: it is 1 only when the bytes were rejected
// as text, and stays 0 when the file could not be read or the table did not fit.
int table_refused() { return s_refused; }
int table_replaced() { return s_replaced; }

static bool starts_with(const std::string &d, const char *sig, size_t n)
{
    return d.size() >= n && memcmp(d.data(), sig, n) == 0;
}

// workbooks, Word files and PDFs are never tables, whatever they hold after
static bool is_document_of_another_program(const std::string &d)
{
    return starts_with(d, "PK\x03\x04", 4) || starts_with(d, "PK\x05\x06", 4) || starts_with(d, "PK\x07\x08", 4) ||
        starts_with(d, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) || starts_with(d, "%PDF", 4);
}

// Walks by whole characters, one or two bytes at a time, since a trail byte may have the value of
// an ASCII letter. A lead byte at the very end of the data makes the text invalid.
static bool valid_gbk(const std::string &d)
{
    for (size_t k = 0; k < d.size();) {
        unsigned char c = (unsigned char)d[k];
        if (c <= 0x80) { // 0x80 is the euro sign in code page 936
            k++;
            continue;
        }
        if (!gbk_lead(c) || k + 1 >= d.size() || !gbk_trail((unsigned char)d[k + 1])) return false;
        k += 2;
    }
    return true;
}

// GBK of a wide text; each character GBK lacks becomes "?" and is counted.
// Line by line when the whole does not convert, so one odd character costs
// only its own line the slower pass.
static std::string wide_table_to_gbk(const std::u16string &w, int *replaced)
{
    std::string out;
    if (vxs_wide_to_mb(VX_CP_GBK, w.data(), w.size(), &out)) return out;
    out.clear();
    // Question marks already in the text must not count as replacements. A line "Why?" with one
    // character GBK lacks has asked = 1 and got = 2, so 1 is added. Counting bytes works because
    // "?" (0x3F) lies below every GBK trail byte.
    long asked = 0, got = 0;
    for (size_t k = 0; k < w.size();) {
        size_t e = w.find(u'\n', k);
        // The line break stays with its line, so joining the converted pieces gives back the same
        // line structure.
        e = e == std::u16string::npos ? w.size() : e + 1;
        std::string line = wide_to_gbk(w.data() + k, e - k);
        for (size_t m = k; m < e; m++) asked += w[m] == u'?';
        for (char ch : line) got += ch == '?';
        out += line;
        k = e;
    }
    *replaced += (int)(got - asked);
    return out;
}

int table_text_to_gbk(const std::string &data, std::string *gbk, int *replaced)
{
    *replaced = 0;
    gbk->clear();
    // Tested before any encoding, because a document that starts with plain ASCII could otherwise
    // pass as valid GBK.
    if (is_document_of_another_program(data)) return 0;
    // UTF-16 has to be recognised before the NUL test below, since each ASCII character in it
    // carries a zero byte.
    bool le = starts_with(data, "\xFF\xFE", 2), be = starts_with(data, "\xFE\xFF", 2);
    if (le || be) {
        if (data.size() % 2) return 0;
        std::u16string w;
        w.reserve(data.size() / 2);
        // Starts behind the two-byte mark. The bytes 41 00 give 0x0041 in little-endian order;
        // big-endian files hold the same character as 00 41.
        for (size_t k = 2; k + 1 < data.size(); k += 2) {
            unsigned char a = (unsigned char)data[k], b = (unsigned char)data[k + 1];
            char16_t ch = le ? (char16_t)(a | b << 8) : (char16_t)(a << 8 | b);
            if (!ch) return 0;
            w += ch;
        }
        *gbk = wide_table_to_gbk(w, replaced);
        return 1;
    }
    if (data.find('\0') != std::string::npos) return 0;
    bool bom = starts_with(data, "\xEF\xBB\xBF", 3);
    std::string body = bom ? data.substr(3) : data;
    // The NUL test above also makes c_str() cover the whole body here. Without a mark, a count of
    // zero sends the bytes straight to the GBK check, and so does a UTF-8 conversion that was not
    // exact.
    int seqs = utf8_seq_count(body.c_str());
    if (bom || seqs > 0) {
        std::u16string w;
        if (seqs >= 0 && vxs_mb_to_wide(VX_CP_UTF8, body.data(), body.size(), &w)) {
            *gbk = wide_table_to_gbk(w, replaced);
            return 1;
        }
        if (bom) return 0; // marked as UTF-8 but is not
    }
    if (!valid_gbk(body)) return 0;
    *gbk = body;
    return 1;
}

// ---- records and fields ----------------------------------------------------------

typedef std::vector<std::string> Record;

// The text split into records of fields. A quoted field may hold line breaks
// (a spreadsheet's Alt+Enter); each becomes one blank. Blank lines give no
// record. *open_quote tells that a quote was never closed.
static void split_records(const std::string &t, bool quotes_span_lines, std::vector<Record> *out, bool *open_quote)
{
    out->clear();
    *open_quote = false;
    Record rec;
    std::string cur;
    // any tells whether the line held a character other than its line break. A line "," therefore
    // gives a record of two empty fields, while an empty line gives none.
    bool quoted = false, any = false;
    // Each field passes the 511-byte limit here, before it is stored, so later steps only see the
    // shortened text.
    auto end_field = [&]() {
        cur.resize(gbk_cut_len(cur.data(), cur.size(), 511));
        rec.push_back(cur);
        cur.clear();
    };
    auto end_record = [&]() {
        end_field();
        if (any) out->push_back(rec);
        rec.clear();
        any = false;
    };
    for (size_t k = 0; k < t.size(); k++) {
        char ch = t[k];
        // Dropping the CR of a CR LF pair makes the pair count as one break, and as one blank
        // inside quotes. A lone CR still ends a line.
        if (ch == '\r' && k + 1 < t.size() && t[k + 1] == '\n') continue;
        if (ch == '\n' || ch == '\r') {
            if (quoted && quotes_span_lines) {
                cur += ' ';
                continue;
            }
            if (quoted) *open_quote = true;
            quoted = false;
            end_record();
            continue;
        }
        any = true;
        // Quotes toggle the state wherever they stand in a field, and a doubled quote inside
        // quotes is one literal quote: "a""b" in the file becomes a"b. Comparing single bytes is
        // enough, as GBK trail bytes start at 0x40, above the quote, comma and line breaks.
        if (ch == '"') {
            if (quoted && k + 1 < t.size() && t[k + 1] == '"') {
                cur += '"';
                k++;
            } else {
                quoted = !quoted;
            }
        } else if (ch == ',' && !quoted) {
            end_field();
        } else {
            cur += ch;
        }
    }
    if (quoted) *open_quote = true;
    // The last line may lack its line break; without this its record would be lost.
    if (any) end_record();
}

// Lets callers treat records of different lengths as if all had the widest one's columns: a field
// past the end reads as empty. The reference is valid only as long as the record is.
static const std::string &field(const Record &r, int c)
{
    static const std::string none;
    return c < (int)r.size() ? r[(size_t)c] : none;
}

static bool heights_value(const char *s)
{
    if (!text_is_pure_digits(s)) return false;
    int v = atoi(s);
    return v >= VX_ROW_HEIGHT_MIN && v <= VX_ROW_HEIGHT_MAX;
}

// The sizes are set first and calloc leaves unfilled places null. On failure the partly built
// table stays in the globals, and table_load answers by calling table_free.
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

// Numbers run row by row: with 5 columns, row 2, column 3 gets 2 * 5 + 3 = 13. A changed column
// count shifts them, so pad_table runs this again. It needs every cell to exist.
static void renumber()
{
    for (int r = 0; r < g_rows; r++)
        for (int c = 0; c < g_cols; c++) g_table[r][c]->number = r * g_cols + c;
}

// grows the table by `rows` empty rows on top and `cols` empty columns on the left
static int pad_table(int rows, int cols)
{
    int nr = g_rows + rows, nc = g_cols + cols;
    // Checked before anything is touched, so a table that would grow too large stays as it was.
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
                // Cells are moved, not copied, so each win keeps its address and content. With
                // rows = 1 and cols = 2, the cell at (0, 0) ends up at (1, 2).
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

// The records into the table. The program's own table export frames the
// table: a trailing comma on every line (an empty last column) and a closing
// line (no height, the note in its second field, nothing after). A table
// from another program has no such frame, so an empty last row or column is
// added for it and its last row and column stay data.
static int load_records(const std::vector<Record> &recs)
{
    int rows = (int)recs.size(), cols = 0;
    if (!rows) return -1;
    // The widest record sets the column count. A trailing comma counts as well: "a,b," splits into
    // three fields, the last one empty.
    for (const Record &r : recs) cols = (int)r.size() > cols ? (int)r.size() : cols;
    bool last_col_frame = true;
    for (const Record &r : recs)
        if (!field(r, cols - 1).empty()) last_col_frame = false;
    // a closing line stands under a heights column (or is blank throughout)
    const Record &last = recs[(size_t)rows - 1];
    bool blank = true, tail_empty = field(last, 0).empty();
    for (int c = 0; c < cols; c++)
        if (!field(last, c).empty()) {
            blank = false;
            if (c != 1) tail_empty = false;
        }
    // The first record (widths) and the last (the candidate closing line) are left out of this
    // test. With only two records there is nothing in between, so the second field alone decides.
    bool heights = rows >= 2;
    for (int r = 1; r < rows - 1 && heights; r++) {
        const std::string &h = field(recs[(size_t)r], 0);
        if (!h.empty() && !heights_value(h.c_str())) heights = false;
    }
    bool closing = blank || (heights && tail_empty);
    // A table of 3 records by 4 columns without a frame becomes 4 by 5. The extra line and column
    // matter because getwin_excel never reads the last row or column.
    int nr = rows + (closing ? 0 : 1), nc = cols + (last_col_frame ? 0 : 1);
    if (nr > VX_TABLE_MAX || nc > VX_TABLE_MAX) return -1;
    if (!alloc_table(nr, nc)) return -1;
    renumber();
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++) {
            const std::string &f = field(recs[(size_t)r], c);
            // Empty fields leave their cell unused, which later shows as a gap in the row.
            if (f.empty()) continue;
            win *w = g_table[r][c];
            w->used = 1;
            win_set_raw(w, f.c_str());
        }
    // The note is taken only from a recognised closing line, never from a last row of data.
    if (closing && !blank) s_note = field(last, 1);
    return 0;
}

int table_load(const char *path)
{
    table_free();
    s_refused = s_replaced = 0;
    s_note.clear();
    std::string data, text;
    if (!read_whole_file(path, &data)) return -1;
    if (!table_text_to_gbk(data, &text, &s_replaced)) {
        s_refused = 1;
        return -1;
    }
    std::vector<Record> recs;
    bool open_quote = false;
    split_records(text, true, &recs, &open_quote);
    // one stray quote must not swallow the rest of the table
    if (open_quote) split_records(text, false, &recs, &open_quote);
    int rc = load_records(recs);
    // A first row with any text in it is data, so an empty row goes on top to stand in for the
    // widths line.
    if (rc == 0 && !row_looks_like_widths(0) && !pad_table(1, 0)) rc = -1;
    if (rc == 0) {
        // Column 0 counts as the heights column only if each used cell below row 0 is a number
        // within the row height limits.
        bool frame = true;
        for (int r = 1; r < g_rows && frame; r++) {
            win *w = g_table[r][0];
            if (w->used && !heights_value(w->raw)) frame = false;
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
            // The leftmost column with text should land at index 2. Text in column 0 needs two new
            // columns and text in column 1 needs one; from column 2 on, or with no text at all,
            // nothing moves.
            int shift = lead == 0 ? 2 : lead == 1 ? 1 : 0;
            if (shift && !pad_table(0, shift)) rc = -1;
        }
    }
    if (rc != 0) table_free();
    return rc;
}

// A table already in memory is used as it is, without looking at path; call table_free first to
// force a fresh read. At the size limit the product is 2000 * 2000 = 4,000,000, well within an
// int.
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
    // Column 0 is emptied only after get_win_x and get_win_y have had the table, so they still see
    // its original content.
    for (int r = 0; r < g_rows; r++) {
        win *w = g_table[r][0];
        w->used = 0;
        win_set_raw(w, "");
        win_set_text(w, "");
    }
    int W = initial.w, H = initial.h;
    // Both loops leave out the frame: the first and last row and the first and last column. A
    // table with fewer than three rows or columns yields no cells.
    for (int i = 1; i <= g_rows - 2; i++) {
        // The latest cell to the left whose type is a single letter of the set below; it is handed
        // to get_excel_data for the cells after it. An unused cell ends its reach, and so does a
        // new row.
        win *context = nullptr;
        for (int j = 1; j <= g_cols - 2; j++) {
            win *w = g_table[i][j];
            w->i = i;
            w->j = j;
            if (!w->used) {
                context = nullptr;
                continue;
            }
            // A failure gives up the rest of this row only; the next row starts afresh.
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
        // Needs the height of the cells alone, so it must come before the 8 * u_h for the note is
        // added. With H = 10 and u_h = 20 the note starts at 200 + x_s and the form ends at 360.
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
    bool ok = slots_alloc(id_q);
    // The cells take slots 0 to id_q - 1, and the note goes into the one after them.
    if (ok) win_set_text(pwd[id_q], s_note.c_str()); // the note of the closing line
    if (!ok || !getwin_excel(path)) {
        model_free();
        return 0;
    }
    pwd_normalize(id_q);
    group_increased();
    // Copied last because getwin_excel may enlarge w and h to fit the cells and the note.
    initial.sizeX = initial.w;
    initial.sizeY = initial.h;
    return 1;
}
