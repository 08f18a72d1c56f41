// The statistics fill: counts how often each option of the open form is
// ticked in the sibling forms of its folder (by the stored bytes "●text" /
// "■text"), ticks the most frequent option of every unset group and copies
// the most frequent number after a row's label into its empty entry.
//
// Each sibling is read once and dropped at once: the option strings are
// found in one pass over its bytes, and the numbers of every row are taken
// from it in the same visit, so the memory of a run is one sibling at a time.
#include "statsfill.h"
#include "../doc/cellstate.h"
#include "stats.h"
#include <cstdio>
#include <cstring>
#include <string_view>
#include "../base/gbk.h"
#include "../base/limits.h"
#include "../doc/ctrl_lookup.h"
#include "../doc/undo.h"
#include "../doc/view.h"
#include "../model/aside.h"
#include "../model/cellparse.h"
#include "../model/formfile.h"
#include "../voice/vc_text.h"
#include "../voice/voice_fill.h"

// Everything that is read comes before anything is written: search strings and empty entries are
// collected from the open form, the siblings are counted, and then the form is filled.
// stats_fill_core_run drives this, setting up the scanner once and running it over the bytes of
// each readable sibling, while form_numbers or raw_number takes the numbers from the same bytes.
// Options are filled first by the siblings that share the open form's ticks, then by all of them,
// and numbers come last. The open form is reached through globals such as g_table, and the win
// pointers collected at the start are used to the end, so its cells must stay alive throughout.
static const char kCaption[] = "按统计填";
static const uint64_t kSiblingMax = 0x13FFFFF; // 20 MiB - 1: larger siblings are left out

// ---- helpers ---------------------------------------------------------------------

static bool same_ci(const char *a, const char *b)
{
    for (; *a && *b; a++, b++) {
        char x = *a >= 'a' && *a <= 'z' ? *a - 32 : *a, y = *b >= 'a' && *b <= 'z' ? *b - 32 : *b;
        if (x != y) return false;
    }
    // Reached when one string has ended; equal only if the other ends here too, so a name that is
    // merely the beginning of the other does not match.
    return *a == *b;
}

// Appends to out without clearing it, each name with the prefix in front. A null or empty skip
// leaves nothing out; otherwise skip is compared with the listed name, so it must be a bare file
// name without its folder.
void list_tables(const char *prefix, const char *skip, std::vector<std::string> *out)
{
    std::vector<std::string> names;
    vxs_list_dir(prefix, "*.vx", &names);
    for (const std::string &n : names) {
        if (skip && *skip && same_ci(n.c_str(), skip)) continue;
        out->push_back(std::string(prefix) + n);
    }
}

void base_name_of(const char *path, char *buf, int size)
{
    if (size <= 0) return;
    gbk_copy(buf, (size_t)size, gbk_base_name(path ? path : ""));
}

// The label is the text of the first cell from the left that has text and is neither an on/off
// option nor of style K_E or K_D. It is cut to size, so labels can only be compared when both were
// cut to the same length. When size is positive, buf holds an empty string on failure.
bool row_label_of(int row, char *buf, int size)
{
    if (size <= 0) return false;
    buf[0] = 0;
    if (!g_table || row < 0 || row >= g_rows || !g_table[row]) return false;
    for (int c = 0; c < g_cols; c++) {
        const win *w = g_table[row][c];
        if (!w || !w->text || !w->text[0] || is_on_off(w) || w->style == K_E || w->style == K_D) continue;
        gbk_copy(buf, (size_t)size, w->text);
        return true;
    }
    return false;
}

// Beyond digits this admits the signs that join or end a figure, so that "3x4", "10:30", "5-8" and
// "12.5%" are taken whole. A number still has to begin with a digit, which grab_num tests itself.
static bool num_char(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '%' || c == 'X' || c == 'x' || c == '+' || c == '-' || c == ':';
}

