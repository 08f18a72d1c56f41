// Mining the voice records: categories the form and the dictionary know, the
// values said after them, and categories guessed for the other pieces of a
// sentence. Bounded by 200 record lines and 400 ms.
#include <map>
#include <set>
#include "records.h"
#include "sidefile.h"
#include "statsfill.h"

namespace {

// company and role endings, in the order they are tried
const char *const kSfx[] = {"重工", "重科", "科技", "集团", "股份", "有限公司", "电子", "光电", "显示",
                            "模组", "智联", "导航", "技术", "实业", "精工",     "精密", "客户", "供应商"};
const char *const kPlaceholders[] = {"其他", "其它", "暂无", "待定"};

enum { MINE_LINES_MAX = 200, MINE_MS_MAX = 400, MINE_PIECES_MAX = 40 };

struct Knowledge {
    std::vector<std::string> cats; // categories, longest first
    std::vector<std::string> form_texts; // cell texts of more than one unit
    std::map<std::string, std::string> dict; // value -> category
};

// longest first by bytes: for each position every later, longer entry is
// swapped in at once (the order "list order" means everywhere below)
void order_longest_first(std::vector<std::string> *v)
{
    for (size_t i = 0; i < v->size(); i++)
        for (size_t j = i + 1; j < v->size(); j++)
            if ((*v)[j].size() > (*v)[i].size()) std::swap((*v)[i], (*v)[j]);
}

void add_cat(Knowledge *k, const std::string &c)
{
    for (const std::string &x : k->cats)
        if (x == c) return;
    k->cats.push_back(c);
}

void learn_form(Knowledge *k)
{
    if (!g_table) return;
    for (int r = 0; r < g_rows; r++) {
        char label[256];
        if (!g_table[r] || !row_label_of(r, label, sizeof label)) continue;
        std::string lab = label;
        if (vgb_len(lab) >= 2) add_cat(k, lab);
        for (int c = 0; c < g_cols; c++) {
            const win *w = g_table[r][c];
            if (!w || !w->text || !w->text[0]) continue;
            std::string t = w->text;
            int units = vgb_len(t);
            if (units > 1) k->form_texts.push_back(t);
            if (units >= 2 && t != lab && !k->dict.count(t)) k->dict[t] = lab;
        }
    }
}

void learn_dictionary(Knowledge *k, const char *prefix)
{
    std::string data;
    if (!side_read((std::string(prefix) + "类别词典.txt").c_str(), VX_SIDE_FILE_MAX, &data)) return;
    std::vector<std::string> lines;
    side_lines(data, &lines);
    for (const std::string &line : lines) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) continue;
        std::string cat = line.substr(0, tab), val = line.substr(tab + 1);
        while (!val.empty() && (val.back() == '\r' || val.back() == ' ')) val.pop_back();
        if (vgb_len(cat) < 2 || vgb_len(val) < 2) continue;
        if (!side_text_ok(cat) || !side_text_ok(val)) continue; // damaged bytes never become knowledge
        k->dict[val] = cat;
        add_cat(k, cat);
    }
}

VGroup *group_of(std::vector<VGroup> *groups, const std::string &name)
{
    VGroup *g = vg_find(groups, name);
    if (g) return g;
    groups->push_back(VGroup());
    groups->back().name = name;
    return &groups->back();
}

