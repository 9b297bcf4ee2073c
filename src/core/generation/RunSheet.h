#pragma once
// The one run of a sheet: a complete request (one generator request, or a plan of sections), a
// random source and a RunControl in, the sheet out (its worksheet text, items, sections and how the
// run ended). The window, the command line, sheets of sections, presets, class sets and the
// training ground all make their sheets here. The run shows nothing: progress goes through the
// control's callbacks and the SheetProgress, and the client shows the result, sets its caption and
// status (finishedStatus) and copies it.
//
//     std::atomic<bool> stop{false};
//     RunControl control{&stop, kStallAttempts, {}, {}};
//     const MadeSheet sheet = runSheet(SheetRequest::of(requestForSettings(settings)), rng, control);
//     status = finishedStatus(sheet, copied);
//
// A run owns what every run shares beyond the generators' own loops: the formatter that writes
// the worksheet text from the items, the finishing of the text, and the status text of a run that
// did not simply complete (stopped, stalled, nothing to run), so every client reports a run in the
// same words.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/calculation/RunControl.h"
#include "core/generation/GeneratorRequest.h"
#include "core/generation/ProgramState.h"
#include "core/generation/RunSummary.h"
#include "core/sheet/SheetPlan.h"

namespace pellumo::core {

class QuestionBank;
class RandomSource;
class WordProblemSelectors;
struct GenerationSettings;

// Attempts in a row without a new exercise after which a run gives up: counted in attempts, not
// seconds, so that a setting ends the same way on every machine.
inline constexpr std::int64_t kStallAttempts = 200000;

// Where word problems come from; a null bank is reported with `unavailableReason`. A plan's
// word-problem sections choose their own lists from the bank (the selectors are unused there).
struct WordProblemSource {
    const QuestionBank* bank = nullptr;
    const WordProblemSelectors* selectors = nullptr;
    std::string unavailableReason;
};

struct SheetRequest {
    std::variant<GeneratorRequest, SheetPlan> what;
    // Advice named by the no-exercise message ("请放宽…"); empty: the generic one. A plan's sections
    // take the advice of their own settings.
    std::string stallAdvice;
    WordProblemSource words;
    std::int64_t stallLimit = kStallAttempts; // 0: never give up, the user stops the run

    static SheetRequest of(GeneratorRequest request, std::string advice = {}, WordProblemSource words = {},
                           std::int64_t stallLimit = kStallAttempts) {
        return {std::move(request), std::move(advice), std::move(words), stallLimit};
    }
    // The sections of `plan` one after the other from one random source; `bank` serves the
    // word-problem sections, or `bankUnavailable` says why they make nothing.
    static SheetRequest ofPlan(SheetPlan plan, const QuestionBank* bank, std::string bankUnavailable = {},
                               std::int64_t stallLimit = kStallAttempts) {
        return {std::move(plan), {}, {bank, nullptr, std::move(bankUnavailable)}, stallLimit};
    }
};

// What one run made.
struct MadeSheet {
    std::string worksheet; // the worksheet text (the bytes the files keep)
    SheetItems items;
    SectionSpans sections;                  // a sheet of sections: where each starts in `items`; else none
    int sectionsMade = 0;                   // sections that ran (a stop leaves the rest out)
    RenderStyle style = RenderStyle::Plain; // Underline once a vertical form is on the sheet
    // How it ended; `message` is the status of a run that did not simply complete, and for a sheet
    // of sections "试卷已生成：3部分，共60题" or the stop.
    RunSummary summary;
    std::string noticeRtf;             // shown in the output box instead of a sheet (no bank …)
    std::vector<std::string> messages; // said beyond the status label, in order (a stall …)
    bool withoutSheet = false;         // ended without a sheet to copy
};

// Told while the run goes on, on the run's thread: the text the worksheet grew by, with the item
// that added it (null for text without an item: a section's heading, the end of a vertical block),
// in the style the sheet has so far; and the whole text since the run began when the run rewrote
// what it had given (a section's heading corrected to the count it made). Together the reports
// give the run's worksheet and items exactly, in order.
struct SheetProgress {
    std::function<void(const SheetItem* item, const std::string& added, RenderStyle style)> grown;
    std::function<void(const std::string& worksheet, RenderStyle style)> rewritten;
};

// Runs the request. The control's stop flag ends the run at the next check (a sheet of sections
// ends with the sections made so far); its heartbeat is called once per attempt; its itemAccepted
// is not used (progress goes through `progress`). The stall budget is the request's.
MadeSheet runSheet(const SheetRequest& request, RandomSource& rng, const RunControl& control,
                   const SheetProgress& progress = {});

// The status a client shows after the run: the run's message, else "出题完成" (with
// "，已复制到剪辑板" when the client copied the sheet).
std::string finishedStatus(const MadeSheet& sheet, bool copied);

// Whether the client copies the sheet when "自动复制" is checked: a run that ended without a sheet
// leaves the clipboard alone.
inline bool copiesSheet(const MadeSheet& sheet) {
    return !sheet.withoutSheet;
}

// The setting to widen when the settings admit no exercise at all.
std::string stallAdvice(const GenerationSettings& settings);

// The refusal text of a plan that cannot run ("试卷里还没有题目…"), or empty.
std::string planProblem(const SheetPlan& plan);

// Keeps a client's sheet in step with a run as its reports come: what each adds is appended to
// the sheet that was there when the run began (a preset adds to the sheet shown; the generate
// command empties it first), a rewrite replaces the text since then, and the finished run adds its
// section spans. A run started inside another (a preset chosen during a run) adds to the same
// sheet.
class SheetFollower {
public:
    explicit SheetFollower(ProgramState& state)
        : m_state(state), m_before(state.worksheet.text()), m_itemsBefore(state.items.size()) {}

    void grown(const SheetItem* item, const std::string& added);
    void rewritten(const std::string& worksheet);
    void finished(const MadeSheet& sheet);

private:
    ProgramState& m_state;
    std::string m_before;
    std::size_t m_itemsBefore;
};

} // namespace pellumo::core
