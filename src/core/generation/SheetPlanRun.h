#pragma once
// A sheet of sections made in one go on a headless client: runSheet of the plan (each section's
// heading line, then the section's own settings, all drawing from one random source, so the plan's
// seed makes the same sheet again). The items of each section follow each other in the state's
// items; the state's section spans say where each one starts. A stop ends the sheet with the
// sections made so far; a section that stalls keeps what it made and the next one runs.
//
// The caller empties the sheet first.

#include <string>

#include "core/generation/RunSheet.h"
#include "core/generation/RunSummary.h"
#include "core/sheet/SheetPlan.h"

namespace pellumo::core {

class HeadlessHost;
class QuestionBank;
class RandomSource;

struct SheetPlanSummary {
    RunEnd end = RunEnd::Completed; // Stopped when stopped, else Stalled when a section stalled
    int made = 0;
    int asked = 0;
    int sectionsMade = 0; // sections that ran (a stop leaves the rest out)
    std::string message;  // the status text: "试卷已生成：4部分，共59题", or why it is short
};

// `bank` serves the word-problem sections (each gets the problem lists of its own grade,
// semester and problem type); null: those sections say why with `bankUnavailable`.
SheetPlanSummary runSheetPlan(HeadlessHost& host, RandomSource& rng, const SheetPlan& plan,
                              const QuestionBank* bank, const std::string& bankUnavailable = {},
                              std::int64_t stallLimit = kStallAttempts);

} // namespace pellumo::core
