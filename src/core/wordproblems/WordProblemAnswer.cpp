/*
 * Computes a word problem's answer from its formula, numbers and unit, and builds the sheet item
 * that records a filled template. Only the formula's expression part is used: the numbers are
 * written into it once for display and once for the evaluator. The evaluator's text becomes the
 * answer only when it reads as a finite number.
 */
#include "core/wordproblems/WordProblemAnswer.h"

#include <cmath>

#include "core/engine/ExpressionEvaluator.h"
#include "core/items/SheetItem.h"
#include "core/text/DisplayForm.h"
#include "core/wordproblems/BankRecord.h"
#include "core/wordproblems/FilledWordProblem.h"
#include "core/wordproblems/WordProblemFormula.h"

namespace pellumo::core {

WordProblemAnswer wordProblemAnswer(std::string_view formula, const std::vector<double>& numbers,
                                    std::string_view unit) {
    WordProblemAnswer answer;
    const std::string expression = splitFormula(formula).expression;
    // The blank test uses the whole formula, so a formula that holds only a unit still passes this
    // test.
    if (trimBlanks(formula).empty()) {
        answer.text = kNoFormulaAnswer;
        return answer;
    }
    answer.expression = formulaWithNumbers(expression, numbers);
    answer.shownFormula = toDisplayForm(answer.expression);
    const std::string value = ExpressionEvaluator::evaluate(evaluableFormula(expression, numbers));
    // The evaluator writes a failed computation (division by zero) as a text that is no number.
    const double number = ExpressionEvaluator::leadingNumber(value);
    // Any character other than digits and number signs also counts as failure. For example, "15-7"
    // with unit "个" passes as "8" and gives the text "8个".
    if (value.empty() || !std::isfinite(number) ||
        value.find_first_not_of("0123456789.-e+") != std::string::npos) {
        answer.text = kBadFormulaAnswer;
        return answer;
    }
    answer.computed = true;
    answer.value = value;
    answer.text = value + std::string(unit);
    return answer;
}

WordProblemAnswer wordProblemAnswer(const SheetItem& item) {
    return wordProblemAnswer(item.formula, item.numbers, item.unit);
}

SheetItem wordProblemItem(const FilledWordProblem& problem) {
    SheetItem item;
    item.formulaKind = kWordProblemKind;
    item.placement = AnswerPlacement::WordProblem;
    item.text = problem.text;
    item.numbers = problem.numbers;
    item.formula = problem.formula;
    item.unit = problem.unit;
    item.steps = problem.steps;
    // The answer text is worked out here from the same formula, numbers and unit the item keeps.
    item.answer = wordProblemAnswer(problem.formula, problem.numbers, problem.unit).text;
    return item;
}

} // namespace pellumo::core
