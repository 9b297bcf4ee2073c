#pragma once
// The numbers of a word-problem template: which placeholders its text uses, how each is drawn
// (its own rule from 数量, else the panel's operand range), and whether a draw tells a story a
// pupil can work: every number and every result of 算式 and 分步 above 0, every result within
// the panel's 得数 range, the answer within the template's rules (答=a..b, 答=整数), no remainder
// where 整除 asks for it, whole results when the numbers are whole, and the last step of 分步
// equal to 算式. A template that sets no range of its own and only adds and subtracts keeps its
// results within the operand range when no 得数 range is set ("0至20" means sums within 20).

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/wordproblems/FormulaTree.h"
#include "core/wordproblems/QuantityRules.h"

namespace pellumo::core {

class RandomSource;
struct BankRecord;

// What a sheet allows a template's numbers: the panel's operand range, places and 得数 range.
struct QuantityLimits {
    double operandMinimum = 1;
    double operandMaximum = 100;
    int decimalPlaces = 0;    // 0 whole numbers, n up to n places, -1 a random count
    double resultMinimum = 0; // the 得数 range; none when resultMaximum is 0 or less
    double resultMaximum = 0;
};

// Why a draw was refused; the first rule it breaks.
enum class DrawFailure {
    None,
    NumberNotPositive,   // a number is 0
    StepNotPositive,     // a result is 0 or below
    ResultOutsideRange,  // a result outside the 得数 range (or the operand range of a sum)
    DivisionNotExact,    // 整除: a division leaves a remainder
    StepNotWhole,        // whole numbers giving a result that is not whole
    AnswerTooManyPlaces, // more decimal places than the numbers can give
    AnswerOutsideRule,   // 答=a..b
    AnswerNotWhole,      // 答=整数
    StepsDisagree,       // the last step of 分步 is not 算式
    SubtractionTooLarge, // a template without formula of "减" takes away more than there is
};

// The refusal in the editor's words ("答不在规定的范围里").
std::string drawFailureText(DrawFailure failure);

class TemplateQuantities {
public:
    // The record's rules read; the message of the first one that cannot be read otherwise.
    static std::variant<TemplateQuantities, std::string> compile(const BankRecord& record);

    // One draw for every placeholder the text uses: numbers[i - 1] for <SZi>, 0 for an index the
    // text skips, up to the highest it uses.
    std::vector<double> drawNumbers(RandomSource& random, const QuantityLimits& limits) const;
    DrawFailure judge(const std::vector<double>& numbers, const QuantityLimits& limits) const;
    // Draws until a draw passes, at most `attempts` times. failures (when given) counts why the
    // refused draws were refused, by DrawFailure.
    std::optional<std::vector<double>> draw(RandomSource& random, const QuantityLimits& limits, int attempts,
                                            std::vector<int>* failures = nullptr) const;

    const QuantityRules& rules() const { return m_rules; }
    bool hasFormula() const { return m_formula.has_value(); }
    // Whether placeholder <SZi> occurs in the text.
    bool uses(int index) const { return (m_used >> index) & 1u; }

private:
    bool anyResultFails(const FormulaTree::Result& result, const QuantityLimits& limits, bool additiveCap,
                        bool wholeSteps, DrawFailure& failure) const;
    int placesOf(int index, const QuantityLimits& limits) const;

    QuantityRules m_rules;
    std::optional<FormulaTree> m_formula;
    std::vector<FormulaTree> m_steps;
    unsigned m_used = 0;
    int m_highest = 0;
    int m_operation = 0;
};

// Why a template cannot be saved for its rules: a rule that cannot be read, a rule for a number
// the text does not have, a rule of the answer without 算式, or ranges in which no draw passes
// ("这个模板在这些范围里出不了题：…"). Numbers without a rule are tried from 1 to 100.
std::optional<std::string> templateRulesProblem(const BankRecord& record);

} // namespace pellumo::core
