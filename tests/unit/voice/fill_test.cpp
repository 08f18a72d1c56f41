// Voice fill on small forms: blocks, the four passes, applying, the command.
#include <gtest/gtest.h>
#include <cstring>
#include "seam.h"
#include "doc/undo.h"
#include "voice/vc_text.h"
#include "voice/voice_fill.h"
#include "voice/rules_cases.h"
#include "voice/vform.h"

namespace {

// GBK, to compare with the (GBK) narrow literals
std::string g(const std::u16string &w) { return w2gbk(w); }

// "label=option/source" for every pick, in decision order
std::string fill(const char16_t *sentence, VResult *res = nullptr)
{
    // The blocks come from the form loaded at this moment, so vf_build has to run before fill. A
    // pick holds indexes into these blocks, not pointers, which lets a caller use the copied
    // result with blocks built again from the same form.
    std::vector<VBlock> blocks;
    std::vector<win *> cells;
    voice_build_blocks(&blocks, &cells);
    VResult r;
    vc_fill(sentence, blocks, &r);
    std::string out;
    for (const VPick &p : r.picks)
        out += (out.empty() ? "" : " ") + g(blocks[p.block].label) + "=" + g(blocks[p.block].options[p.option].text) +
            "/" + std::to_string(p.source);
    if (res) *res = r;
    return out;
}

// A star marks the option ticked at the start. The first two rows start on another option than the
// worked sentence names and the third on none, so the fill has to move two ticks and set one.
const std::vector<std::vector<std::string>> kWorked = {
    {"S:客户", "R:北汽", "R*:上汽", "R:广汽"},
    {"S:尺寸", "R:7寸", "R:10.1寸", "R*:12.3寸"},
    {"S:分辨率", "R:1024X600", "R:1920X1080", "R:1280X720"},
};

TEST(VoiceBlocks, OneBlockPerFamilyLabelledByItsRow)
{
    // Stars, circles, boxes and spaces are dropped from labels and options before they are
    // compared, so "★ 客 户" is read as 客户 and "上 汽" as 上汽.
    vf_build({
        {"S:★ 客 户", "R:○北汽", "R:上 汽", "E:x"},
        {"E:备注", "C:□前装", "C:后装"},
        {"", "R:●", "R:广汽"}, // an option of marks only is skipped
        {"R5:长安", "R5:吉利"}, // no label; one family over two rows
        {"", "R5:奇瑞"},
    });
    std::vector<VBlock> blocks;
    std::vector<win *> cells;
    voice_build_blocks(&blocks, &cells);
    // One block each for rows 1, 2 and 3, and one for R5, which runs over rows 4 and 5.
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(g(blocks[0].label), "客户");
    ASSERT_EQ(blocks[0].options.size(), 2u);
    EXPECT_EQ(g(blocks[0].options[0].text), "北汽");
    EXPECT_EQ(g(blocks[0].options[1].text), "上汽");
    EXPECT_EQ(blocks[0].multi, 0);
    EXPECT_EQ(g(blocks[1].label), "备注"); // an entry can label a row here
    EXPECT_EQ(blocks[1].multi, 1);
    EXPECT_EQ(blocks[2].options.size(), 1u);
    EXPECT_EQ(g(blocks[3].label), "");
    ASSERT_EQ(blocks[3].options.size(), 3u);
    EXPECT_EQ(g(blocks[3].options[2].text), "奇瑞");
    // cells is one flat list for the whole form, 2 + 2 + 1 + 3 options here, and an option finds
    // its cell by index in it. The entry and the skipped "●" add nothing to the list.
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells[blocks[0].options[1].cell], vf_cell(1, 3));
    EXPECT_EQ(cells[blocks[3].options[2].cell], vf_cell(5, 2));

    // Both vectors still hold the results from above, so finding them empty also shows that the
    // builder clears what it is given.
    model_free();
    voice_build_blocks(&blocks, &cells); // no table: nothing, no crash
    EXPECT_TRUE(blocks.empty());
    EXPECT_TRUE(cells.empty());
}

