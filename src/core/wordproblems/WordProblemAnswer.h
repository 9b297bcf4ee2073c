#pragma once
// The answer of a word problem as an answer key shows it: "列式" is the template's formula with
// the problem's numbers in place, "答" the formula's value with the unit. A template without a
// formula has the answer "（未设算式）".

#include <string>
#include <string_view>
#include <vector>

#include "core/items/SheetItem.h"
#include "core/wordproblems/FilledWordProblem.h"

namespace pellumo::core {

inline constexpr const char* kNoFormulaAnswer = "（未设算式）";
inline constexpr const char* kBadFormulaAnswer = "（算式有误）";

struct WordProblemAnswer {
    bool computed = false;    // the formula gave a number
    std::string expression;   // "15-7": the numbers in place, ASCII operators; empty without a formula
    std::string shownFormula; // "15－7": with the worksheet's display signs, for "列式"
    std::string value;        // "8", as the expression evaluator writes it
    std::string text;         // "8个", for "答"; kNoFormulaAnswer or kBadFormulaAnswer otherwise
};

// formula: the template's expression over <SZ1> … <SZ6> (a stored formula with its unit after
// it is read the same way, the unit part ignored); numbers: the value of <SZi> at i − 1; unit: the
// answer's unit as shown.
WordProblemAnswer wordProblemAnswer(std::string_view formula, const std::vector<double>& numbers,
                                    std::string_view unit);
// The answer of a recorded word-problem item (its formula, numbers and unit).
WordProblemAnswer wordProblemAnswer(const SheetItem& item);

// The item that records a problem made from a template: its text as shown, its answer text, and
// the formula, numbers and unit the answer comes from.
SheetItem wordProblemItem(const FilledWordProblem& problem);

} // namespace pellumo::core
