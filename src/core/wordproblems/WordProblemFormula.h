#pragma once
// The formula of a word-problem template (field 算式): an arithmetic expression over the
// template's number placeholders, optionally followed by the unit of the answer, as a teacher
// writes "列式" and "答": "<SZ1>-<SZ2><DW1>", "(<SZ1>+<SZ2>)*2米", "<SZ1>*(1-20%)元". The
// expression may hold numbers, + - * / × ÷, parentheses, "%" after a number or a group, and
// <SZ1> … <SZ6>; whatever follows it is the unit, in which <DW1> … <DW6> stand for the units of
// the template's nouns.
//
// A formula is stored as the bank stores template texts (half-width, ASCII letters upper case),
// with "×" and "÷" written "*" and "/", the form the expression evaluator reads.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellumo::core {

struct BankRecord;

// The number placeholders of a template are <SZ1> … <SZ6> (and its units <DW1> … <DW6>).
inline constexpr int kPlaceholderIndexes = 6;

struct FormulaParts {
    std::string expression; // "<SZ1>-<SZ2>"
    std::string unit;       // "<DW1>", "元", or empty
};

// The expression and the unit after it, each without outer blanks.
FormulaParts splitFormula(std::string_view formula);

// The formula as the bank stores it.
std::string normalizeFormula(std::string_view typed);

// The working steps of a template (field 分步): formulas like 算式, each with an optional unit,
// separated by ";" ("；" typed full-width is the same). Empty steps are left out.
std::vector<std::string> splitSteps(std::string_view steps);
// The steps as the bank stores them: each normalised as a formula, joined by ";".
std::string normalizeSteps(std::string_view typed);

// Why the record's formula cannot be stored with its template, in the editor's words; empty when
// it can. An empty formula always can. The expression must be complete, and every placeholder
// in it must occur in the template text; a unit placeholder needs a noun category of its index.
// The steps (分步) are checked the same way, and need a formula.
std::optional<std::string> formulaProblem(const BankRecord& record);

// The expression with <SZi> replaced by numbers[i - 1] (written as the problem shows it) and
// "%" turned into a division by 100, ready for the evaluator. Empty when the expression uses a
// placeholder beyond numbers or is empty.
std::string evaluableFormula(std::string_view expression, const std::vector<double>& numbers);

// The same with the numbers in place but "%" kept: the form a teacher writes after "列式".
std::string formulaWithNumbers(std::string_view expression, const std::vector<double>& numbers);

} // namespace pellumo::core