TEST(VoiceFill, WorkedExample)
{
    vf_build(kWorked);
    std::u16string s0, s1, s;
    // The three outputs are equal here because this sentence needs nothing but its spaces removed.
    vc_norm(u"客户 北汽 尺寸 7 寸 分辨率 1920 乘 1080", &s0, &s1, &s);
    EXPECT_EQ(g(s0), "客户北汽尺寸7寸分辨率1920乘1080");
    EXPECT_EQ(s1, s0);
    EXPECT_EQ(s, s0);
    VResult res;
    EXPECT_EQ(fill(u"客户 北汽 尺寸 7 寸 分辨率 1920 乘 1080", &res), "客户=北汽/0 尺寸=7寸/0 分辨率=1920X1080/0");
    EXPECT_EQ(g(res.summary), "北汽、7寸、1920X1080");
    // spoken numbers reach the same picks
    EXPECT_EQ(fill(u"客户北汽，尺寸七寸，分辨率一九二零乘一零八零"), "客户=北汽/0 尺寸=7寸/0 分辨率=1920X1080/0");

    std::vector<VBlock> blocks;
    std::vector<win *> cells;
    // These blocks are a second build of the unchanged form. The picks in res were made on the
    // blocks inside fill, and their indexes fit because the order of blocks and options is the
    // same.
    voice_build_blocks(&blocks, &cells);
    voice_apply(g_hwndMain, blocks, cells, res);
    // Options stand in columns 2 to 4 beside the label in column 1, hence the offsets r - 1 and c
    // - 2.
    const int on[3][3] = {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (int r = 1; r <= 3; r++)
        for (int c = 2; c <= 4; c++) {
            // The status in the cell and the tick read by vf_check are compared separately, since
            // one could change without the other.
            EXPECT_EQ(vf_cell(r, c)->status, on[r - 1][c - 2]) << r << "," << c;
            EXPECT_EQ(vf_check(r, c), on[r - 1][c - 2]) << r << "," << c;
        }
    EXPECT_EQ(g_modified, 1);
    // The busy flag has to be back at 0 when the fill is over.
    EXPECT_EQ(g_undoBusy, 0);
}

TEST(VoiceFill, ExactMentions)
{
    for (const RulesCase &c : kExactCases) {
        // Each case brings its own form, so ticks and blocks of the case before it do not carry
        // over.
        vf_build(c.form);
        EXPECT_EQ(fill(c.sentence), c.picks) << g(c.sentence);
    }
}

TEST(VoiceFill, DuplicateWordGoesToTheMentionedFamilyOnly)
{
    for (const RulesCase &c : kDuplicateCases) {
        vf_build(c.form);
        EXPECT_EQ(fill(c.sentence), c.picks) << g(c.sentence);
    }
}

TEST(VoiceFill, MeasuredValues)
{
    for (const RulesCase &c : kMeasuredCases) {
        vf_build(c.form);
        EXPECT_EQ(fill(c.sentence), c.picks) << g(c.sentence);
    }
}

TEST(VoiceFill, FuzzyWordsNeedTheirFloorAndMargin)
{
    for (const RulesCase &c : kFuzzyCases) {
        vf_build(c.form);
        EXPECT_EQ(fill(c.sentence), c.picks) << g(c.sentence);
    }
}

TEST(VoiceApply, MultipleChoiceKeepsOtherOptionsAndBadPicksAreSkipped)
{
    // 后装 is ticked before the fill and is not in the sentence. In a C family it stays on beside
    // the new 前装, where an R family would have given it up.
    vf_build({{"S:方案", "C*:后装", "C:前装", "C:改装"}});
    std::vector<VBlock> blocks;
    std::vector<win *> cells;
    voice_build_blocks(&blocks, &cells);
    VResult res;
    vc_fill(u"方案前装", blocks, &res);
    // The bad picks come after a good one. They have to be passed over by a range check, as index
    // 99 or 7 would reach outside the vectors, and the good pick still has to be applied.
    res.picks.push_back(VPick{0, 99, 0}); // no such option
    res.picks.push_back(VPick{7, 0, 0}); // no such block
    voice_apply(g_hwndMain, blocks, cells, res);
    EXPECT_EQ(vf_check(1, 2), 1);
    EXPECT_EQ(vf_check(1, 3), 1);
    EXPECT_EQ(vf_check(1, 4), 0);
    EXPECT_EQ(vf_cell(1, 2)->status, 1);
    EXPECT_EQ(vf_cell(1, 3)->status, 1);
}

// The sentence null and the empty sentence are different inputs, cancelled and accepted, though
// both end without a message.
struct UiCase {
    const char *answer; // scripted sentence; null = cancelled
    const char *box; // expected message, null = none
};

TEST(VoiceFillUi, MessagesAndOneUndoStep)
{
    const UiCase cases[] = {
        {"客户 北汽 尺寸 7 寸 分辨率 1920 乘 1080", "已填：北汽、7寸、1920X1080"},
        {"天气不错", "没听出表里有的内容。\n可以这样说：客户 北汽 尺寸 7 寸 分辨率 1920 乘 1080"},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const UiCase &c : cases) {
        vf_build(kWorked);
        // undo_init leaves one state on the list, the form as it stands. A size of 1 later
        // therefore means that no step was added, and 2 means exactly one.
        undo_init();
        if (c.answer) vxm_answer_sentence(c.answer);
        voice_fill_ui(g_hwndMain);
        const auto &boxes = vxm_boxes();
        if (!c.box) {
            EXPECT_TRUE(boxes.empty()) << (c.answer ? c.answer : "(cancel)");
            EXPECT_EQ(g_undo.size(), 1u);
            continue;
        }
        // Stops the test here if there is no message, because the next lines read boxes[0].
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.box);
        EXPECT_EQ(boxes[0].caption, "语音填表");
        EXPECT_EQ(boxes[0].flags, unsigned(VX_MB_OK | VX_MB_ICONINFORMATION));
    }
    // the fill is one step: undo gives back the state before it
    vf_build(kWorked);
    undo_init();
    vxm_answer_sentence("客户 北汽 尺寸 7 寸 分辨率 1920 乘 1080");
    voice_fill_ui(g_hwndMain);
    EXPECT_EQ(g_undo.size(), 2u);
    EXPECT_EQ(vf_check(1, 2), 1);
    // Goes back to the starting ticks: 上汽 in row 1, 12.3寸 in row 2 and none in row 3.
    undo_do(g_hwndMain);
    EXPECT_EQ(vf_check(1, 2), 0);
    EXPECT_EQ(vf_check(1, 3), 1);
    EXPECT_EQ(vf_check(2, 4), 1);
    EXPECT_EQ(vf_check(3, 3), 0);

    // A form with an entry but no option, and a sentence that does not name the entry's label,
    // gets its own message instead of the usual hint.
    vf_build({{"S:备注", "E:"}});
    vxm_answer_sentence("北汽");
    voice_fill_ui(g_hwndMain);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(vxm_boxes()[0].text, "这张表里没有可以勾选的选项。");
}