bool ends_with(const std::string &s, const std::string &e)
{
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

void erase_all(std::string *s, const std::string &what)
{
    if (what.empty()) return;
    size_t p;
    while ((p = s->find(what)) != std::string::npos) s->erase(p, what.size());
}

struct LineState {
    std::vector<std::string> taken;
    std::set<std::string> hit;
};

bool accept_value(const Knowledge &k, const LineState &ls, const std::string &v)
{
    for (const std::string &t : k.form_texts)
        if (vhas(t, v)) return false;
    for (const std::string &t : ls.taken)
        if (t == v) return false;
    return !vbad_edge(v);
}

// the value after the first occurrence of key, when it is accepted
bool value_behind(const Knowledge &k, const LineState &ls, const std::string &s, const std::string &key, std::string *v)
{
    size_t at = s.find(key);
    return at != std::string::npos && vvalue_after(s, at + key.size(), v) && accept_value(k, ls, *v);
}

void direct_hits(const Knowledge &k, const std::string &s, const char *prefix, int learn, std::vector<VGroup> *groups,
                 LineState *ls)
{
    for (const std::string &c : k.cats) {
        std::string v;
        bool got = value_behind(k, *ls, s, c, &v);
        if (!got) {
            if (ls->hit.count(c)) continue;
            int units = vgb_len(c);
            for (int n = 2; n < units && !got; n++) got = value_behind(k, *ls, s, c.substr(0, (size_t)n * 2), &v);
        }
        if (!got) continue;
        VGroup *g = group_of(groups, c);
        vg_add(g, v);
        g->heard++;
        ls->hit.insert(c);
        ls->taken.push_back(v);
        if (learn && !k.dict.count(v)) lex_write(prefix, c.c_str(), v.c_str());
    }
}

void remainder_pieces(const Knowledge &k, const std::string &s, const LineState &ls, std::vector<std::string> *pieces)
{
    std::string rest = s;
    for (const std::string &v : ls.taken) erase_all(&rest, v);
    for (const std::string &c : k.cats) erase_all(&rest, c);
    std::vector<std::string> runs;
    vruns(rest, &runs);
    for (const std::string &r : runs) {
        if (pieces->size() > MINE_PIECES_MAX) break;
        if (vgb_len(r) > 9) {
            pieces->push_back(r.substr(0, 18));
            pieces->push_back(r.substr(r.size() - 18));
        } else {
            pieces->push_back(r);
        }
    }
}

// the category a piece most likely belongs to, with the confidence
bool infer(const Knowledge &k, const std::vector<VGroup> &groups, const std::string &p, std::string *cat, double *conf)
{
    auto it = k.dict.find(p);
    if (it != k.dict.end()) {
        *cat = it->second;
        *conf = 1.0;
        return true;
    }
    for (const auto &kv : k.dict)
        if (vgb_len(kv.first) >= 3 && vhas(p, kv.first)) {
            *cat = kv.second;
            *conf = 0.95;
            return true;
        }
    for (const char *sfx : kSfx) {
        if (!ends_with(p, sfx)) continue;
        for (const std::string &j : k.cats)
            for (const auto &kv : k.dict)
                if (kv.second == j && ends_with(kv.first, sfx)) {
                    *cat = j;
                    *conf = 0.85;
                    return true;
                }
    }
    double best = 0.0;
    const std::string *win_cat = nullptr;
    for (const VGroup &g : groups)
        for (const std::string &v : g.values) {
            if (vgb_len(v) <= 2) continue;
            double o = voverlap(p, v);
            if (o >= 0.5 && (!win_cat || o > best)) {
                best = o;
                win_cat = &g.name;
            }
        }
    if (!win_cat)
        for (const auto &kv : k.dict) {
            if (vgb_len(kv.first) <= 2) continue;
            double o = voverlap(p, kv.first);
            if (o >= 0.5 && (!win_cat || o > best)) {
                best = o;
                win_cat = &kv.second;
            }
        }
    if (!win_cat) return false;
    *cat = *win_cat;
    *conf = best;
    return true;
}

bool placeholder(const std::string &p)
{
    for (const char *x : kPlaceholders)
        if (p == x) return true;
    return false;
}

void infer_line(const Knowledge &k, const std::vector<std::string> &pieces, std::vector<VGroup> *groups)
{
    struct Kept {
        std::string piece;
        double conf;
    };
    std::map<std::string, Kept> kept; // ascending by category name
    for (const std::string &p : pieces) {
        int units = vgb_len(p);
        if (units < 3 || units > 9 || vbad_edge(p) || placeholder(p)) continue;
        std::string cat;
        double conf;
        if (!infer(k, *groups, p, &cat, &conf)) continue;
        auto it = kept.find(cat);
        if (it == kept.end())
            kept[cat] = Kept{p, conf};
        else if (conf > it->second.conf || (conf == it->second.conf && units > vgb_len(it->second.piece)))
            it->second = Kept{p, conf};
    }
    for (const auto &kv : kept) {
        VGroup *g = group_of(groups, kv.first);
        vg_add(g, kv.second.piece);
        g->heard++;
    }
}

} // namespace

void voice_group_collect_clock(const char *prefix, std::vector<VGroup> *groups, int *lines, uint32_t (*clock)(),
                               int learn)
{
    groups->clear();
    *lines = 0;
    if (!prefix) return;
    Knowledge k;
    learn_form(&k);
    order_longest_first(&k.cats);
    learn_dictionary(&k, prefix);
    order_longest_first(&k.cats);

    std::vector<std::string> names;
    vlog_files(prefix, &names);
    std::string joined;
    for (const std::string &n : names) {
        std::string data;
        if (!side_read((std::string(prefix) + n).c_str(), VX_SIDE_FILE_MAX, &data)) continue;
        joined += data;
        if (!data.empty() && data.back() != '\n') joined += '\n';
    }
    uint32_t start = clock();

    std::vector<std::string> all;
    side_lines(joined, &all);
    for (const std::string &line : all) {
        size_t tab = line.find('\t');
        std::string s = tab == std::string::npos ? line : line.substr(tab + 1);
        while (!s.empty() && s.back() == '\r') s.pop_back();
        if (s.empty()) continue;
        ++*lines;
        if (*lines > MINE_LINES_MAX || (uint32_t)(clock() - start) > MINE_MS_MAX) break;
        LineState ls;
        direct_hits(k, s, prefix, learn, groups, &ls);
        std::vector<std::string> pieces;
        remainder_pieces(k, s, ls, &pieces);
        infer_line(k, pieces, groups);
    }
}

void voice_group_collect(const char *prefix, std::vector<VGroup> *groups, int *lines)
{
    voice_group_collect_clock(prefix, groups, lines, vxs_tick_count, 1);
}
