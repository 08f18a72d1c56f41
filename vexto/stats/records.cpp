// The three side files of a form folder: voice records, category dictionary
// and statistics file, with the text helpers the mining shares.
#include "records.h"
#include "sidefile.h"
#include "../base/gbk.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// ---- folder prefix ------------------------------------------------------------

std::string folder_prefix_of(const char *path)
{
    std::string dir = gbk_folder(path ? path : "");
    return dir.empty() ? std::string(".\\") : dir;
}

// ---- GBK text helpers ------------------------------------------------------------

bool vgb_lead(unsigned char c) { return gbk_lead(c); }
bool vgb_trail(unsigned char c) { return gbk_trail(c); }
int vgb_len(const std::string &s) { return (int)((s.size() + 1) / 2); }
bool vhas(const std::string &a, const std::string &b) { return a.find(b) != std::string::npos; }
std::string vfirst(const std::string &s) { return s.size() < 2 ? s : s.substr(0, 2); }
std::string vlast(const std::string &s) { return s.size() < 2 ? s : s.substr(s.size() - 2); }

// fillers that never begin or end a value
static const char *const kBad[] = {"的", "了", "要", "是", "就", "再", "下", "吧", "给", "做", "先",
                                   "那", "这", "个", "们", "和", "跟", "去", "来", "吗", "呢", "啊"};

bool vbad_edge(const std::string &s)
{
    std::string f = vfirst(s), l = vlast(s);
    for (const char *b : kBad)
        if (f == b || l == b) return true;
    return false;
}

double voverlap(const std::string &a, const std::string &b)
{
    const std::string &s = vgb_len(b) < vgb_len(a) ? b : a;
    const std::string &t = &s == &a ? b : a;
    int units = vgb_len(s);
    if (units <= 1) return 0.0;
    int found = 0;
    for (size_t k = 0; k + 2 <= s.size(); k += 2)
        if (t.find(s.substr(k, 2)) != std::string::npos) found++;
    return (double)found / units;
}

static bool ascii_alnum(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool vvalue_after(const std::string &text, size_t p, std::string *out)
{
    out->clear();
    size_t n = text.size();
    // skip blanks and separators up to where the value starts
    while (p < n) {
        unsigned char c = (unsigned char)text[p];
        if (c == '\t' || c == '\r' || c == ' ' || c == ',' || c == ':' || c == '=') {
            p++;
            continue;
        }
        if (vgb_lead(c) && p + 1 < n) {
            // full-width marks with a low second byte (，。、（）and the
            // ideographic space, all in the symbol rows A1..A9) are skipped;
            // characters (小 and 丁 have low second bytes too) and ：； start the value
            if (c < 0xA1 || c > 0xA9 || (unsigned char)text[p + 1] > 0xAF) break;
            p += 2;
            continue;
        }
        if (ascii_alnum(c)) break;
        return false;
    }
    int units = 0;
    while (p + 1 < n && units < 14 && vgb_lead((unsigned char)text[p]) && vgb_trail((unsigned char)text[p + 1])) {
        out->append(text, p, 2);
        p += 2;
        units++;
    }
    return units > 1;
}

void vruns(const std::string &text, std::vector<std::string> *out)
{
    size_t n = text.size(), p = 0;
    while (p < n) {
        size_t start = p;
        while (p + 1 < n && (unsigned char)text[p] >= 0xB0 && vgb_lead((unsigned char)text[p]) &&
               vgb_trail((unsigned char)text[p + 1]))
            p += 2;
        if ((p - start) / 2 > 2) out->push_back(text.substr(start, p - start));
        p++;
    }
}

void vg_add(VGroup *g, const std::string &value)
{
    for (size_t k = 0; k < g->values.size(); k++)
        if (g->values[k] == value) {
            g->counts[k]++;
            return;
        }
    g->values.push_back(value);
    g->counts.push_back(1);
}

VGroup *vg_find(std::vector<VGroup> *groups, const std::string &name)
{
    for (VGroup &g : *groups)
        if (g.name == name) return &g;
    return nullptr;
}

// ---- reading side files ------------------------------------------------------------

int side_read(const char *path, size_t cap, std::string *out)
{
    out->clear();
    FILE *f = vxs_fopen(path, "rb");
    if (!f) return 0;
    char buf[65536];
    size_t got;
    bool cut = false;
    while ((got = fread(buf, 1, sizeof buf, f)) > 0) {
        if (out->size() + got > cap) {
            out->append(buf, cap - out->size());
            cut = true;
            break;
        }
        out->append(buf, got);
    }
    fclose(f);
    if (cut) {
        // a damaged giant file: keep its whole lines only
        size_t lf = out->rfind('\n');
        out->resize(lf == std::string::npos ? 0 : lf + 1);
    }
    return 1;
}

bool side_text_ok(const std::string &s)
{
    if (s.empty() || s.size() > VX_SIDE_TEXT_MAX) return false;
    for (size_t k = 0; k < s.size();) {
        unsigned char c = (unsigned char)s[k];
        if (c < 0x20 || c == 0x7F || c == 0x80 || c == 0xFF) return false;
        if (vgb_lead(c)) {
            if (k + 1 >= s.size() || !vgb_trail((unsigned char)s[k + 1])) return false;
            k += 2;
        } else {
            k++;
        }
    }
    return true;
}

void side_lines(const std::string &data, std::vector<std::string> *lines)
{
    lines->clear();
    size_t p = 0;
    while (p < data.size()) {
        size_t lf = data.find('\n', p);
        size_t end = lf == std::string::npos ? data.size() : lf;
        lines->push_back(data.substr(p, end - p));
        p = end + 1;
    }
}

// ---- voice records and dictionary ------------------------------------------------------

int voice_log_append(const char *prefix, const char *sentence)
{
    if (!prefix || !sentence || !*sentence) return 0;
    VxTime t;
    vxs_local_time(&t);
    char path[VX_SIDE_PATH_MAX];
    int n = snprintf(path, sizeof path, "%s语音记录_%04d-%02d-%02d_%02d-%02d-%02d.txt", prefix, t.year, t.month, t.day,
                     t.hour, t.minute, t.second);
    if (n < 0 || n >= (int)sizeof path) return 0;
    char stamp[32];
    snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d\t", t.year, t.month, t.day, t.hour, t.minute,
             t.second);
    std::string line = stamp;
    // a line break inside the sentence would forge a second record line
    for (const char *s = sentence; *s; s++) line += (*s == '\r' || *s == '\n') ? ' ' : *s;
    line += "\r\n";
    return vxs_append_file(path, line.data(), line.size());
}

