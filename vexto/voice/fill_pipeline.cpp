// The one fill pipeline: clear, options, numbers and dates, report.
#include "fill_pipeline.h"
#include "../doc/clearvals.h"
#include "../doc/ctrl_lookup.h"
#include "../doc/steplog.h"
#include "../doc/undo.h"
#include "../doc/view.h"
#include "../model/model.h"
#include "vc_text.h"
#include "vc_wide.h"

// Goes one step further than clear_all, which calls only form_clear_values and has no separate
// call for the note.
void fill_clear_values(vx_hwnd main)
{
    form_clear_values(main);
    form_clear_note(main);
}

static void log_step(const FillOptions &opt, const char *tag)
{
    if (opt.stepLog) step_log(tag);
}

int fill_run(vx_hwnd main, const char *sentence, const FillOptions &opt, FillReport *rep)
{
    // The report is emptied first, so a reused one carries nothing over from an earlier fill.
    rep->blocks.clear();
    rep->cells.clear();
    rep->res = VResult{};
    rep->writes.clear();
    rep->unsure.clear();
    if (!sentence) sentence = "";
    // the texts set below make their controls report changes; the whole fill
    // is recorded once, at the end
    int busyBefore = g_undoBusy;
    // The earlier value is put back at the end instead of 0, so a caller that had already raised
    // the flag keeps it raised.
    g_undoBusy = 1;
    if (opt.clearFirst) {
        fill_clear_values(main);
        log_step(opt, "auto:cleared");
        g_modified = 1;
        log_step(opt, "auto:note");
    }
    voice_build_blocks(&rep->blocks, &rep->cells);
    log_step(opt, "auto:blocks");
    // Without blocks or with an empty sentence only the options are skipped; the number and date
    // stage below still runs.
    if (!rep->blocks.empty() && sentence[0]) {
        std::u16string w = gbk2w(sentence);
        if (opt.rulesOnly)
            vc_fill(w, rep->blocks, &rep->res);
        else
            vc_fill_wide(w, rep->blocks, &rep->res, &rep->unsure);
        log_step(opt, "auto:filled");
        if (!rep->res.picks.empty()) voice_apply(main, rep->blocks, rep->cells, rep->res);
        log_step(opt, "auto:applied");
    }
    if (opt.numbers) {
        log_step(opt, "auto:numbers");
        // Year 0 turns into a null date, which stands for the clock. The run keeps pointers to the
        // sentence and to rep->writes, so both must outlive it.
        AfRun run{sentence, opt.today.year ? &opt.today : nullptr, &rep->writes, 0};
        if (opt.rulesOnly) {
            af_numbers(run);
            af_dates(main, run);
        } else {
            af_numbers_wide(run);
            af_dates_wide(main, run);
        }
        log_step(opt, "auto:dates");
    }
    // Three picks and two writes return 5.
    int done = int(rep->res.picks.size() + rep->writes.size());
    if (!rep->writes.empty()) {
        g_modified = 1;
        if (hwndCanvas) vxs_invalidate(hwndCanvas, 1);
    }
    g_undoBusy = busyBefore;
    // A clear that matched nothing afterwards still becomes an undo step; a fill that neither
    // cleared nor wrote adds none.
    if (opt.undoStep && (done || opt.clearFirst)) undo_commit();
    return done;
}

std::string fill_summary(const FillReport &rep)
{
    std::string out = w2gbk(rep.res.summary);
    std::string writes;
    for (const AfWrite &w : rep.writes) {
        if (!writes.empty()) writes += "、";
        // the label as the form shows it, without the colon some forms put after it
        std::string label = w.label;
        while (label.size() >= 1 && label.back() == ':') label.pop_back();
        while (label.size() >= 2 && label.compare(label.size() - 2, 2, "：") == 0) label.resize(label.size() - 2);
        // Label "数量：" with text "5" reads "数量 5".
        writes += label + " " + w.text;
    }
    // The "；" appears only when picked texts stand before it, and the unsure notes go on lines of
    // their own.
    if (!writes.empty()) out += (out.empty() ? "" : "；") + writes;
    for (const std::string &u : rep.unsure) out += (out.empty() ? "" : "\n") + u;
    return out;
}
