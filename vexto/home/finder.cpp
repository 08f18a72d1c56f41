/*
 * Finds the form in a folder that best fits a sentence, and can make a time-stamped copy of a form
 * and start a second program instance on it. find_scan builds one SentenceIndex, reads the .vx
 * files one by one into a shared buffer, adds up the words they have in common with the sentence,
 * and tests their names for a direct mention. The two choose functions return an index into that
 * list, a direct mention ahead of any score. The sentence reaches the new instance through a file
 * that write_handover leaves in the folder. Text is handled as GBK, and lengths count bytes.
 */
#include "finder.h"
#include "../base/limits.h"
#include "../base/gbk.h"
#include "../seam.h"
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

// ---- words -------------------------------------------------------------------
// A run stops at 24 bytes and the next one starts one byte further on, inside
// the next character: the scores of existing folders depend on that step.
int find_words(const char *bytes, size_t len, std::vector<std::string> *out)
{
    const unsigned char *b = (const unsigned char *)bytes;
    // Seeding with the words already in the list keeps them from being added or counted again.
    std::unordered_set<std::string> seen(out->begin(), out->end());
    int added = 0;
    size_t pos = 0;
    while (pos < len) {
        size_t p = pos;
        while (p + 1 < len && p - pos < 24 && b[p] >= 0xB0 && gbk_lead(b[p]) && gbk_trail(b[p + 1])) p += 2;
        if (p - pos > 3) {
            std::string w((const char *)b + pos, p - pos);
            if (seen.insert(w).second) {
                out->push_back(std::move(w));
                added++;
            }
        }
        pos = p + 1;
    }
    return added;
}

// Words of two or three characters weigh 1, four or five weigh 2, longer ones 3; an 8-byte word
// has u = 4 and weighs 2.
int word_weight(const std::string &word)
{
    size_t u = word.size() / 2;
    if (u >= 6) return 3;
    if (u <= 3) return 1;
    return 2;
}

int word_is_stop(const std::string &word)
{
    static const char *const stop[] = {"其他", "其它", "暂无", "待定", "以上", "以下", "新行"};
    for (const char *s : stop)
        if (word == s) return 1;
    return 0;
}

// The whole file into buf, which keeps its size between files (only *len
// bytes are the file), so a folder of forms costs no allocation per file.
static bool read_into(const char *path, std::string *buf, size_t *len)
{
    *len = 0;
    FILE *f = vxs_fopen_shared_read(path);
    if (!f) return false;
    if (buf->size() < 65536) buf->resize(65536);
    bool ok = true;
    for (;;) {
        if (*len == buf->size()) {
            if (*len > (size_t)FIND_READ_MAX) {
                ok = false;
                break;
            }
            buf->resize(buf->size() * 2);
        }
        size_t n = fread(&(*buf)[*len], 1, buf->size() - *len, f);
        *len += n;
        if (n == 0) break;
    }
    if (*len > (size_t)FIND_READ_MAX || ferror(f)) ok = false;
    fclose(f);
    if (!ok) *len = 0;
    return ok && *len > 0;
}

bool read_all(const char *path, std::string *out)
{
    size_t len = 0;
    bool ok = read_into(path, out, &len);
    out->resize(len);
    return ok;
}

// Every byte substring of the sentence a word could be (an even length of
// 4..24 bytes), so each run of a file is tested with one lookup; only the
// runs found in the sentence are kept and checked for repeats, which gives
// the words of find_words in the same order without listing them all.
// A table of the byte pairs the sentence holds turns most runs away before
// the lookup.
struct SentenceIndex {
    // These are views into the sentence itself, so the sentence must outlive the index.
    std::unordered_set<std::string_view> subs;
    // One bit for each of the 65536 possible byte pairs, packed in 1024 words of 64 bits.
    std::vector<uint64_t> pairs = std::vector<uint64_t>(65536 / 64);
    explicit SentenceIndex(const char *sentence)
    {
        size_t n = strlen(sentence);
        for (size_t at = 0; at + 1 < n; at++) {
            unsigned k = (unsigned char)sentence[at] << 8 | (unsigned char)sentence[at + 1];
            pairs[k >> 6] |= 1ull << (k & 63);
            // Odd positions are indexed too, because a run in a file can start inside a character.
            // Six bytes give four substrings: lengths 4 and 6 at position 0, length 4 at positions
            // 1 and 2.
            for (size_t len = 4; len <= 24 && at + len <= n; len += 2)
                subs.insert(std::string_view(sentence + at, len));
        }
    }
    bool pair(const char *p) const
    {
        unsigned k = (unsigned char)p[0] << 8 | (unsigned char)p[1];
        return pairs[k >> 6] >> (k & 63) & 1;
    }
    bool has(const char *p, size_t n) const
    {
        // n must be at least 4, as the first four bytes are read. The pair tests turn away only
        // runs that the set lookup would refuse as well.
        return pair(p) && pair(p + 2) && subs.count(std::string_view(p, n)) != 0;
    }
};

