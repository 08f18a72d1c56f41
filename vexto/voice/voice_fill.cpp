// Voice fill: blocks from the form, the four passes, applying the picks and
// the menu command.
#include "voice_fill.h"
#include "../doc/cellstate.h"
#include "../base/gbk.h"
#include <cstring>
#include "../doc/ctrl_lookup.h"
#include "../doc/undo.h"
#include "../doc/view.h"
#include "fill_pipeline.h"
#include "vc_match.h"
#include "vc_text.h"

// Turns one sentence into ticked options on the open form. voice_build_blocks groups the on/off
// cells by family into blocks and fills a parallel cell list; vc_fill normalises the sentence and
// runs its passes over a shared FillState; voice_apply follows each pick's cell index back to a
// cell and switches it. Blocks, cells and picks therefore have to come from the same build of the
// form. voice_fill_ui is the command: it asks for the sentence through voice_ask, hands it to
// fill_run and reports the outcome.
char g_voiceText[2048];
int g_voiceDone;
char g_voiceCap[256];

static const char *const kCaption = "语音填表";

// Spaces go along with the marks, so a text made only of these comes back empty and the caller has
// to test for that.
static std::u16string withoutMarks(const std::u16string &s, const char16_t *marks)
{
    std::u16string out;
    for (char16_t c : s)
        if (!isSpace(c) && !std::char_traits<char16_t>::find(marks, std::char_traits<char16_t>::length(marks), c))
            out += c;
    return out;
}

// Works in two scans: the first finds a label for each row, the second gathers the options. Blocks
// come out in the order their families first appear, which passDuplicates relies on when it
// prefers the first one. The cell list holds plain pointers into the table, so it is valid only
// while those cells exist.
void voice_build_blocks(std::vector<VBlock> *blocks, std::vector<win *> *cells)
{
    blocks->clear();
    cells->clear();
    if (!g_table) return;
    // A negative row count would turn into a huge vector size, hence the clamp to zero.
    std::vector<std::u16string> labels(g_rows > 0 ? g_rows : 0);
    for (int r = 0; r < g_rows; r++) {
        if (!g_table[r]) continue;
        // column 0 is the frame: its texts are row heights, never a label
        for (int c = 1; c < g_cols; c++) {
            win *w = g_table[r][c];
            if (!w || !w->text || !w->text[0] || is_on_off(w)) continue;
            labels[r] = withoutMarks(gbk2w(w->text), u"★※☆◇◆○●□■");
            break;
        }
    }
    std::vector<std::pair<int, size_t>> famBlock; // fam -> block index (few families: linear)
    for (int r = 0; r < g_rows; r++) {
        if (!g_table[r]) continue;
        for (int c = 0; c < g_cols; c++) {
            win *w = g_table[r][c];
            if (!is_on_off(w) || w->fam <= 0 || !w->text || !w->text[0]) continue;
            std::u16string t = withoutMarks(gbk2w(w->text), u"○●□■◇◆");
            if (t.empty()) continue;
            // An index equal to the block count means the family has not been seen yet; the
            // push_back below then makes it the right index.
            size_t b = blocks->size();
            for (const auto &fb : famBlock)
                if (fb.first == w->fam) b = fb.second;
            if (b == blocks->size()) {
                // The label is that of the row where the family first appears; options on later
                // rows join the same block under it.
                blocks->push_back(VBlock{labels[r], {}, 0});
                famBlock.push_back({w->fam, b});
            }
            // The reference is taken only after the push_back, which may move the blocks in
            // memory.
            VBlock &blk = (*blocks)[b];
            // The cell's index is the list size before the cell is added, so this line must stay
            // ahead of the next push_back.
            blk.options.push_back(VOpt{t, uint32_t(cells->size())});
            cells->push_back(w);
            std::u16string raw = gbk2w(w->raw);
            // One check box cell is enough to make the whole family a multiple choice; nothing
            // sets it back.
            if (w->type[0] == 'C' || w->type[0] == 'c' || (!raw.empty() && (raw[0] == u'□' || raw[0] == u'■')))
                blk.multi = 1;
        }
    }
}