static bool has_line_bytes(const char *s) { return strpbrk(s, "\t\r\n") != nullptr; }

int lex_write(const char *prefix, const char *category, const char *value)
{
    if (!prefix || !category || !value || !*category || !*value) return 0;
    if (has_line_bytes(category) || has_line_bytes(value)) return 0; // would break the line layout
    char path[VX_SIDE_PATH_MAX];
    int n = snprintf(path, sizeof path, "%s类别词典.txt", prefix);
    if (n < 0 || n >= (int)sizeof path) return 0;
    std::string line = std::string(category) + "\t" + value + "\r\n";
    return vxs_append_file(path, line.data(), line.size());
}

void vlog_files(const char *prefix, std::vector<std::string> *names)
{
    names->clear();
    if (!prefix) return;
    vxs_list_dir(prefix, "语音记录*.txt", names);
    // the names carry the time: descending byte order puts the newest first
    std::sort(names->begin(), names->end(), [](const std::string &a, const std::string &b) { return b < a; });
    if (names->size() > 20) names->resize(20);
}

std::string vlog_fp(const char *prefix, const std::string &name)
{
    std::string path = std::string(prefix ? prefix : "") + name;
    uint64_t size = 0, wt = 0;
    char num[48];
    if (!vxs_file_stat(path.c_str(), &size, &wt)) return name + "\t0\t0";
    snprintf(num, sizeof num, "\t%u\t%u", (unsigned)(uint32_t)size, (unsigned)((uint32_t)wt ^ (uint32_t)(wt >> 32)));
    return name + num;
}

// ---- statistics file -------------------------------------------------------------------

void stats_db_file(const char *prefix, char *buf, int size)
{
    if (size <= 0) return;
    int n = snprintf(buf, (size_t)size, "%s统计数据.txt", prefix ? prefix : "");
    if (n < 0 || n >= size) buf[0] = 0; // a cut path would name another file
}

static void current_fps(const char *prefix, std::vector<std::string> *fps)
{
    std::vector<std::string> names;
    vlog_files(prefix, &names);
    fps->clear();
    for (const std::string &n : names) fps->push_back(vlog_fp(prefix, n));
}

