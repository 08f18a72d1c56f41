// The file name made of the form's values: the first text of each of the
// first five groups that have one, joined by "-", used by the exports and as
// the save-as proposal.
#include "export.h"
#include "share.h"
#include "../base/gbk.h"
#include "../base/limits.h"
#include "../doc/ctrl_lookup.h"
#include "../doc/formsave.h"
#include "../doc/textfmt.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

enum {
    NAME_READ_MAX = 260, // a value read for the name: at most 259 bytes
    NAME_KEYS_MAX = 5,
    NAME_TEXTS_MAX = 247, // the name with the next text
    NAME_DATED_MAX = 251, // the name with its date and time
    NAME_CELL_KEY = 9000, // key of a cell outside every group: its index + this
};

// 其他 and 其它 in GBK: an option that stands for the entry beside it
static const char OTHER_A[] = "\xC6\xE4\xCB\xFB";
static const char OTHER_B[] = "\xC6\xE4\xCB\xFC";

int file_name_is_on(vx_hwnd main, const win *c) { return cell_ui_on(main, c); }

void file_name_read(vx_hwnd main, const win *c, char *buf, int size)
{
    if (!buf || size <= 0) return;
    buf[0] = 0;
    if (!c) return;
    if (is_option(c)) read_ctrl_text(find_ctrl(main, c->number + initial.id_q), buf, size);
    if (!buf[0]) read_ctrl_text(find_ctrl(main, c->number), buf, size);
    if (!buf[0]) gbk_copy(buf, (size_t)size, c->text);
}

// the cell's text for the name: read, control characters removed (no byte
// of a double-byte character is below 0x20)
static std::string name_text(vx_hwnd main, const win *c)
{
    char buf[NAME_READ_MAX];
    file_name_read(main, c, buf, sizeof buf);
    std::string out;
    for (const char *p = buf; *p; p++)
        if ((unsigned char)*p >= 0x20) out += *p;
    return out;
}

static int takes_part(const win *c, int skip_dated)
{
    if (!c || !(is_option(c) || is_entry(c))) return 0;
    return !(skip_dated && is_dated(c));
}

struct NameRec {
    int key, cell;
    std::string text;
};

char *file_name_output(vx_hwnd main, int add_date, int skip_dated)
{
    std::vector<NameRec> recs;
    int n = pwd ? (initial.id_q < g_slots ? initial.id_q : g_slots) : 0;
    std::vector<char> replaced((size_t)(n > 0 ? n : 1), 0);
    for (int k = 0; k < n; k++) {
        win *c = pwd[k];
        if (!takes_part(c, skip_dated) || replaced[(size_t)k] || !file_name_is_on(main, c)) continue;
        std::string text = name_text(main, c);
        if (is_on_off(c) && (text == OTHER_A || text == OTHER_B) && g_table && c->i > 0 && c->i < g_rows) {
            // the entry with the smallest column to the right stands in
            for (int col = c->j + 1; col < g_cols; col++) {
                win *e = g_table[c->i] ? g_table[c->i][col] : nullptr;
                if (!e || !is_entry(e)) continue;
                std::string v = name_text(main, e);
                if (!v.empty()) {
                    text = v;
                    if (e->number >= 0 && e->number < n) replaced[(size_t)e->number] = 1;
                }
                break;
            }
        }
        if (text.empty()) continue;
        recs.push_back(NameRec{c->group > 0 ? c->group : k + NAME_CELL_KEY, k, text});
    }
    std::stable_sort(recs.begin(), recs.end(), [](const NameRec &a, const NameRec &b) { return a.key < b.key; });
    std::string name;
    int keys = 0, taken = 0;
    for (size_t r = 0; r < recs.size() && keys < NAME_KEYS_MAX; r++) {
        if (r > 0 && recs[r].key == recs[r - 1].key) continue;
        keys++;
        if (name.size() + recs[r].text.size() <= NAME_TEXTS_MAX) {
            name += recs[r].text + "-";
            taken++;
        }
    }
    if (!taken) {
        name = "vexto-";
    } else if (add_date) {
        name.pop_back();
        VxTime t;
        vxs_local_time(&t);
        char suffix[64];
        snprintf(suffix, sizeof suffix, "_%04d_%02d_%02d_%02d_%02d", t.year, t.month, t.day, t.hour, t.minute);
        if (name.size() + strlen(suffix) <= NAME_DATED_MAX) name += suffix;
    }
    char *out = (char *)malloc(name.size() + 1);
    if (out) memcpy(out, name.c_str(), name.size() + 1);
    return out;
}

// the value name with its final "-" dropped, control characters as "-" and
// no trailing dots or blanks (Windows drops them from a name)
static std::string trimmed(std::string s)
{
    for (char &ch : s)
        if ((unsigned char)ch < 0x20) ch = '-';
    while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
    return s;
}

static std::string values_name(vx_hwnd main)
{
    char *v = file_name_output(main, 0, 0);
    std::string s = v ? v : "vexto-";
    free(v);
    return s;
}

std::string export_record_name(vx_hwnd main)
{
    std::string s = values_name(main);
    if (!s.empty() && s.back() == '-') s.pop_back();
    // a value such as 「A/B」 must not make every name unusable; blanks stay
    for (size_t k = 0; k < s.size();) {
        size_t len = gbk_char_len(s.c_str() + k, s.size() - k);
        if (len == 1 && strchr("\\/:*?\"<>|", s[k])) s[k] = '-';
        k += len;
    }
    s = trimmed(s);
    if (s.empty()) s = "vexto";
    return s + ".csv";
}

std::string export_table_name(vx_hwnd main)
{
    std::string s = values_name(main);
    std::vector<char> buf(s.begin(), s.end());
    buf.push_back(0);
    removespacial(buf.data());
    s = trimmed(buf.data());
    return s + "1.csv";
}
