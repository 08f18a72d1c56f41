// libFuzzer target: one sentence, as UTF-16 and as GBK bytes, through the
// spoken-number normalisation, the value extractor, the similarity measures,
// the four fill passes over a fixed set of families, and the date and label
// helpers of the auto-fill; the same through the wider understanding.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "stats/autofill.h"
#include "voice/vc_match.h"
#include "voice/vc_text.h"
#include "voice/vc_wide.h"
#include "voice/voice_fill.h"

// The families overlap on purpose of coverage: one label sits inside another, as 亮度 in 背光亮度,
// options nest, as 前装 in 车载前装方案, and 北汽 and 长安 each occur in two families. Two families allow
// several choices; the rest are single-choice.
static std::vector<VBlock> blocks()
{
    auto blk = [](const char16_t *label, std::vector<const char16_t *> opts, int multi) {
        VBlock b{label, {}, multi};
        for (const char16_t *o : opts) b.options.push_back(VOpt{o, 0});
        return b;
    };
    return {
        blk(u"客户", {u"北汽", u"上汽", u"蓝鲸智联", u"是"}, 0),
        blk(u"终端客户", {u"北汽", u"长安"}, 0),
        blk(u"尺寸", {u"7寸", u"12.8寸", u"10.1寸"}, 0),
        blk(u"分辨率", {u"1920X1080", u"1280×720"}, 0),
        blk(u"方案", {u"前装", u"车载前装", u"车载前装方案"}, 1),
        blk(u"项目阶段（DV/PV）", {u"DV", u"PV"}, 0),
        blk(u"温度", {u"-20~85℃", u"-40~105"}, 0),
        blk(u"供应商", {u"长城汽车", u"长城电子", u"长安"}, 0),
        blk(u"触摸", {u"有", u"无"}, 0),
        blk(u"亮度", {u"500nit", u"800 nits"}, 0),
        blk(u"背光亮度", {u"500", u"800"}, 0),
        blk(u"刷新率", {u"60Hz", u"120赫兹"}, 1),
        blk(u"型号/尺寸", {u"15寸", u"7inch"}, 0),
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::vector<VBlock> form = blocks();
    // Half the byte count, rounded down: 5 bytes give 2 units, and the odd last byte reaches only
    // the GBK reading. The copy avoids reading the input through a pointer that may be misaligned.
    std::u16string w(size / 2, u'\0');
    if (size >= 2) memcpy(&w[0], data, size / 2 * 2);
    std::string gbk((const char *)data, size);
    // Cuts the text at its first zero byte, so the string's length agrees with what the functions
    // taking a C string see.
    gbk.resize(strnlen(gbk.c_str(), gbk.size()));

    for (const std::u16string &s : {w, gbk2w(gbk.c_str())}) {
        std::u16string s0, s1, st;
        // Most results here are dropped: these calls are made to expose crashes, not to compare
        // answers. The normalised s1 does feed the second value extraction.
        vc_norm(s, &s0, &s1, &st);
        vc_values(s);
        for (const VKV &v : vc_values(s1, true)) numLikeK(int(v.kind), v.value, u"12.8寸");
        vc_cmp(s);
        stripOpt(s);
        cnInt(s);
        vHint(s, u"客户项目阶段DV");
        vHint(u"项目阶段（DV/PV）", s);
        // The three measures run only on short sentences, which bounds their cost per input.
        if (s.size() < 64) {
            vSim(s, u"客户蓝京智联尺寸十二点八");
            vPart(s, u"车载前装方案");
            vLev(s, u"蓝鲸智联");
        }
        VResult res;
        vc_fill(s.substr(0, 1024), form, &res);
        // Each pick must index an existing family and an option within it. The trap turns a wrong
        // index into a crash that libFuzzer records with its input.
        for (const VPick &p : res.picks)
            if (p.block < 0 || size_t(p.block) >= form.size() || p.option < 0 ||
                size_t(p.option) >= form[p.block].options.size())
                __builtin_trap();

        // the wider fill: valid picks, at most one per single-choice family
        std::vector<std::string> unsure;
        VResult wide;
        vc_fill_wide(s.substr(0, 1024), form, &wide, &unsure);
        std::vector<int> per(form.size(), 0);
        // The block index is checked before it is used on the per-family counter below.
        for (const VPick &p : wide.picks) {
            if (p.block < 0 || size_t(p.block) >= form.size() || p.option < 0 ||
                size_t(p.option) >= form[p.block].options.size() || p.why < 0 || p.why >= VWHY_COUNT)
                __builtin_trap();
            if (++per[p.block] > 1 && !form[p.block].multi) __builtin_trap();
        }
        // Overwrites s0, s1 and st, so the wider extractor gets the wider normalisation.
        vc_norm_wide(s, &s0, &s1, &st);
        vc_values_wide(s1);
        vw_blank_times(s, nullptr);
        vw_label_forms(s.substr(0, 64));
        std::vector<std::u16string> widened;
        vw_spoken_numbers(s, &widened);
        // A fixed date keeps results repeatable. It is the last day of February in a common year,
        // so the next day falls in another month.
        const VxTime today = {2026, 2, 28, 12, 0, 0, 6};
        // Tries each start among the first 256 units. A number found must end after its start and
        // within the sentence. The date helper's count is relative to i: at i = 3 of 5 units it
        // may be at most 2.
        for (size_t i = 0; i < s.size() && i < 256; i++) {
            VwNumber n;
            if (vw_number(s, i, &n) && (n.end <= i || n.end > s.size())) __builtin_trap();
            std::string date;
            size_t used = af_date_wide(s, i, today, &date);
            if (used > s.size() - i) __builtin_trap();
        }
    }

    char buf[64];
    const char *p = gbk.c_str();
    df_rel(p, buf, sizeof buf);
    df_abs(p, buf, sizeof buf);
    af_split_res(p, buf, sizeof buf);
    const char *after;
    if (af_after_label(p, "报价数量(个)", &after)) af_skip_conn(&after);
    // The roles are swapped here: the input serves as the label and is sought in a fixed text. In
    // both calls after is read only when the label was found.
    if (gbk.size() < 200 && af_after_label("客户 北汽 分辨率是1920", p, &after)) af_skip_conn(&after);
    // Works on a copy of the pointer, which the skip may move, so dnum starts where the skip
    // ended.
    const char *q = p;
    af_skip_conn(&q);
    dnum(&q);
    return 0;
}