// Each form is built from the one before. s0 is cleared before the sentence is read, so it must
// not point at the sentence itself.
void vc_norm(const std::u16string &sentence, std::u16string *s0, std::u16string *s1, std::u16string *s)
{
    // A typed decimal point between two digits is part of a number (「尺寸12.8」);
    // every other mark goes.
    s0->clear();
    for (size_t k = 0; k < sentence.size(); k++) {
        char16_t c = sentence[k];
        // The neighbours are looked up in the raw sentence, so a point with a space beside it is
        // not taken as decimal. The bounds tests come first to keep both lookups in range.
        bool decimalPoint = c == u'.' && k > 0 && k + 1 < sentence.size() && isAsciiDigit(sentence[k - 1]) &&
            isAsciiDigit(sentence[k + 1]);
        if (decimalPoint || (!isSpace(c) && !isPunct(c))) *s0 += c;
    }
    *s1 = vc_num(*s0);
    *s = stripAll(*s1);
}

namespace {

// Both forms are worked out once per option. g is compared with the stripped sentence, cmp with
// the sentence put through vc_cmp; the two must not be mixed.
struct OptForm {
    std::u16string g; // stripOpt of the text
    std::u16string cmp; // vc_cmp of the text
};

// State shared by the passes of one vc_fill call. forms runs parallel to blocks and their options,
// and filled has one flag per block. It only refers to the blocks and the result, so it must not
// outlive the call, and vc_fill initialises it by position, so the order of the fields matters.
struct FillState {
    const std::vector<VBlock> &blocks;
    std::vector<std::vector<OptForm>> forms;
    std::vector<char> filled;
    VResult *res;

