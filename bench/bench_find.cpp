// Template choice over folders of 100, 1,000 and 5,000 forms beside reading
// the same files, as ratios. Each form is the sample quotation plus a few
// hundred words of its own, so every file has a word list of its own. The
// written method (each word list searched linearly for duplicates) is timed
// too where it finishes in reasonable time, and must make the same choice.
//   bench_find SAMPLE.vx WORK_DIR [words_per_form]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "home/finder.h"
#include "seam.h"

static double now_ms()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// the written word splitting, duplicates found by a linear search
static void find_words_linear(const char *bytes, size_t len, std::vector<std::string> *out)
{
    const unsigned char *b = (const unsigned char *)bytes;
    size_t pos = 0;
    while (pos < len) {
        size_t p = pos;
        while (p + 1 < len && p - pos < 24 && b[p] >= 0xB0 && b[p] <= 0xFE &&
               ((b[p + 1] >= 0x40 && b[p + 1] <= 0x7E) || (b[p + 1] >= 0x80 && b[p + 1] <= 0xFE)))
            p += 2;
        if (p - pos > 3) {
            std::string w((const char *)b + pos, p - pos);
            bool seen = false;
            for (const std::string &o : *out)
                if (o == w) {
                    seen = true;
                    break;
                }
            if (!seen) out->push_back(w);
        }
        pos = p + 1;
    }
}

static void score_linear(const std::string &path, const char *sentence, int *score, int *hits)
{
    *score = *hits = 0;
    std::string data;
    if (!read_all(path.c_str(), &data)) return;
    std::vector<std::string> words;
    find_words_linear(data.data(), data.size(), &words);
    for (const std::string &w : words)
        if (!word_is_stop(w) && strstr(sentence, w.c_str())) {
            *score += word_weight(w);
            (*hits)++;
        }
}

static unsigned s_seed = 12345;
static unsigned rnd() { return s_seed = s_seed * 1103515245u + 12345u, (s_seed >> 16) & 0x7FFF; }

// a hanzi of GB2312 level 1 (0xB0A1..0xD7F9)
static std::string hanzi()
{
    char c[3] = {(char)(0xB0 + rnd() % 40), (char)(0xA1 + rnd() % 94), 0};
    return c;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: bench_find SAMPLE.vx WORK_DIR [words_per_form]\n");
        return 1;
    }
    std::string sample; // the path as the shell gives it, not GBK
    if (FILE *f = fopen(argv[1], "rb")) {
        char buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) sample.append(buf, n);
        fclose(f);
    }
    if (sample.empty()) {
        fprintf(stderr, "bench_find: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string work = argv[2];
    int per_form = argc > 3 ? atoi(argv[3]) : 400;
    const char *sentence = "新建报价单 客户北汽 尺寸12.3寸 年用量70K 项目阶段样品";
    printf("forms  bytes/form  read_ms  cat_ms  choose_ms  ratio  vs_cat   linear_ms  linear_ratio  same_choice\n");
    for (int n : {100, 1000, 5000}) {
        std::string dir = work + "/f" + std::to_string(n) + "/";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        size_t bytes = 0;
        for (int k = 0; k < n; k++) {
            std::string form = sample;
            for (int w = 0; w < per_form; w++) {
                form += '\x01';
                int len = 2 + (int)(rnd() % 4);
                for (int c = 0; c < len; c++) form += hanzi();
            }
            char name[64];
            snprintf(name, sizeof name, "form_%05d.vx", k);
            FILE *f = fopen((dir + name).c_str(), "wb");
            fwrite(form.data(), 1, form.size(), f);
            fclose(f);
            bytes += form.size();
        }
        std::vector<std::string> names;
        vxs_list_dir(dir.c_str(), "*.vx", &names);

        // reading the same files whole, as cat does (after one warming pass)
        double best_read = 1e18, best_choose = 1e18;
        for (int run = 0; run < 9; run++) {
            double t0 = now_ms();
            size_t got = 0;
            static char buf[1 << 16];
            for (const std::string &nm : names) {
                FILE *f = fopen((dir + nm).c_str(), "rb");
                size_t n;
                while ((n = fread(buf, 1, sizeof buf, f)) > 0) got += n;
                fclose(f);
            }
            double t1 = now_ms();
            std::vector<FindCand> c;
            find_scan(dir.c_str(), sentence, &c);
            int pick = find_choose_menu(c);
            double t2 = now_ms();
            if (run) {
                best_read = std::min(best_read, t1 - t0);
                best_choose = std::min(best_choose, t2 - t1);
            }
            if (got != bytes || pick < 0) return 1;
        }
        std::vector<FindCand> c;
        find_scan(dir.c_str(), sentence, &c);
        int pick = find_choose_menu(c);

        double linear = -1;
        bool same = true;
        if (n <= 1000) {
            double t0 = now_ms();
            for (FindCand &x : c) {
                int s, h;
                score_linear(x.path, sentence, &s, &h);
                if (s != x.score || h != x.hits) same = false;
            }
            linear = now_ms() - t0;
            same = same && find_choose_menu(c) == pick;
        }
        // the cat command over the same files, process start included
        double best_cat = 1e18;
        for (int run = 0; run < 3; run++) {
            double t0 = now_ms();
            if (system(("cat " + dir + "*.vx >/dev/null").c_str()) != 0) return 1;
            best_cat = std::min(best_cat, now_ms() - t0);
        }
        printf("%5d  %10zu  %7.1f  %6.1f  %9.1f  %5.2f  %7.2f  ", n, bytes / (size_t)n, best_read, best_cat,
               best_choose, best_choose / best_read, best_choose / best_cat);
        if (linear >= 0)
            printf("%9.1f  %12.2f  %s\n", linear, linear / best_read, same ? "yes" : "NO");
        else
            printf("%9s  %12s  %s\n", "-", "-", "-");
        std::filesystem::remove_all(dir);
    }
    return 0;
}
