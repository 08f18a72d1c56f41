// The folder learning against its bounds:
//   bench_stats gen SAMPLE DIR N     N sibling forms of SAMPLE's kind in DIR
//                                    (random ticks and numbers) and SAMPLE
//                                    itself as DIR/open.vx
//   bench_stats fill DIR             one statistics fill of DIR/open.vx:
//                                    milliseconds, totals and peak memory;
//                                    then the counting alone by one byte
//                                    search per text (the written method)
//                                    beside the one pass, with their counts
//   bench_stats mine SAMPLE DIR      20 record files of 200 lines each beside
//                                    SAMPLE's rows: the mining time against its
//                                    400 ms bound
#include <sys/resource.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include "doc/formsave.h"
#include "doc/view.h"
#include "model/load.h"
#include "model/model.h"
#include "seam.h"
#include "stats/records.h"
#include "stats/statsfill.h"
#include "base/gbk.h"
#include "voice/vc_text.h"
#include "voice/voice_fill.h"

static double now_ms()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

static long peak_kib()
{
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

static int gen(const char *sample, std::string dir, int n)
{
    if (dir.back() != '/') dir += '/';
    if (!form_load(sample)) {
        fprintf(stderr, "cannot load %s\n", sample);
        return 1;
    }
    g_fScale = 1.0f;
    // the open form: a fresh copy with only its first option ticked, entries empty
    bool first = true;
    for (int s = 0; s < initial.id_q; s++) {
        win *c = pwd[s];
        if (!c || !c->used || c->i == 0) continue;
        if (is_on_off(c) || is_dated(c)) {
            c->status = is_radio(c) && first ? 1 : 0;
            first = first && !is_radio(c);
        }
        if (c->style == K_E) win_set_text(c, "");
    }
    if (!SaveFile(nullptr, (dir + "open.vx").c_str())) return 1;
    std::mt19937 rng(12345);
    char num[32];
    for (int k = 0; k < n; k++) {
        // every family gets one random tick (check boxes each a coin), every entry a number
        for (int s = 0; s < initial.id_q; s++) {
            win *c = pwd[s];
            if (!c || !c->used) continue;
            if (is_on_off(c)) c->status = 0;
        }
        for (int s = 0; s < initial.id_q; s++) {
            win *c = pwd[s];
            if (!c || !c->used) continue;
            if (c->type[0] == 'C' && !c->type[1]) {
                c->status = (int)(rng() % 2);
            } else if (is_radio(c) && c->fam > 0) {
                bool first = true;
                for (int t = 0; t < s; t++)
                    if (pwd[t] && is_radio(pwd[t]) && pwd[t]->fam == c->fam) first = false;
                if (!first) continue;
                std::vector<win *> fam;
                for (int t = 0; t < initial.id_q; t++)
                    if (pwd[t] && is_radio(pwd[t]) && pwd[t]->fam == c->fam) fam.push_back(pwd[t]);
                fam[rng() % fam.size()]->status = 1;
            } else if (c->style == K_E && c->i > 0) {
                snprintf(num, sizeof num, "%d", (int)(1 + rng() % 8) * 1000);
                win_set_text(c, num);
            }
        }
        char name[32];
        snprintf(name, sizeof name, "s%05d.vx", k);
        if (!SaveFile(nullptr, (dir + name).c_str())) {
            fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}

// the counting of the fill alone, by either scan; returns the milliseconds
static double count_all(const std::vector<std::string> &files, const std::vector<std::vector<std::string>> &needles,
                        bool plain, std::vector<int> *counts)
{
    counts->assign(needles.size(), 0);
    std::vector<char> found;
    std::string data;
    double t0 = now_ms();
    for (const std::string &f : files) {
        FILE *in = vxs_fopen(f.c_str(), "rb");
        if (!in) continue;
        data.clear();
        char buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, in)) > 0) data.append(buf, n);
        fclose(in);
        if (plain)
            stats_scan_plain(data.data(), data.size(), needles, &found);
        else
            stats_scan(data.data(), data.size(), needles, &found);
        for (size_t k = 0; k < found.size(); k++) (*counts)[k] += found[k];
    }
    return now_ms() - t0;
}