    // Leaves why at its default, the exact match; the measured and fuzzy passes overwrite it on
    // the last pick straight after calling this.
    void pick(size_t b, size_t o, int source)
    {
        res->picks.push_back(VPick{int32_t(b), int32_t(o), source});
        filled[b] = 1;
    }
    // an option word already picked in another family is not offered again
    bool takenElsewhere(size_t b, size_t o) const
    {
        for (const VPick &p : res->picks)
            if (size_t(p.block) != b && forms[p.block][p.option].cmp == forms[b][o].cmp) return true;
        return false;
    }
};

// A single character or a bare number turns up inside unrelated text, as 7 does in 1970. Numeric
// options are still open to passMeasured, which does not ask this.
bool usable(const OptForm &f) { return f.g.size() >= 2 && !isPureNum(f.g); }

void passExact(FillState &st, const std::u16string &S)
{
    std::u16string Sc = vc_cmp(S);
    for (size_t b = 0; b < st.blocks.size(); b++) {
        const VBlock &blk = st.blocks[b];
        const auto &f = st.forms[b];
        if (blk.options.empty()) continue;
        if (blk.multi) {
            std::vector<size_t> cand;
            // The cap of 32 candidates bounds the pairwise comparison below.
            for (size_t o = 0; o < f.size() && cand.size() < 32; o++)
                if (usable(f[o]) && f[o].cmp.size() >= 2 && wContains(Sc, f[o].cmp)) cand.push_back(o);
            bool any = false;
            for (size_t x : cand) {
                bool inner = false; // 「前装」 gives way to 「车载前装」
                // Only a strictly longer option displaces another, so two options with equal forms
                // do not knock each other out.
                for (size_t y : cand)
                    if (y != x && f[x].cmp.size() < f[y].cmp.size() && wContains(f[y].cmp, f[x].cmp)) inner = true;
                if (inner) continue;
                st.res->picks.push_back(VPick{int32_t(b), int32_t(x), VPICK_EXACT});
                any = true;
            }
            if (any) st.filled[b] = 1;
        } else {
            // A single choice goes to the longest match: with 高清 and 全高清 both found, length 3
            // replaces length 2. On equal length the earlier option stays. A match through cmp
            // alone needs at least three characters.
            long best = -1;
            size_t bestLen = 0;
            for (size_t o = 0; o < f.size(); o++) {
                if (!usable(f[o])) continue;
                if (wContains(S, f[o].g) && f[o].g.size() > bestLen)
                    best = long(o), bestLen = f[o].g.size();
                else if (f[o].cmp.size() >= 3 && wContains(Sc, f[o].cmp) && f[o].cmp.size() > bestLen) {
                    best = long(o), bestLen = f[o].cmp.size();
                }
            }
            if (best >= 0) st.pick(b, size_t(best), VPICK_EXACT);
        }
    }
}

// the same option word in two families stays only in the family whose label
// the sentence mentions, else in the first one
void passDuplicates(FillState &st, const std::u16string &S)
{
    std::vector<VPick> &picks = st.res->picks;
    if (picks.size() <= 1) return;
    std::vector<VPick> keep;
    for (size_t r = 0; r < picks.size(); r++) {
        const std::u16string &cr = st.forms[picks[r].block][picks[r].option].cmp;
        bool drop = false;
        for (size_t s = 0; s < picks.size() && !drop; s++) {
            if (s == r || st.forms[picks[s].block][picks[s].option].cmp != cr) continue;
            bool mr = vHint(st.blocks[picks[r].block].label, S);
            bool ms = vHint(st.blocks[picks[s].block].label, S);
            // Of two equal words exactly one is dropped: the one whose label is not mentioned or,
            // if the labels are level, the later pick. If only the second pick's label is
            // mentioned, the first goes. The block is not compared, so equal options within one
            // multiple choice are also reduced to one.
            if ((!mr && ms) || (mr == ms && s < r)) drop = true;
        }
        if (!drop) keep.push_back(picks[r]);
    }
    picks = keep;
    // The flags are rebuilt because a family that lost its pick is open again to the measured and
    // fuzzy passes.
    std::fill(st.filled.begin(), st.filled.end(), 0);
    for (const VPick &p : picks) st.filled[p.block] = 1;
}

void passMeasured(FillState &st, const std::u16string &S1)
{
    std::vector<VKV> vals = vc_values(S1, true);
    // Indexed by measure kind, so ruleKindOf must stay within 0 to 7. Each kind fills at most one
    // family.
    bool done[8] = {};
    for (size_t b = 0; b < st.blocks.size(); b++) {
        const VBlock &blk = st.blocks[b];
        if (st.filled[b] || blk.options.empty()) continue;
        int k = ruleKindOf(blk.label);
        if (k == 0 || done[k]) continue;
        // Values are tried in the order vc_values lists them; one that fits no option is passed
        // over for the next of the same kind.
        for (const VKV &v : vals) {
            if (int(v.kind) != k) continue;
            long hit = -1;
            for (size_t o = 0; o < blk.options.size() && hit < 0; o++)
                if (!st.takenElsewhere(b, o) && numLikeK(k, v.value, st.forms[b][o].g)) hit = long(o);
            if (hit < 0) continue;
            st.pick(b, size_t(hit), VPICK_EXACT);
            st.res->picks.back().why = VWHY_MEASURED;
            // Set only after a pick, so a row without a fitting option leaves its kind to a later
            // row.
            done[k] = true;
            break;
        }
    }
}

// scores are compared with a little slack so that a margin or floor met
// exactly on paper is not missed by rounding
const double kEps = 1e-9;

void passFuzzy(FillState &st, const std::u16string &S)
{
    for (size_t b = 0; b < st.blocks.size(); b++) {
        const VBlock &blk = st.blocks[b];
        if (st.filled[b] || blk.options.empty()) continue;
        bool h = vHint(blk.label, S);
        long best = -1;
        double bestScore = 0, runner = 0;
        for (size_t o = 0; o < blk.options.size(); o++) {
            const std::u16string &g = st.forms[b][o].g;
            if (g.size() < 2 || isPureNum(g) || cnCount(g) < 2 || st.takenElsewhere(b, o)) continue;
            double score = vSim(g, S);
            if (score <= 0) score = vPart(g, S);
            if (score <= 0) continue;
            // Short options resemble a sentence by chance more easily, so without a label hint two
            // characters need 0.8 where longer ones need 0.62. A mentioned label lowers these to
            // 0.46 and 0.5.
            double floor = g.size() == 2 ? (h ? 0.46 : 0.8) : (h ? 0.5 : 0.62);
            if (score < floor - kEps) continue;
            if (best < 0 || score > bestScore) {
                // The displaced best becomes the runner-up, so the margin is measured against the
                // closest rival that passed its floor.
                if (best >= 0 && bestScore > runner) runner = bestScore;
                best = long(o);
                bestScore = score;
            } else if (score > runner) {
                runner = score;
            }
        }
        if (best < 0) continue;
        double margin = st.forms[b][best].g.size() == 2 ? 0.16 : 0.06;
        // A near tie leaves the family unfilled: for a three-character option, 0.70 against 0.66
        // is a gap of 0.04, below the 0.06 required.
        if (bestScore - runner >= margin - kEps) {
            st.pick(b, size_t(best), VPICK_FUZZY);
            st.res->picks.back().why = VWHY_FUZZY;
        }
    }
}

} // namespace

