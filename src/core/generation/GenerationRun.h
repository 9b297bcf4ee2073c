#pragma once
// The one generation path: a generator request in (from the settings, a preset or the training
// ground), the generator of the kind run with a RunControl, a RunSummary out. The generators give
// items only; the run records them in the host's state, adds their text to the worksheet through
// the one formatter (WorksheetFormatter) and shows the growth. It owns what every run shares
// beyond the generators' own loops: the stall rule's budget, the finishing step, and the status
// text of a run that did not simply complete (stopped, stalled, nothing to run), so the window,
// the CLI and the tests report a run in the same words.
//
//     GenerationRun run(host, rng);
//     run.setWordProblemSource({&bank, &selectors});
//     const RunSummary summary = run.run(requestForSettings(settings));
//
// The caller empties the sheet (ProgramState::clearSheet) and sets generationRunning first, as
// the generate command does; a preset appends to the sheet that is there.

#include <cstdint>
#include <string>

#include "core/calculation/RunControl.h"
#include "core/generation/GeneratorRequest.h"
#include "core/generation/RunSummary.h"

namespace pellumo::core {

class GenerationHost;
class QuestionBank;
class WorksheetFormatter;
class RandomSource;
class WordProblemSelectors;

// Attempts in a row without a new exercise after which a run gives up: counted in attempts, not
// seconds, so that a setting ends the same way on every machine.
inline constexpr std::int64_t kStallAttempts = 200000;

// Where word problems come from; a null bank is reported with `unavailableReason`.
struct WordProblemSource {
    const QuestionBank* bank = nullptr;
    const WordProblemSelectors* selectors = nullptr;
    std::string unavailableReason;
};

class GenerationRun {
public:
    GenerationRun(GenerationHost& host, RandomSource& rng) : m_host(host), m_rng(rng) {}

    // The stall budget (0: never give up, the user stops the run).
    void setStallLimit(std::int64_t attempts) { m_stallLimit = attempts; }
    // Advice named by the no-exercise message ("请放宽…"); by default the generic one.
    void setStallAdvice(std::string advice) { m_advice = std::move(advice); }
    void setWordProblemSource(WordProblemSource source) { m_words = std::move(source); }

    RunSummary run(const GeneratorRequest& request);

private:
    // What a generator's run came to: its summary, a notice for the output box instead of a
    // sheet, a message beyond the status label, and whether it ended without a sheet to copy.
    struct Outcome {
        RunSummary summary;
        std::string noticeRtf;
        std::string runMessage;
        bool withoutSheet = false;
    };
    Outcome runExpression(const ExpressionRequest& request, const RunControl& control);
    Outcome runSpecial(const SpecialTypeRequest& request, const RunControl& control);
    Outcome runWordProblems(const WordProblemRequest& request, const RunControl& control);
    // A kind of the kind catalog: drawn whole, then laid out in cells as wide as its widest item.
    Outcome runKind(const KindRequest& request, const RunControl& control, WorksheetFormatter& formatter);
    // The finishing step: the notice, the status, the flags and the caption, the auto-copy of a
    // sheet, and the messages.
    void finish(const Outcome& outcome);

    GenerationHost& m_host;
    RandomSource& m_rng;
    std::int64_t m_stallLimit = kStallAttempts;
    std::string m_advice;
    WordProblemSource m_words;
};

// The setting to widen when the settings admit no exercise at all.
std::string stallAdvice(const GenerationSettings& settings);

} // namespace pellumo::core
