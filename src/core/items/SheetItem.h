#pragma once
// One exercise of a generated sheet, recorded beside the Worksheet text when the exercise is
// accepted: what it shows, its answer as a teacher writes it, and what an answer key needs to put
// the answer in place. Answer keys, the page composer, the training ground's judge and the JSON
// output read items; nobody parses the worksheet text back.

#include <string>
#include <vector>

namespace pellumo::core {

// The formula kind of word problems, which have no place in the formula-kind list.
inline constexpr int kWordProblemKind = -1;

// How a key shows the answer of an item.
enum class AnswerPlacement {
    AfterEquals,      // "6＋1=" becomes "6＋1=7" (kinds 0, 2 to 7, division with a remainder)
    HiddenNumber,     // the "x" or "(  )" of `text` stands for `answer` (kinds 1 and 8)
    ComparisonSign,   // the "○" of `text` takes `answer`, ">", "<" or "="  (kind 9)
    VerticalForm,     // drawn from `operands`, `operators`, the result and partial products (kind 10)
    VerticalDivision, // drawn from dividend `operands[0]`, divisor `operands[1]`; `answer` quotient
    WordProblem,      // `formula` and its value with `unit` ("列式" and "答")
    Blanks,           // each "(  )" of `text` takes the next part of `answer` (parts split by spaces)
};

// One step of a word problem's working ("分步列式"): a formula over the numbers drawn
// ("<SZ1>*<SZ2>") and the unit of its result ("元"; may be empty).
struct WorkingStep {
    std::string formula;
    std::string unit;

    bool operator==(const WorkingStep&) const = default;
};

// 凑十法/破十法's working as textbooks draw it: one number of the exercise branches into two parts
// written below it ("9＋4": the 4 branches into 1 and 3), and the working lines follow ("9＋1=10",
// "10＋3=13"). The sheet shows the parts and the numbers the pupil works out as blanks; the key
// fills them in.
struct SplitDiagram {
    int number = -1;                     // which number of the text branches, from 0; -1: none
    std::vector<std::string> parts;      // the two parts, left to right
    std::vector<std::string> lines;      // the working lines as the key shows them
    std::vector<std::string> blankLines; // the same lines as the sheet shows them ("9＋(  )=10")

    bool shown() const { return number >= 0 && parts.size() == 2; }
    bool operator==(const SplitDiagram&) const = default;
};

struct SheetItem {
    int formulaKind = 0; // FormulaKind position, or kWordProblemKind
    AnswerPlacement placement = AnswerPlacement::AfterEquals;
    // The exercise as shown: display signs, no padding, no row layout ("6＋1=", "x＋3=7",
    // "45○54", "17÷5="). For a vertical form, the chain on one line ("37＋48＋9=").
    std::string text;
    // The answer as a teacher writes it: "7", "4" (the hidden number), ">", "3……2".
    std::string answer;

    // Vertical forms: the numbers top to bottom as shown, and the operator before each number
    // after the first (operators.size() == operands.size() - 1). Vertical division: dividend and
    // divisor. Partial products of a multiplication by a number of two or more digits, from the
    // multiplier's last digit up.
    std::vector<std::string> operands;
    std::vector<std::string> operators;
    std::vector<std::string> partialProducts;

    // Word problems: the numbers drawn into the template (in placeholder order), the template's
    // formula over them when it has one, the unit of the answer, and the steps of its working
    // when the template gives them.
    std::vector<double> numbers;
    std::string formula;
    std::string unit;
    std::vector<WorkingStep> steps;

    // The working a key shows after the answer, step by step ("9＋1=10", "10＋4=14").
    std::vector<std::string> working;

    // 凑十法/破十法 drawn as a branching diagram below the exercise.
    SplitDiagram diagram;

    bool operator==(const SheetItem&) const = default;
};

using SheetItems = std::vector<SheetItem>;

} // namespace pellumo::core
