#pragma once
// A sheet of sections made in one go on the one generation path: for each section its heading
// line in the worksheet, then a GenerationRun of the section's own settings, all drawing from one
// random source, so the plan's seed makes the same sheet again. The items of each section follow
// each other in the state's items; the state's section spans say where each one starts.
//
// While a section runs, the values that generators read from the panel during a run (blank
// lines, number type, precision, operand kinds, spacing) come from the section's settings, not
// from the panel; "自动复制" copies once, after the last section. A stop ends the sheet with the
// sections made so far; a section that stalls keeps what it made and the next one runs.
//
// The caller empties the sheet and sets generationRunning first, as for a GenerationRun.

#include <string>

#include "core/generation/GenerationRun.h"
#include "core/generation/RunSummary.h"
#include "core/sheet/SheetPlan.h"

namespace pellumo::core {

class GenerationHost;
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
SheetPlanSummary runSheetPlan(GenerationHost& host, RandomSource& rng, const SheetPlan& plan,
                              const QuestionBank* bank, const std::string& bankUnavailable = {},
                              std::int64_t stallLimit = kStallAttempts);

// The refusal text of a plan that cannot run ("试卷里还没有题目…"), or empty.
std::string planProblem(const SheetPlan& plan);

} // namespace pellumo::core