// the bytes a run is made of: bit 1 a lead of 0xB0..0xFE, bit 2 a GBK trail
struct RunBytes {
    unsigned char kind[256];
    RunBytes()
    {
        for (int c = 0; c < 256; c++)
            kind[c] = (unsigned char)((c >= 0xB0 && c <= 0xFE ? 1 : 0) |
                                      ((c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE) ? 2 : 0));
    }
};
static const RunBytes s_run;
static bool run_lead(unsigned char c) { return s_run.kind[c] & 1; }
static bool run_trail(unsigned char c) { return s_run.kind[c] & 2; }

// A word counts once for a file however often it appears. The views in `found` point into the file
// buffer and are gone before it is reused for the next file.
static void score_bytes(const char *data, size_t len, const SentenceIndex &idx, FindCand *c)
{
    const unsigned char *b = (const unsigned char *)data;
    size_t pos = 0;
    std::vector<std::string_view> found;
    while (pos < len) {
        size_t p = pos;
        while (p + 1 < len && p - pos < 24 && run_lead(b[p]) && run_trail(b[p + 1])) p += 2;
        size_t n = p - pos;
        if (n > 3 && idx.has(data + pos, n)) {
            std::string_view w(data + pos, n);
            bool again = false;
            for (const std::string_view &f : found)
                if (f == w) again = true;
            if (!again) {
                found.push_back(w);
                std::string word(w);
                if (!word_is_stop(word)) {
                    c->score += word_weight(word);
                    c->hits++;
                    // The list of words stops growing once it is longer than 199 bytes; score and
                    // hits go on counting.
                    if (c->words.size() <= 199) {
                        if (!c->words.empty()) c->words += "、";
                        c->words += word;
                    }
                }
            }
        }
        pos = p + 1;
    }
}

// A file that cannot be read stays a candidate with score 0. The path is cut to 259 bytes at a
// character boundary, while the name is kept whole.
static void score_indexed(const char *prefix, const char *name, const SentenceIndex &idx, std::string *data,
                          FindCand *c)
{
    std::string path = std::string(prefix) + name;
    path.resize(gbk_cut_len(path.c_str(), path.size(), 259));
    c->path = path;
    c->name = name;
    c->score = c->hits = 0;
    c->words.clear();
    size_t len = 0;
    if (read_into(c->path.c_str(), data, &len)) score_bytes(data->data(), len, idx, c);
}

void score_one(const char *prefix, const char *name, const char *sentence, FindCand *c)
{
    SentenceIndex idx(sentence);
    std::string data;
    score_indexed(prefix, name, idx, &data, c);
}

// ---- direct mention of a file's name -------------------------------------------
static int lower(int ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch; }

// ASCII letters to lower case, never the trail byte of a double-byte character
static std::string fold_ascii(const std::string &s)
{
    std::string r = s;
    for (size_t k = 0; k < r.size();) {
        size_t n = gbk_char_len(r.c_str() + k, r.size() - k);
        if (n == 1) r[k] = (char)lower((unsigned char)r[k]);
        k += n ? n : 1;
    }
    return r;
}

static bool ends_with_nocase(const std::string &s, const char *tail)
{
    size_t n = strlen(tail);
    if (s.size() < n) return false;
    for (size_t k = 0; k < n; k++)
        if (lower((unsigned char)s[s.size() - n + k]) != lower((unsigned char)tail[k])) return false;
    return true;
}