int stats_db_save(const char *prefix, const std::vector<VGroup> &groups, int lines)
{
    char path[VX_SIDE_PATH_MAX];
    stats_db_file(prefix, path, sizeof path);
    if (!path[0]) return 0;
    std::vector<std::string> fps;
    current_fps(prefix, &fps);
    VxTime t;
    vxs_local_time(&t);
    char head[160];
    snprintf(head, sizeof head, "#vexto 统计数据 v1\n#更新\t%04d-%02d-%02d %02d:%02d:%02d\n#行数\t%d\n", t.year,
             t.month, t.day, t.hour, t.minute, t.second, lines);
    std::string out = head;
    for (const std::string &fp : fps) out += "F\t" + fp + "\n";
    char nums[32];
    for (const VGroup &g : groups) {
        if (has_line_bytes(g.name.c_str())) continue;
        for (size_t k = 0; k < g.values.size() && k < g.counts.size(); k++) {
            if (has_line_bytes(g.values[k].c_str())) continue;
            snprintf(nums, sizeof nums, "\t%d\t%d\n", g.counts[k], g.heard);
            out += "D\t" + g.name + "\t" + g.values[k] + nums;
        }
    }
    // written beside the old file and swapped in only when complete
    char tmp[VX_SIDE_PATH_MAX + 24];
    snprintf(tmp, sizeof tmp, "%s.%lu.tmp", path, vxs_process_id());
    FILE *f = vxs_fopen(tmp, "wb");
    if (!f) return 0;
    int ok = fwrite(out.data(), 1, out.size(), f) == out.size();
    if (fclose(f) != 0) ok = 0;
    if (ok && vxs_replace_file(tmp, path)) return 1;
    vxs_remove(tmp);
    return 0;
}

// a count as atoi reads it; false when it does not fit an int
static bool read_count(const std::string &s, int *v)
{
    size_t k = 0;
    while (k < s.size() &&
           (s[k] == ' ' || s[k] == '\t' || s[k] == '\r' || s[k] == '\n' || s[k] == '\v' || s[k] == '\f'))
        k++;
    bool neg = false;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) neg = s[k++] == '-';
    long long n = 0;
    for (; k < s.size() && s[k] >= '0' && s[k] <= '9'; k++) {
        n = n * 10 + (s[k] - '0');
        if (n > 2147483647LL) return false;
    }
    *v = (int)(neg ? -n : n);
    return true;
}

void stats_db_parse(const std::string &data, std::vector<VGroup> *groups, std::vector<std::string> *fps)
{
    groups->clear();
    fps->clear();
    std::vector<std::string> lines;
    side_lines(data, &lines);
    for (std::string &line : lines) {
        while (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 3) continue;
        if (line[0] == 'F' && line[1] == '\t') {
            fps->push_back(line.substr(2));
            continue;
        }
        if (line[0] != 'D' || line[1] != '\t') continue; // comments and anything else
        size_t t1 = line.find('\t', 2);
        if (t1 == std::string::npos) continue;
        size_t t2 = line.find('\t', t1 + 1);
        if (t2 == std::string::npos) continue;
        std::string name = line.substr(2, t1 - 2), value = line.substr(t1 + 1, t2 - t1 - 1);
        std::string nums = line.substr(t2 + 1);
        size_t t3 = nums.find('\t');
        int count = 0, heard = 0;
        if (!read_count(nums.substr(0, t3), &count)) continue;
        if (t3 != std::string::npos && !read_count(nums.substr(t3 + 1), &heard)) continue;
        // a damaged line never puts control bytes or giant texts into a question or a row
        if (!side_text_ok(name) || !side_text_ok(value)) continue;
        VGroup *g = vg_find(groups, name);
        if (!g) {
            groups->push_back(VGroup());
            g = &groups->back();
            g->name = name;
        }
        g->values.push_back(value);
        g->counts.push_back(count);
        if (heard > g->heard) g->heard = heard;
    }
}

int stats_db_load(const char *prefix, std::vector<VGroup> *groups, int *lines)
{
    char path[VX_SIDE_PATH_MAX];
    stats_db_file(prefix, path, sizeof path);
    std::string data;
    if (!path[0] || !side_read(path, VX_SIDE_FILE_MAX, &data)) return 0;
    std::vector<std::string> stored, now;
    stats_db_parse(data, groups, &stored);
    *lines = 0;
    if (stored.empty()) {
        groups->clear();
        return 0;
    }
    current_fps(prefix, &now);
    std::sort(stored.begin(), stored.end());
    std::sort(now.begin(), now.end());
    if (stored != now) {
        groups->clear();
        return 0;
    }
    return 1;
}