TEST(VoiceAsk, AcceptsCancelsAndCutsOnACharacterBoundary)
{
    vxm_reset();
    // A GBK character takes two bytes. After 2046 letters 客 would end at byte 2048, past the limit
    // of 2047, so it is left out whole and 2046 bytes remain.
    std::string longText(2046, 'a');
    longText += "客户"; // the second character would cross byte 2047
    vxm_answer_sentence(longText.c_str());
    EXPECT_EQ(voice_ask(nullptr), 1);
    EXPECT_EQ(g_voiceDone, 1);
    EXPECT_EQ(strlen(g_voiceText), 2046u);
    vxm_answer_sentence("");
    EXPECT_EQ(voice_ask(nullptr), 1); // accepted though empty
    EXPECT_STREQ(g_voiceText, "");
    // A scripted sentence serves one call. This call finds none left, and g_voiceDone goes back to
    // 0 with the cancel.
    EXPECT_EQ(voice_ask(nullptr), 0); // nothing scripted: cancelled
    EXPECT_EQ(g_voiceDone, 0);
}

} // namespace

#include "model/load.h"

namespace {

TEST(VoiceFill, LoadedFixtureForm)
{
    vxm_reset();
    ASSERT_TRUE(form_load(VEXTO_FIXTURES "/voice.vx"));
    std::vector<VBlock> blocks;
    std::vector<win *> cells;
    voice_build_blocks(&blocks, &cells);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[3].multi, 1);
    VResult res;
    vc_fill(u"客户 北汽 尺寸 7 寸 分辨率 1920 乘 1080 方案车载前装", blocks, &res);
    // The summary does not follow the sentence: 车载前装 is said last but stands before 1920X1080.
    EXPECT_EQ(g(res.summary), "北汽、7寸、车载前装、1920X1080");
    // Applying works without a window too; the check below then reads the status in the table.
    voice_apply(nullptr, blocks, cells, res);
    // row, column and status of every option afterwards; 后装 stays on
    const int want[][3] = {{1, 3, 0}, {1, 4, 1}, {1, 5, 0}, {1, 6, 0}, {2, 3, 1},
                           {2, 5, 0}, {3, 4, 1}, {4, 3, 0}, {4, 4, 1}, {4, 5, 1}};
    for (const auto &w : want) EXPECT_EQ(g_table[w[0]][w[1]]->status, w[2]) << w[0] << "," << w[1];
    model_free();
}

} // namespace