// The result is the name's length plus 100 when the sentence, without its leading request words
// and blanks, begins with the name; the bare length for a near match; 0 otherwise. For 报名表.vx and
// 打开报名表 the name shrinks to 报名, 4 bytes, and the result is 104.
int direct_len(const char *sentence, const char *name)
{
    static const char *const verbs[] = {"帮我", "请帮我", "麻烦", "请", "然后", "再", "先", "打开", "开启",
                                        "新建", "填一下", "填写", "填", "使用", "用", "来", "找"};
    const char *p = sentence ? sentence : "";
    for (bool again = true; again;) {
        again = false;
        // The search starts again after a word is removed, so several in a row are dropped. 填一下
        // stands before 填, since the shorter one would leave 一下 in front of the name.
        for (const char *v : verbs) {
            size_t n = strlen(v);
            if (strncmp(p, v, n) == 0) {
                p += n;
                again = true;
                break;
            }
        }
    }
    std::string s;
    for (; *p; p++)
        if (*p != ' ' && *p != '\t') s += *p;

    std::string n = name ? name : "";
    if (n.size() > 3 && ends_with_nocase(n, ".vx"))
        n.resize(n.size() - 3);
    else if (n.size() > 4 && ends_with_nocase(n, ".csv"))
        n.resize(n.size() - 4);
    if (n.size() > 3 && ends_with_nocase(n, "表")) n.resize(n.size() - 2);
    size_t L = n.size();
    if (L <= 3) return 0;
    s = fold_ascii(s);
    n = fold_ascii(n);
    if (s.compare(0, L, n) == 0) return (int)L + 100;
    // A near match needs a name of at least 6 bytes and compares bytes at equal positions: one
    // wrong double-byte character costs at most 2, while a missing one shifts everything after it.
    if (L <= 5 || s.size() < L) return 0;
    int diff = 0;
    for (size_t k = 0; k < L; k++)
        if (s[k] != n[k]) diff++;
    return diff <= 2 ? (int)L : 0;
}

// ---- paths -------------------------------------------------------------------------
bool folder_of_file(const char *path, char *buf, int size)
{
    if (size <= 0) return false;
    buf[0] = 0;
    std::string f = gbk_folder(path);
    if (f.empty() || (int)f.size() >= size) return false;
    memcpy(buf, f.c_str(), f.size() + 1);
    return true;
}

std::string find_prefix(const char *folder)
{
    std::string p = folder ? folder : "";
    if (p.empty() || (p.back() != '\\' && p.back() != '/')) p += '\\';
    return p;
}

static bool exists(const char *path) { return vxs_file_attributes(path) != VX_ATTR_MISSING; }

// The first try has no number, the next ends in _2 and the last in _99. The name is merely free at
// the moment of the test; find_make_copy deals with one taken meanwhile. A buffer too small ends
// the search, since later names are no shorter.
int stamp_name(const char *prefix, char *buf, int size)
{
    VxTime t;
    vxs_local_time(&t);
    char stamp[64];
    snprintf(stamp, sizeof stamp, "%04d_%02d_%02d_%02d_%02d_%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    for (int k = 1; k <= 99; k++) {
        int n = k == 1 ? snprintf(buf, (size_t)size, "%s%s.vx", prefix, stamp)
                       : snprintf(buf, (size_t)size, "%s%s_%d.vx", prefix, stamp, k);
        if (n <= 0 || n >= size) break;
        if (!exists(buf)) return 1;
    }
    if (size > 0) buf[0] = 0;
    return 0;
}

// The output is a newly created file, so the removal after a failure deletes nothing but this
// call's own partial copy. The static buffer allows one call at a time.
bool copy_shared(const char *src, const char *dst)
{
    FILE *in = vxs_fopen_shared_read(src);
    if (!in) return false;
    FILE *out = vxs_fcreate_new(dst);
    if (!out) {
        fclose(in);
        return false;
    }
    static char buf[65536];
    bool ok = true;
    for (;;) {
        size_t n = fread(buf, 1, sizeof buf, in);
        if (n == 0) {
            // a read error is a failed copy, never a short one
            if (ferror(in)) ok = false;
            break;
        }
        if (fwrite(buf, 1, n, out) != n) {
            ok = false;
            break;
        }
    }
    fclose(in);
    if (fclose(out) != 0) ok = false;
    if (!ok) vxs_remove(dst);
    return ok;
}

const char kFindNoNameMsg[] = "这一秒里能用的新表名都已经有了（直到 _99）。\n请过一秒再试一次。";

int find_make_copy(const char *tmpl, const char *prefix, char *buf, int size)
{
    // copy_shared removes its own partial file, so a file still present after a failure is taken
    // to be someone else's, and another name is tried. After 100 rounds the search gives up.
    for (int tries = 0; tries < 100; tries++) {
        if (!stamp_name(prefix, buf, size)) return COPY_NO_NAME;
        if (copy_shared(tmpl, buf)) return COPY_OK;
        // another start took the name between the test and the creation
        if (!exists(buf)) return COPY_FAILED;
    }
    return COPY_NO_NAME;
}

std::string handover_path(const char *prefix) { return std::string(prefix) + "_vexto_voice.txt"; }