// Skips blanks, at most one ':' or ',', and blanks again, then copies while num_char accepts. From
// ": 12.5% ok" it gives "12.5%"; "-5" and "abc" give false, because the first character must be a
// digit. A longer number is cut to size - 1 characters.
bool grab_num(const char *text, char *buf, int size)
{
    if (size <= 0) return false;
    buf[0] = 0;
    if (!text) return false;
    const char *p = text;
    while (*p == ' ' || *p == '\t') p++;
    if (*p == ':' || *p == ',') p++;
    while (*p == ' ' || *p == '\t') p++;
    if (*p < '0' || *p > '9') return false;
    int n = 0;
    while (n < size - 1 && num_char(p[n])) {
        buf[n] = p[n];
        n++;
    }
    buf[n] = 0;
    return n > 0;
}

// Byte offset of the first occurrence, or -1. The search goes by length and not by NUL, so it
// works on the binary content of a form file. An empty text gives -1, where a plain find would
// report a match at 0.
long mem_find(const char *data, size_t len, const char *text)
{
    size_t n = text ? strlen(text) : 0;
    if (!data || n == 0 || n > len) return -1;
    size_t at = std::string_view(data, len).find(std::string_view(text, n));
    return at == std::string_view::npos ? -1 : (long)at;
}

long mem_find(const char *data, size_t len, const std::string &text)
{
    if (!data || text.empty() || text.size() > len) return -1;
    size_t at = std::string_view(data, len).find(std::string_view(text));
    return at == std::string_view::npos ? -1 : (long)at;
}

// Either sign is enough: a type beginning with C, or raw text beginning with one of the two-byte
// check marks. The answer decides which mark goes in front of an option's key.
bool cell_is_check(const win *c)
{
    if (!c) return false;
    if (c->type[0] == 'C' || c->type[0] == 'c') return true;
    const char *r = c->raw ? c->raw : "";
    return strncmp(r, VX_SYM_C_OFF, 2) == 0 || strncmp(r, VX_SYM_C_ON, 2) == 0;
}

// ---- scanning ---------------------------------------------------------------------

void stats_scan_plain(const char *data, size_t len, const std::vector<std::vector<std::string>> &needles,
                      std::vector<char> *found)
{
    // The direct way to the same result as the scanner: one full search per text. found[k] becomes
    // 1 when at least one text of needles[k] occurs, however often it does.
    found->assign(needles.size(), 0);
    for (size_t k = 0; k < needles.size(); k++)
        for (const std::string &t : needles[k])
            if (mem_find(data, len, t) >= 0) {
                (*found)[k] = 1;
                break;
            }
}

// Sorts the texts into buckets by their first two bytes, so that a run needs one pass over the
// data however many texts there are. The scanner keeps its own copies of the texts and can be run
// on any number of buffers.
void stats_scanner_init(StatsScanner *sc, const std::vector<std::vector<std::string>> &needles)
{
    *sc = StatsScanner();
    sc->count = needles.size();
    // One slot for each possible byte pair, holding an index into by_pair or -1 when no text
    // begins with that pair. The bytes 0x41 0x42 select slot 0x4142.
    sc->slot.assign(65536, -1);
    for (size_t k = 0; k < needles.size(); k++)
        for (const std::string &t : needles[k]) {
            // A one-byte text has no pair to be filed under and is searched for separately; an
            // empty one is dropped and can never be found.
            if (t.size() < 2) {
                if (!t.empty()) sc->short_texts.push_back({(uint32_t)k, t});
                continue;
            }
            unsigned a = (unsigned char)t[0], b = (unsigned char)t[1];
            int &slot = sc->slot[a << 8 | b];
            if (slot < 0) {
                slot = (int)sc->by_pair.size();
                sc->by_pair.emplace_back();
            }
            sc->by_pair[(size_t)slot].push_back({(uint32_t)k, t});
            // Counts the different first bytes. only_first is overwritten by each new one, so it
            // may be relied on only while firsts is 1.
            if (!sc->first[a]) {
                sc->first[a] = 1;
                sc->firsts++;
                sc->only_first = (unsigned char)a;
            }
        }
}

