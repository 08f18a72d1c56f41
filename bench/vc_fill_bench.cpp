// Speed of vc_fill on generated forms: 10, 50 and 200 option families of 12
// options (2 to 6 hanzi each), sentences of 20 and 80 characters that name
// some labels and options, sound-alike slips included. Prints microseconds per
// sentence and the cost relative to options x sentence length, for the
// written rules and for the wider understanding (and the ratio of the two).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
#include "voice/vc_text.h"
#include "voice/vc_wide.h"
#include "voice/voice_fill.h"

static uint32_t s_rng = 12345;
static uint32_t rnd(uint32_t n)
{
    s_rng = s_rng * 1103515245u + 12345u;
    return (s_rng >> 8) % n;
}

static char16_t hanzi() { return VPY_WCH[rnd(3755)]; } // level-1 hanzi

static std::u16string word(int lo, int hi)
{
    std::u16string w;
    int n = lo + int(rnd(uint32_t(hi - lo + 1)));
    for (int k = 0; k < n; k++) w += hanzi();
    return w;
}

static std::vector<VBlock> make_form(int families)
{
    std::vector<VBlock> blocks;
    uint32_t cell = 0;
    for (int f = 0; f < families; f++) {
        VBlock b{word(2, 4), {}, int32_t(f % 4 == 3)};
        for (int o = 0; o < 12; o++) b.options.push_back(VOpt{word(2, 6), cell++});
        blocks.push_back(b);
    }
    return blocks;
}

// a sentence of exactly len characters: label and option mentions (some with
// one character swapped for a sound-alike) between filler hanzi
static std::u16string make_sentence(const std::vector<VBlock> &blocks, size_t len)
{
    std::u16string s;
    while (s.size() < len) {
        uint32_t r = rnd(4);
        const VBlock &b = blocks[rnd(uint32_t(blocks.size()))];
        if (r == 0) {
            s += b.label;
        } else if (r == 1) {
            std::u16string o = b.options[rnd(12)].text;
            size_t k = rnd(uint32_t(o.size()));
            for (int t = 0; t < 50; t++) { // a sound-alike slip where one exists
                char16_t c = hanzi();
                if (c != o[k] && chSame(c, o[k]) >= 0.85) {
                    o[k] = c;
                    break;
                }
            }
            s += o;
        } else {
            s += word(1, 3);
        }
    }
    s.resize(len);
    return s;
}

// microseconds per sentence of one fill over the sentences, run for at least
// half a second; *picks gets the picks per sentence
template <class Fill> static double time_fill(const std::vector<std::u16string> &sentences, Fill fill, double *picks)
{
    size_t n = 0, runs = 0;
    auto t0 = std::chrono::steady_clock::now();
    double secs = 0;
    do {
        for (const auto &s : sentences) {
            n += fill(s);
            runs++;
        }
        secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    } while (secs < 0.5);
    *picks = double(n) / double(runs);
    return secs * 1e6 / double(runs);
}

int main()
{
    vc_init();
    const int fams[] = {10, 50, 200};
    const size_t lens[] = {20, 80};
    double base = 0, baseWide = 0;
    printf("%9s %8s %9s %12s %12s %8s %10s %10s\n", "families", "options", "sentence", "rules us", "wider us", "wider/",
           "rules", "wider");
    printf("%9s %8s %9s %12s %12s %8s %10s %10s\n", "", "", "", "/sentence", "/sentence", "rules", "relative",
           "relative");
    for (int f : fams) {
        std::vector<VBlock> blocks = make_form(f);
        for (size_t len : lens) {
            std::vector<std::u16string> sentences;
            for (int k = 0; k < 20; k++) sentences.push_back(make_sentence(blocks, len));
            VResult res;
            std::vector<std::string> unsure;
            double picks, picksWide;
            double us = time_fill(
                sentences,
                [&](const std::u16string &s) {
                    vc_fill(s, blocks, &res);
                    return res.picks.size();
                },
                &picks);
            double usWide = time_fill(
                sentences,
                [&](const std::u16string &s) {
                    vc_fill_wide(s, blocks, &res, &unsure);
                    return res.picks.size();
                },
                &picksWide);
            double cells = double(f) * 12 * double(len);
            double per = us * 1e3 / cells, perWide = usWide * 1e3 / cells;
            if (base == 0) base = per, baseWide = perWide;
            printf("%9d %8d %9zu %12.1f %12.1f %8.2f %10.2f %10.2f   (%.1f / %.1f picks/sentence)\n", f, f * 12, len,
                   us, usWide, usWide / us, per / base, perWide / baseWide, picks, picksWide);
        }
    }
    return 0;
}
