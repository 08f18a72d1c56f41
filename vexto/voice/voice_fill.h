// Voice fill: the form's option families as blocks, the four-pass matcher
// that decides which options one sentence names, the applier, the shared
// sentence input box and the "输入填表" command.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "../model/model.h"
#include "../seam.h"

struct VOpt {
    std::u16string text; // option text without marks and spaces; never empty
    uint32_t cell; // index into the cell list built with the blocks
};

struct VBlock {
    std::u16string label; // row label without marks and spaces; may be empty
    std::vector<VOpt> options;
    int32_t multi; // 1 for a multiple choice (check boxes)
};

enum { VPICK_EXACT = 0, VPICK_FUZZY = 1, VPICK_STATS_FILTERED = 2, VPICK_STATS_ALL = 3 };

// Which pass or which widening made a pick, for the fill report ("why").
enum {
    VWHY_EXACT = 0, // the option's text is in the sentence
    VWHY_MEASURED, // a measured value of the row's kind
    VWHY_FUZZY, // sounds like the option
    VWHY_STATS, // the statistics fill
    VWHY_UNIT, // a measured value said with another unit word or letter case
    VWHY_RANGE, // a range said with other marks or units
    VWHY_PREFIX, // the beginning of exactly one option
    VWHY_SHORT, // a one-character option right after its row label
    VWHY_NONE_OF, // 不要 + row label: the group's 无 / 否
    VWHY_NEAREST, // the value follows this row's own label
    VWHY_COUNT
};
// readable text of a VWHY_* (GBK)
const char *vc_why_text(int why);

struct VPick {
    int32_t block;
    int32_t option;
    int32_t source; // VPICK_*
    int32_t why = VWHY_EXACT; // VWHY_*
};

struct VResult {
    std::vector<VPick> picks; // decision order
    std::u16string summary; // picked option texts joined by "、"
};

// the shared sentence input box
extern char g_voiceText[2048]; // last accepted sentence (GBK)
extern int g_voiceDone; // 1 when the last box was accepted
extern char g_voiceCap[256]; // caption override; callers clear it afterwards

void voice_build_blocks(std::vector<VBlock> *blocks, std::vector<win *> *cells);
// The three normalised forms the passes work on: S0 (stripped, typed decimal
// points kept), S1 (spoken numbers as digits) and S (S1 stripped).
void vc_norm(const std::u16string &sentence, std::u16string *s0, std::u16string *s1, std::u16string *s);
void vc_fill(const std::u16string &sentence, const std::vector<VBlock> &blocks, VResult *out);
int voice_apply(vx_hwnd main, const std::vector<VBlock> &blocks, const std::vector<win *> &cells, const VResult &res);
int voice_ask(vx_hwnd owner);
void voice_fill_ui(vx_hwnd main);
