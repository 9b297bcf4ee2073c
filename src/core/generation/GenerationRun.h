#pragma once
// One generator request run on a headless client (the command line, the tests, the benchmarks):
// the request with its stall budget, advice and word-problem source made into a SheetRequest and
// run through runSheet by the host, which keeps the sheet in its state.
//
//     GenerationRun run(host, rng);
//     run.setWordProblemSource({&bank, &selectors});
//     const RunSummary summary = run.run(requestForSettings(settings));
//
// The caller empties the sheet (ProgramState::clearSheet) first to start afresh; a preset
// appends to the sheet that is there.

#include <cstdint>
#include <string>

#include "core/generation/GeneratorRequest.h"
#include "core/generation/RunSheet.h"
#include "core/generation/RunSummary.h"

namespace pellumo::core {

class HeadlessHost;
class RandomSource;

class GenerationRun {
public:
    GenerationRun(HeadlessHost& host, RandomSource& rng) : m_host(host), m_rng(rng) {}

    // The stall budget (0: never give up, the user stops the run).
    void setStallLimit(std::int64_t attempts) { m_stallLimit = attempts; }
    // Advice named by the no-exercise message ("请放宽…"); by default the generic one.
    void setStallAdvice(std::string advice) { m_advice = std::move(advice); }
    void setWordProblemSource(WordProblemSource source) { m_words = std::move(source); }

    RunSummary run(const GeneratorRequest& request);

private:
    HeadlessHost& m_host;
    RandomSource& m_rng;
    std::int64_t m_stallLimit = kStallAttempts;
    std::string m_advice;
    WordProblemSource m_words;
};

} // namespace pellumo::core