static int fill(std::string dir)
{
    if (dir.back() != '/') dir += '/';
    std::string open = dir + "open.vx";
    if (!form_load(open.c_str())) return 1;
    StatsRun run;
    double t0 = now_ms();
    stats_fill_core_run(nullptr, &run);
    double ms = now_ms() - t0;
    printf("%.1f ms  total %d  filtered %d / %d  chosen %d  fallback %d  numbers %zu  peak %ld KiB\n", ms, run.total,
           run.filtered_n, run.n, run.chosen, run.fallback, run.entries.size(), peak_kib());

    // the option strings as the fill makes them: mark + comparable text, mark + stored text
    std::vector<VBlock> blocks;
    std::vector<win *> cells;
    voice_build_blocks(&blocks, &cells);
    std::vector<std::vector<std::string>> needles;
    for (const VBlock &b : blocks)
        for (const VOpt &o : b.options) {
            const char *mark = cell_is_check(cells[o.cell]) ? "\xA1\xF6" : "\xA1\xF1";
            needles.push_back({mark + wide_to_gbk(stripOpt(o.text)), mark + std::string(cells[o.cell]->text)});
        }
    std::vector<std::string> files;
    list_tables(dir.c_str(), "open.vx", &files);
    std::vector<int> a, b;
    double plain = count_all(files, needles, true, &a), one = count_all(files, needles, false, &b);
    printf("counting %zu texts: one byte search each %.1f ms, one pass %.1f ms, same counts: %s\n", needles.size(),
           plain, one, a == b ? "yes" : "NO");
    return a == b ? 0 : 1;
}

static int mine(const char *sample, std::string dir)
{
    if (dir.back() != '/') dir += '/';
    if (!form_load(sample)) return 1;
    // the sentences a folder of quotations hears: known labels, new and known values, other words
    const char *vals[] = {"理想", "零跑", "哪吒", "极氪", "岚图", "北汽", "长城", "奇瑞", "红旗", "传祺"};
    const char *more[] = {"客户要样品", "尺寸七寸", "宁德时代集团", "天马光电供货", "下周二送样", "要求宽温"};
    std::mt19937 rng(7);
    for (int f = 0; f < 20; f++) {
        std::string text;
        for (int l = 0; l < 200; l++) {
            text += "2026-12-01 09:00:00\t\xBF\xCD\xBB\xA7 "; // 客户
            text += vals[rng() % 10];
            text += " ";
            text += more[rng() % 6];
            text += " \xB3\xDF\xB4\xE7 12.8\r\n"; // 尺寸 12.8
        }
        char name[64];
        snprintf(name, sizeof name, "\xD3\xEF\xD2\xF4\xBC\xC7\xC2\xBC_2026-12-%02d_09-00-00.txt", f + 1); // 语音记录_
        FILE *out = vxs_fopen((dir + name).c_str(), "wb");
        if (!out) return 1;
        fwrite(text.data(), 1, text.size(), out);
        fclose(out);
    }
    std::vector<VGroup> groups;
    int lines = 0;
    double best = 1e9;
    for (int k = 0; k < 5; k++) {
        double t0 = now_ms();
        voice_group_collect_clock(dir.c_str(), &groups, &lines, vxs_tick_count, 0);
        double ms = now_ms() - t0;
        best = ms < best ? ms : best;
    }
    size_t values = 0;
    for (const VGroup &g : groups) values += g.values.size();
    printf("mining 20 files x 200 lines: %.1f ms (bound 400 ms), %d lines taken, %zu groups, %zu values\n", best, lines,
           groups.size(), values);
    return 0;
}

// arguments arrive as UTF-8; the program's paths are GBK
static std::string gbk_arg(const char *utf8)
{
    std::u16string w;
    std::string g;
    if (!vxs_mb_to_wide(VX_CP_UTF8, utf8, strlen(utf8), &w) || !vxs_wide_to_mb(VX_CP_GBK, w.data(), w.size(), &g))
        return utf8;
    return g;
}

int main(int argc, char **argv)
{
    if (argc >= 5 && !strcmp(argv[1], "gen")) return gen(gbk_arg(argv[2]).c_str(), gbk_arg(argv[3]), atoi(argv[4]));
    if (argc >= 3 && !strcmp(argv[1], "fill")) return fill(gbk_arg(argv[2]));
    if (argc >= 4 && !strcmp(argv[1], "mine")) return mine(gbk_arg(argv[2]).c_str(), gbk_arg(argv[3]));
    fprintf(stderr, "usage: bench_stats gen SAMPLE DIR N | fill DIR | mine SAMPLE DIR\n");
    return 2;
}