void stats_scanner_run(const StatsScanner &sc, const char *data, size_t len, std::vector<char> *found)
{
    found->assign(sc.count, 0);
    // Done before the length test below, so that a one-byte text is still found in a one-byte
    // buffer.
    for (const auto &st : sc.short_texts)
        if (mem_find(data, len, st.second) >= 0) (*found)[st.first] = 1;
    if (sc.by_pair.empty() || len < 2) return;
    // every text begins with a two-byte mark: look at each place where a
    // mark stands and compare only the texts that begin with it
    const unsigned char *d = (const unsigned char *)data;
    size_t p = 0;
    while (p + 1 < len) {
        if (sc.firsts == 1) {
            // With a single first byte in use, memchr jumps straight to the next candidate. The
            // length leaves out the last byte of the data, because d[p + 1] is read right after.
            const void *q = memchr(d + p, sc.only_first, len - 1 - p);
            if (!q) break;
            p = (size_t)((const unsigned char *)q - d);
        } else if (!sc.first[d[p]]) {
            p++;
            continue;
        }
        // Texts of already found entries are passed over, and the length test stands before memcmp
        // so that a text cut off by the end of the data is not compared past it.
        int slot = sc.slot[(unsigned)d[p] << 8 | d[p + 1]];
        if (slot >= 0)
            for (const auto &c : sc.by_pair[(size_t)slot])
                if (!(*found)[c.first] && c.second.size() <= len - p &&
                    memcmp(d + p, c.second.data(), c.second.size()) == 0)
                    (*found)[c.first] = 1;
        // Moves on by one byte even after a match, so texts that overlap or begin at an odd offset
        // are found as well, as in stats_scan_plain.
        p++;
    }
}

void stats_scan(const char *data, size_t len, const std::vector<std::vector<std::string>> &needles,
                std::vector<char> *found)
{
    // Builds the tables for a single use. To search many buffers for the same texts, call
    // stats_scanner_init once and stats_scanner_run for each buffer, as the fill does.
    StatsScanner sc;
    stats_scanner_init(&sc, needles);
    stats_scanner_run(sc, data, len, found);
}

// ---- one run -----------------------------------------------------------------------