// The order of the passes matters: exact matches claim their families first, duplicates are
// settled before the weaker passes look for open families, and sound is tried last. A sentence of
// nothing but spaces and marks gives an empty result.
void vc_fill(const std::u16string &sentence, const std::vector<VBlock> &blocks, VResult *out)
{
    out->picks.clear();
    out->summary.clear();
    std::u16string S0, S1, S;
    vc_norm(sentence, &S0, &S1, &S);
    if (S0.empty()) return;
    FillState st{blocks, {}, std::vector<char>(blocks.size(), 0), out};
    st.forms.resize(blocks.size());
    for (size_t b = 0; b < blocks.size(); b++)
        for (const VOpt &o : blocks[b].options) st.forms[b].push_back(OptForm{stripOpt(o.text), vc_cmp(o.text)});
    passExact(st, S);
    passDuplicates(st, S);
    passMeasured(st, S1);
    passFuzzy(st, S);
    for (const VPick &p : out->picks) {
        if (!out->summary.empty()) out->summary += u'、';
        out->summary += blocks[p.block].options[p.option].text;
    }
}

const char *vc_why_text(int why)
{
    // Indexed by VWHY_*, so the texts must keep the order of that enum, and a new value needs its
    // text here or the entry is null.
    static const char *const texts[VWHY_COUNT] = {
        "句中说了这个选项",         "句中说了这一行的数值",   "读音相近",
        "同目录表单里最常见",       "数值相同，单位说法不同", "范围相同，写法不同",
        "句中说了这个选项的开头",   "行名后面紧跟这个字",     "句中说了不要这一项",
        "数值紧跟在这一行的行名后",
    };
    return why >= 0 && why < VWHY_COUNT ? texts[why] : "";
}

int voice_apply(vx_hwnd main, const std::vector<VBlock> &blocks, const std::vector<win *> &cells, const VResult &res)
{
    // a caller that makes a larger change one undo step keeps the recorder off
    int busyBefore = g_undoBusy;
    g_undoBusy = 1;
    for (const VPick &p : res.picks) {
        if (p.block < 0 || size_t(p.block) >= blocks.size()) continue;
        const VBlock &blk = blocks[p.block];
        if (p.option < 0 || size_t(p.option) >= blk.options.size()) continue;
        uint32_t ci = blk.options[p.option].cell;
        win *w = ci < cells.size() ? cells[ci] : nullptr;
        if (!w || !pwd) continue;
        // For a single choice every on/off cell of the family is visited, so the picked one goes
        // on and the rest go off. For a multiple choice only the picked cell is touched and
        // earlier ticks stay.
        for (int k = 0; k < initial.id_q; k++) {
            win *c = pwd[k];
            if (!is_on_off(c) || c->fam != w->fam) continue;
            if (!blk.multi || c == w) {
                cell_set_on(c, c == w);
            }
        }
    }
    g_modified = 1;
    if (hwndCanvas) vxs_invalidate(hwndCanvas, 1);
    g_undoBusy = busyBefore;
    return 1;
}

int voice_ask(vx_hwnd owner)
{
    // Cleared before the box opens, so a cancelled box leaves no old sentence behind.
    g_voiceDone = 0;
    g_voiceText[0] = 0;
    std::string text;
    const char *cap = g_voiceCap[0] ? g_voiceCap : "语音填表 —— 说一句话，自动填";
    if (!vxs_ask_sentence(owner, cap, &text)) return 0;
    // One byte is kept for the terminator, so at most 2047 bytes are copied.
    size_t n = text.size() < sizeof g_voiceText - 1 ? text.size() : sizeof g_voiceText - 1;
    size_t k = gbk_cut_len(text.data(), text.size(), n); // never half a character
    memcpy(g_voiceText, text.data(), k);
    g_voiceText[k] = 0;
    g_voiceDone = 1;
    return 1;
}

void voice_fill_ui(vx_hwnd main)
{
    // The tests run left to right, so a form without cells never opens the input box.
    if (initial.id_q == 0 || !voice_ask(main) || !g_voiceText[0]) return;
    FillOptions opt;
    opt.undoStep = 1;
    FillReport rep;
    int done = fill_run(main, g_voiceText, opt, &rep);
    // When nothing was ticked but some groups were unclear, the summary below is shown instead of
    // this hint.
    if (!done && rep.unsure.empty()) {
        const char *msg = rep.blocks.empty()
            ? "这张表里没有可以勾选的选项。"
            : "没听出表里有的内容。\n可以这样说：客户 北汽 尺寸 7 寸 分辨率 1920 乘 1080";
        vxs_msgbox(main, msg, kCaption, VX_MB_OK | VX_MB_ICONINFORMATION);
        return;
    }
    std::string msg = (done ? "已填：" : "") + fill_summary(rep);
    vxs_msgbox(main, msg.c_str(), kCaption, VX_MB_OK | VX_MB_ICONINFORMATION);
}