bool write_handover(const char *prefix, const char *sentence)
{
    // the /auto instance of a 新建 just before takes its sentence within a
    // moment of starting: give it that moment rather than replace its
    // sentence; a file older than that is a leftover and is replaced
    std::string path = handover_path(prefix);
    // Unsigned subtraction keeps the 3000 ms limit right when the tick counter wraps. The caller
    // is held up for about that long at most, looking every 50 ms.
    for (uint32_t start = vxs_tick_count(); exists(path.c_str()) && vxs_tick_count() - start < 3000;) vxs_sleep_ms(50);
    FILE *f = vxs_fopen(path.c_str(), "wb");
    if (!f) return false;
    size_t n = strlen(sentence);
    bool ok = fwrite(sentence, 1, n, f) == n;
    if (fclose(f) != 0) ok = false;
    return ok;
}

int start_auto_instance(const char *newform, const char *folder)
{
    char prog[VX_PATH_MAX] = "";
    if (!vxs_program_path(prog, sizeof prog)) return 0;
    std::string cmd = std::string("\"") + prog + "\" /auto \"" + newform + "\"";
    return vxs_start_process(cmd.c_str(), folder);
}

// ---- choosing --------------------------------------------------------------------
void find_scan(const char *prefix, const char *sentence, std::vector<FindCand> *out)
{
    out->clear();
    std::vector<std::string> names;
    vxs_list_dir(prefix, "*.vx", &names);
    out->resize(names.size());
    SentenceIndex idx(sentence);
    std::string data; // one buffer for every file
    int top_score = 0, top_hits = 0, top_hits_score = 0;
    for (size_t k = 0; k < names.size(); k++) {
        FindCand &c = (*out)[k];
        score_indexed(prefix, names[k].c_str(), idx, &data, &c);
        c.direct = direct_len(sentence, names[k].c_str());
        top_score = std::max(top_score, c.score);
        // Tracks the best pair of hits and score: 3 hits with score 7 replace 3 hits with score 5,
        // but 2 hits with score 6 do not.
        if (c.hits > top_hits || (c.hits == top_hits && c.score > top_hits_score)) {
            top_hits = c.hits;
            top_hits_score = c.score;
        }
    }
    // Times break ties at the top only (by score for the menu, by hits and
    // score for the start screen): the others are never read
    for (FindCand &c : *out) {
        if (c.score != top_score && !(c.hits == top_hits && c.score == top_hits_score)) continue;
        uint64_t size = 0, wt = 0;
        // A file whose time cannot be read gets 0 and so loses a tie against a dated one.
        c.mtime = vxs_file_stat(c.path.c_str(), &size, &wt) ? (int64_t)wt : 0;
    }
}

int find_direct_winner(const std::vector<FindCand> &c)
{
    int best = -1;
    for (size_t k = 0; k < c.size(); k++)
        if (c[k].direct > 0 && (best < 0 || c[k].direct > c[best].direct)) best = (int)k;
    return best;
}

// A non-empty list always gives an index. When no file shares a word or is mentioned, the scores
// are all 0 and find_scan has looked up every time, so the newest form wins.
int find_choose_menu(const std::vector<FindCand> &c)
{
    if (c.empty()) return -1;
    int d = find_direct_winner(c);
    if (d >= 0) return d;
    size_t best = 0;
    for (size_t k = 1; k < c.size(); k++)
        if (c[k].score > c[best].score || (c[k].score == c[best].score && c[k].mtime > c[best].mtime)) best = k;
    return (int)best;
}

// Counts the digits, hyphens and underscores of a name. A stamp from stamp_name adds 19, 14 digits
// and 5 underscores, so time-stamped copies rank behind plainly named forms on the start screen.
// Going character by character passes over trail bytes that equal an underscore.
int home_plain(const char *name)
{
    int n = 0;
    const char *p = name ? name : "";
    for (size_t left = strlen(p); left;) {
        size_t k = gbk_char_len(p, left);
        if (k == 1 && (*p == '-' || *p == '_' || (*p >= '0' && *p <= '9'))) n++;
        p += k;
        left -= k;
    }
    return n;
}

// Hits come before score here, unlike in the menu: 3 hits with score 3 beat 2 hits with score 6.
// After those, the name with the lower home_plain count wins, then the newer file.
int find_choose_home(const std::vector<FindCand> &c)
{
    if (c.empty()) return -1;
    int d = find_direct_winner(c);
    if (d >= 0) return d;
    size_t best = 0;
    for (size_t k = 1; k < c.size(); k++) {
        const FindCand &a = c[k], &b = c[best];
        bool better;
        if (a.hits != b.hits)
            better = a.hits > b.hits;
        else if (a.score != b.score)
            better = a.score > b.score;
        else if (home_plain(a.name.c_str()) != home_plain(b.name.c_str()))
            better = home_plain(a.name.c_str()) < home_plain(b.name.c_str());
        else
            better = a.mtime > b.mtime;
        if (better) best = k;
    }
    return (int)best;
}