namespace {

// Option texts that the pass over all siblings never ticks, however frequent they are. The whole
// text has to be equal; containing one of these is not enough.
const char *const kPlaceholders[] = {"其他", "其它", "待定", "暂无", "XXXX", "客户1", "GGG"};

bool placeholder(const std::string &t)
{
    for (const char *p : kPlaceholders)
        if (t == p) return true;
    return false;
}

struct OptStr {
    std::string key; // mark + comparable text
    std::vector<std::string> alts; // the texts a sibling may store for it
};

// a row whose empty entry may get a number
struct Target {
    std::string label;
    win *cell;
};

struct Sibling {
    // content says that the file could be read, matched that it also holds all the chosen options.
    // Both stay false for a file that was left out.
    bool content = false;
    bool matched = false;
    std::vector<std::string> nums; // per target: the number it gives, "" for none
};

bool is_on(const win *c) { return c && c->status == 1; }

// the number after the label in raw bytes: right behind it, else after up
// to 60 bytes that are neither a NUL nor a digit
std::string raw_number(const std::string &data, const std::string &label)
{
    // Only the first occurrence of the label counts. If it is followed by " (mm): 1200", the first
    // grab_num fails at the bracket, the loop walks on to the digit 1 and the second grab_num
    // returns "1200".
    long at = mem_find(data.data(), data.size(), label);
    if (at < 0) return std::string();
    char num[64];
    const char *p = data.c_str() + at + label.size(); // the string's own NUL ends every read
    if (grab_num(p, num, sizeof num)) return num;
    const char *end = data.c_str() + data.size();
    for (int k = 0; k < 60 && p < end && *p && !(*p >= '0' && *p <= '9'); k++) p++;
    return grab_num(p, num, sizeof num) ? std::string(num) : std::string();
}

// the numbers of a sibling that is a form file: the first entry of its first
// row labelled like the target's row
void form_numbers(const std::string &data, const std::vector<Target> &targets, std::vector<std::string> *nums)
{
    std::vector<bool> done(targets.size(), false);
    // The first row with a matching label settles a target even when its entry is missing or holds
    // no number, so a later row of the same name cannot step in. Targets that share a label all
    // receive the same number.
    auto take = [&](const char *label, const char *entry) {
        for (size_t t = 0; t < targets.size(); t++) {
            if (done[t] || targets[t].label != label) continue;
            done[t] = true;
            char num[64];
            if (entry && grab_num(entry, num, sizeof num)) (*nums)[t] = num;
        }
    };
    VxPeek pk;
    int got = form_peek(data, &pk);
    if (got == PEEK_OK) {
        for (int r = 0; r < pk.rows; r++) {
            const VxPeekCell *row = &pk.cells[(size_t)r * pk.cols];
            const char *label = nullptr, *entry = nullptr;
            for (int c = 0; c < pk.cols && !label; c++)
                if (!row[c].text.empty() && !row[c].on_off && row[c].style != K_E && row[c].style != K_D)
                    label = row[c].text.c_str();
            if (!label) continue;
            for (int c = 0; c < pk.cols && !entry; c++)
                if (row[c].style == K_E) entry = row[c].text.c_str();
            // Target labels were cut to 256 bytes including the NUL; without the same cut here a
            // longer label would never compare equal.
            char cut[256];
            gbk_copy(cut, sizeof cut, label); // as row_label_of gives it
            take(cut, entry);
        }
        return;
    }
    // With any other result the sibling gives no numbers, though its bytes still count for the
    // options.
    if (got != PEEK_NEEDS_READER) return;
    // the old layout: the reader itself, with the open form set aside
    form_read_aside(data, [&]() {
        for (int r = 0; r < g_rows; r++) {
            char label[256];
            if (!row_label_of(r, label, sizeof label)) continue;
            const char *entry = nullptr;
            for (int c = 0; c < g_cols && !entry; c++)
                if (g_table[r][c] && g_table[r][c]->style == K_E) entry = g_table[r][c]->text;
            take(label, entry);
        }
    });
}

bool starts_with_magic(const std::string &data)
{
    // The head contains NUL bytes, so it is compared by length with memcmp; sizeof head - 1 leaves
    // out only the NUL that ends the literal.
    static const char head[] = "\x13\0\0\0" VX_MAGIC;
    return data.size() >= sizeof head - 1 && memcmp(data.data(), head, sizeof head - 1) == 0;
}

// False for a file that is missing, empty, too large or fails while being read. data may then hold
// a part of it, so the caller must go by the result and not by the content.
bool read_sibling(const std::string &path, std::string *data)
{
    data->clear();
    uint64_t size = 0, wt = 0;
    if (!vxs_file_stat(path.c_str(), &size, &wt) || size == 0 || size > kSiblingMax) return false;
    FILE *f = vxs_fopen(path.c_str(), "rb");
    if (!f) return false;
    data->reserve((size_t)size);
    char buf[65536];
    size_t n;
    bool ok = true;
    while (ok && (n = fread(buf, 1, sizeof buf, f)) > 0) {
        ok = data->size() + n <= kSiblingMax; // grown past the cap since it was looked at
        data->append(buf, n);
    }
    ok = ok && !ferror(f) && !data->empty();
    fclose(f);
    return ok;
}

} // namespace

// Returns the number of places filled and describes them in run, which is reset first. Without an
// open form, a folder or siblings it returns 0 and leaves run in that reset state.
int stats_fill_core_run(vx_hwnd main, StatsRun *run)
{
    *run = StatsRun();
    if (!g_table || initial.id_q == 0) return 0;
    std::string prefix = gbk_folder(filename);
    if (prefix.empty()) return 0;
    char self[VX_PATH_MAX];
    base_name_of(filename, self, sizeof self);
    std::vector<std::string> sibs;
    list_tables(prefix.c_str(), self, &sibs);
    if (sibs.empty()) {
        vxs_msgbox(main, "这个文件夹里没有别的 .vx，没法统计。\n（当前这张表和它放在同一个文件夹才行）", kCaption,
                   VX_MB_OK | VX_MB_ICONINFORMATION);
        return 0;
    }
    // Counts the listed siblings, including those that turn out to be unreadable.
    const int N = (int)sibs.size();

    std::vector<VBlock> blocks;
    std::vector<win *> cells;
    voice_build_blocks(&blocks, &cells);

    // option strings and the chosen list
    std::vector<OptStr> strs;
    std::vector<std::vector<int>> opt_str(blocks.size()); // per option: index into strs, -1 for none
    std::vector<int> chosen;
    for (size_t b = 0; b < blocks.size(); b++)
        for (const VOpt &o : blocks[b].options) {
            win *c = cells[o.cell];
            std::string cmp = wide_to_gbk(stripOpt(o.text));
            // Options with the same mark and comparable text share one entry in strs, even across
            // groups, and so share their counts. The mark is two bytes long, which the substr(2)
            // calls further down rely on.
            std::string key = (cell_is_check(c) ? VX_SYM_C_ON : VX_SYM_R_ON) + cmp;
            // what the form writer stores for it when ticked
            char value[VX_CTRL_TEXT_MAX] = "";
            cell_text_of(main, c, value, sizeof value);
            san_ctl_text(value);
            std::string stored = std::string(kind_in(c, "C") ? VX_SYM_C_ON : VX_SYM_R_ON) + value;
            int idx = -1;
            // A comparable text of one byte or none is too short to search for; the option keeps
            // index -1 and takes no part in the counting.
            if (cmp.size() > 1) {
                for (size_t k = 0; k < strs.size() && idx < 0; k++)
                    if (strs[k].key == key) idx = (int)k;
                if (idx < 0) {
                    idx = (int)strs.size();
                    strs.push_back(OptStr{key, {key}});
                }
                std::vector<std::string> &alts = strs[(size_t)idx].alts;
                bool have = false;
                for (const std::string &a : alts) have = have || a == stored;
                // The stored form is added only where it differs from the key; either one found in
                // a sibling counts as the same option, and only once.
                if (!have && value[0]) alts.push_back(stored);
            }
            // Pushed for each option, -1 included, so that opt_str[b] stays parallel to the
            // options of block b.
            opt_str[b].push_back(idx);
            // Only ticked options with at least four bytes of text serve as a filter. That is
            // stricter than the test above, so an index in chosen is never -1 and can be used
            // unchecked.
            if (is_on(c) && cmp.size() > 3) chosen.push_back(idx);
        }
    std::vector<std::vector<std::string>> needles;
    for (const OptStr &s : strs) needles.push_back(s.alts);
    StatsScanner scanner;
    stats_scanner_init(&scanner, needles);

    // rows whose empty entry the number pass may fill
    std::vector<Target> targets;
    for (int r = 0; r < g_rows; r++) {
        char label[256];
        if (!row_label_of(r, label, sizeof label)) continue;
        for (int c = 0; c < g_cols; c++) {
            win *w = g_table[r] ? g_table[r][c] : nullptr;
            char now[VX_CTRL_TEXT_MAX] = "";
            // empty in the model and on screen: a number typed just now is never overwritten
            if (!w || w->style != K_E || !w->text || w->text[0] || cell_text_of(main, w, now, sizeof now)) continue;
            // At most one target per row: its first empty entry.
            targets.push_back(Target{label, w});
            break;
        }
    }

    // counting, one sibling at a time
    std::vector<int> filt(strs.size(), 0), full(strs.size(), 0);
    std::vector<Sibling> sib(sibs.size());
    int filtered_n = 0;
    std::string data;
    std::vector<char> found;
    for (size_t s = 0; s < sibs.size(); s++) {
        if (!read_sibling(sibs[s], &data)) continue;
        Sibling &z = sib[s];
        z.content = true;
        stats_scanner_run(scanner, data.data(), data.size(), &found);
        // Starts as true, so with nothing chosen each readable sibling matches; otherwise a single
        // missing option rules the sibling out.
        z.matched = true;
        for (int k : chosen) z.matched = z.matched && found[(size_t)k];
        for (size_t k = 0; k < strs.size(); k++) {
            // found holds 0 or 1, so full and filt count siblings and not occurrences.
            full[k] += found[k];
            if (z.matched) filt[k] += found[k];
        }
        if (z.matched) filtered_n++;
        if (!targets.empty()) {
            z.nums.assign(targets.size(), std::string());
            if (starts_with_magic(data))
                form_numbers(data, targets, &z.nums);
            else
                for (size_t t = 0; t < targets.size(); t++) z.nums[t] = raw_number(data, targets[t].label);
        }
    }
    // Swapping with an empty string gives the buffer's memory back, which clear() need not do.
    std::string().swap(data);
    std::vector<bool> filtered(sibs.size());
    for (size_t s = 0; s < sibs.size(); s++) filtered[s] = sib[s].matched;
    // Drops the filter: the first pass then works with the counts of all siblings, and its
    // percentages are taken of N.
    auto widen = [&]() {
        filt = full;
        filtered_n = N;
        filtered.assign(sibs.size(), true);
    };
    if (filtered_n == 0) widen();
    int open_blocks = 0;
    for (size_t b = 0; b < blocks.size(); b++) {
        bool any_on = false, any_count = false;
        for (size_t o = 0; o < blocks[b].options.size(); o++) {
            any_on = any_on || is_on(cells[blocks[b].options[o].cell]);
            int k = opt_str[b][o];
            any_count = any_count || (k >= 0 && filt[(size_t)k] > 0);
        }
        if (!any_on && any_count) open_blocks++;
    }
    // No group without a tick has an option that the matching siblings know, so the filter would
    // leave the first pass nothing to offer there.
    if (open_blocks == 0 && filtered_n > 0 && filtered_n < N) widen();

    // Reads the status of the cells at the time of the call, so the second pass sees what the
    // first one has ticked.
    auto block_on = [&](size_t b) {
        for (const VOpt &o : blocks[b].options)
            if (is_on(cells[o.cell])) return true;
        return false;
    };
    // Keeps the three lists in run parallel. The order is that of applying: multiple-choice groups
    // first, then the single-choice ones, then the picks of the second pass.
    auto record = [&](const VResult &res) {
        for (const VPick &p : res.picks) {
            run->picks.push_back(StatsPick{p.block, p.option, p.source});
            run->block_labels.push_back(wide_to_gbk(blocks[(size_t)p.block].label));
            run->option_texts.push_back(wide_to_gbk(blocks[(size_t)p.block].options[(size_t)p.option].text));
        }
    };
    auto pick = [](int b, int o, int src) {
        VPick p;
        p.block = b;
        p.option = o;
        p.source = src;
        p.why = VWHY_STATS;
        return p;
    };

    // pass 1: the filtered siblings
    int total = 0;
    VResult singles;
    for (size_t b = 0; b < blocks.size(); b++) {
        const VBlock &blk = blocks[b];
        if (blk.multi) {
            VResult res;
            // With up to four siblings one occurrence is enough. From five on, an option must
            // stand in at least 60 percent of them: 3 of 5, or 6 of 10.
            int thr = filtered_n <= 4 ? 1 : 2;
            for (size_t o = 0; o < blk.options.size(); o++) {
                int k = opt_str[b][o];
                if (k < 0 || is_on(cells[blk.options[o].cell])) continue;
                int n = filt[(size_t)k];
                if (n < thr || (filtered_n >= 5 && (long long)n * 100 < (long long)filtered_n * 60)) continue;
                res.picks.push_back(pick((int)b, (int)o, VPICK_STATS_FILTERED));
            }
            if (!res.picks.empty()) {
                voice_apply(main, blocks, cells, res);
                total += (int)res.picks.size();
                record(res);
            }
        } else {
            if (block_on(b)) continue;
            int best = -1, best_n = 0;
            for (size_t o = 0; o < blk.options.size(); o++) {
                int k = opt_str[b][o];
                // The comparison is strict, so a tie goes to the option that comes first and a
                // count of 0 never wins.
                if (k >= 0 && filt[(size_t)k] > best_n) best = (int)o, best_n = filt[(size_t)k];
            }
            // Beyond four siblings the winner needs at least 20 percent: with 20 siblings 4 are
            // enough, 3 are not.
            if (best >= 0 && (filtered_n <= 4 || (long long)best_n * 100 >= (long long)filtered_n * 20)) {
                singles.picks.push_back(pick((int)b, best, VPICK_STATS_FILTERED));
                total++;
            }
        }
    }
    if (!singles.picks.empty()) {
        voice_apply(main, blocks, cells, singles);
        record(singles);
    }

    // pass 2: what is still open, by all siblings
    VResult fb;
    for (size_t b = 0; b < blocks.size(); b++) {
        const VBlock &blk = blocks[b];
        if (blk.multi) {
            int mx = 0;
            for (size_t o = 0; o < blk.options.size(); o++) {
                int k = opt_str[b][o];
                if (k >= 0 && full[(size_t)k] > mx) mx = full[(size_t)k];
            }
            if (mx <= 0) continue;
            // The bar is half the highest count, rounded down but at least 1: a maximum of 7 gives
            // 3. Options already ticked count towards the maximum, and at most four are added per
            // group, taken in form order and not by frequency.
            int thr = mx / 2 > 1 ? mx / 2 : 1, got = 0;
            for (size_t o = 0; o < blk.options.size() && got < 4; o++) {
                int k = opt_str[b][o];
                if (k < 0 || is_on(cells[blk.options[o].cell]) || full[(size_t)k] < thr) continue;
                if (placeholder(strs[(size_t)k].key.substr(2))) continue;
                fb.picks.push_back(pick((int)b, (int)o, VPICK_STATS_ALL));
                got++;
            }
        } else {
            if (block_on(b)) continue;
            int best = -1, best_n = 0;
            for (size_t o = 0; o < blk.options.size(); o++) {
                int k = opt_str[b][o];
                // Placeholders are passed over before comparing, so the most frequent real option
                // wins even if a placeholder is more common.
                if (k < 0 || placeholder(strs[(size_t)k].key.substr(2))) continue;
                if (full[(size_t)k] > best_n) best = (int)o, best_n = full[(size_t)k];
            }
            if (best >= 0) fb.picks.push_back(pick((int)b, best, VPICK_STATS_ALL));
        }
    }
    if (!fb.picks.empty()) {
        voice_apply(main, blocks, cells, fb);
        record(fb);
    }
    int fallback = (int)fb.picks.size();
    total += fallback;

    // number pass
    int busy = g_undoBusy;
    g_undoBusy = 1; // the writes below are part of the one undo step of the fill
    for (size_t t = 0; t < targets.size(); t++) {
        std::vector<std::pair<std::string, int>> counts; // first appearance first
        for (size_t s = 0; s < sibs.size(); s++) {
            const Sibling &z = sib[s];
            // The content test matters after widen(), which marks unreadable siblings as filtered
            // too.
            if (!z.content || z.nums.empty() || z.nums[t].empty()) continue;
            if (!(filtered[s] || chosen.empty() || filtered_n == 0)) continue;
            bool seen = false;
            for (auto &c : counts)
                if (c.first == z.nums[t]) {
                    c.second++;
                    seen = true;
                    break;
                }
            if (!seen) counts.push_back({z.nums[t], 1});
        }
        const std::pair<std::string, int> *top = nullptr;
        // Strictly greater, so of two equally frequent numbers the one met first in the sibling
        // list is kept.
        for (const auto &c : counts)
            if (!top || c.second > top->second) top = &c;
        if (!top) continue;
        int need = filtered_n > 4 ? 3 : 2;
        long long base = filtered_n ? filtered_n : N;
        // The share is taken of all the siblings considered, including those that gave no number.
        // Of 4 siblings 3 must agree, since 2 are only 50 percent; of 10 it takes 6.
        if (top->second < need || (long long)top->second * 100 < base * 60) continue;
        win *w = targets[t].cell;
        cell_set_value_text(w, top->first.c_str());
        run->entries.push_back(StatsEntry{w->i, w->j, top->first});
        total++;
    }
    g_undoBusy = busy;

    g_modified = 1;
    if (hwndCanvas) vxs_invalidate(hwndCanvas, 1);
    char msg[1024];
    snprintf(msg, sizeof msg,
             "按 %d / %d 张表统计（已选 %d 项做筛选），补填了 %d 处，其中最后一轮按全部 %d 张表兜底 %d 处。\n"
             "（选项取最多的一项；数字这类是猜的，请核对）",
             filtered_n, N, (int)chosen.size(), total, N, fallback);
    vxs_msgbox(main, msg, kCaption, VX_MB_OK | VX_MB_ICONINFORMATION);
    undo_commit();
    // The totals are set only at the end of a full run; filtered_n is the value after any widening
    // and then equals n.
    run->total = total;
    run->filtered_n = filtered_n;
    run->n = N;
    run->chosen = (int)chosen.size();
    run->fallback = fallback;
    return total;
}

int stats_fill_core(vx_hwnd main)
{
    StatsRun run;
    return stats_fill_core_run(main, &run);
}

void stats_fill_ui(vx_hwnd main) { stats_fill_core(main); }
