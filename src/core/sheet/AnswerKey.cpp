#include "core/sheet/AnswerKey.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/text/DisplayForm.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

constexpr std::string_view kBlank = "(  )";
constexpr std::string_view kCircle = "○";
constexpr std::string_view kNoFormula = "（未设算式）";

// The formula in the evaluator's ASCII operators, whichever signs the template was typed with.
std::string asciiOperators(std::string text) {
    text = replaceAll(toAsciiOperators(text), "（", "(");
    text = replaceAll(text, "）", ")");
    return replaceAll(text, " ", "");
}

std::string withAnswerReplacing(const std::string& text, std::string_view mark, const std::string& answer) {
    std::string out = text;
    const auto at = out.find(mark);
    if (at == std::string::npos)
        return out + answer;
    out.replace(at, mark.size(), answer);
    return out;
}

} // namespace

namespace {

// A formula over <SZ1> … with the item's numbers in place, in display signs.
std::string withNumbers(const std::string& expression, const std::vector<double>& numbers) {
    if (expression.empty())
        return {};
    std::string formula = asciiOperators(expression);
    // From the highest placeholder down, so that <SZ1> never eats the start of a <SZ10>.
    for (std::size_t i = numbers.size(); i-- > 0;)
        formula = replaceAll(formula, "<SZ" + std::to_string(i + 1) + ">", numberText(numbers[i]));
    return toDisplayForm(formula);
}

// The value of a filled formula as the evaluator writes it; empty when it has none (a number the
// template does not have, a division by zero).
std::string valueOf(const std::string& filled) {
    const std::string value = ExpressionEvaluator::evaluate(asciiOperators(filled));
    const bool hasValue = !value.empty() && value.find_first_not_of("-0123456789.") == std::string::npos;
    return hasValue ? value : std::string();
}

// A step as a pupil writes it: what an earlier step worked out appears as its result ("70－16",
// not "70－4×4"). A replacement that would change the step's value (the text of an earlier step
// that is no part of this one's working) is not made.
std::string withEarlierResults(std::string formula,
                               const std::vector<std::pair<std::string, std::string>>& earlier,
                               const std::vector<double>& numbers) {
    const std::string value = valueOf(withNumbers(formula, numbers));
    for (const auto& [expression, result] : earlier) {
        std::string shorter = replaceAll(formula, "(" + expression + ")", result);
        shorter = replaceAll(shorter, expression, result);
        if (shorter != formula && shorter != result && valueOf(withNumbers(shorter, numbers)) == value)
            formula = shorter;
    }
    return formula;
}

// "12×5=60（元）  100－60=40（元）": each step with its result, two spaces apart.
std::string workingSteps(const SheetItem& item) {
    std::string line;
    std::vector<std::pair<std::string, std::string>> earlier; // longest expression first
    for (const WorkingStep& step : item.steps) {
        const std::string expression = asciiOperators(step.formula);
        const std::string filled =
            withNumbers(withEarlierResults(expression, earlier, item.numbers), item.numbers);
        const std::string value = valueOf(filled);
        std::string shown = value.empty() ? filled : filled + "=" + value;
        if (!value.empty() && !step.unit.empty())
            shown += "（" + step.unit + "）";
        line += (line.empty() ? "" : "  ") + shown;
        if (!value.empty()) {
            earlier.emplace_back(expression, value);
            std::stable_sort(earlier.begin(), earlier.end(),
                             [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        }
    }
    return line.empty() ? line : "分步列式：" + line;
}

} // namespace

std::string filledFormula(const SheetItem& item) {
    return withNumbers(item.formula, item.numbers);
}

WordProblemKey wordProblemKey(const SheetItem& item) {
    const std::string formula = filledFormula(item);
    if (formula.empty())
        return {{}, "列式：" + std::string(kNoFormula), "答：" + item.answer};
    const std::string value = valueOf(formula);
    // Without a value the key shows the formula as it stands rather than a wrong number.
    if (value.empty())
        return {workingSteps(item), "列式：" + formula, "答：" + item.answer};
    return {workingSteps(item), "列式：" + formula + "=" + value, "答：" + value + item.unit};
}

namespace {

// Each blank of the text filled with the next part of the answer; parts left over go after it.
std::string withBlanksFilled(const SheetItem& item) {
    std::string out = item.text;
    std::size_t from = 0;
    std::size_t start = 0;
    const std::string& answer = item.answer;
    while (start <= answer.size()) {
        const std::size_t end = std::min(answer.find(' ', start), answer.size());
        const std::string part = answer.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        const auto at = out.find(kBlank, from);
        if (at == std::string::npos) {
            out += " " + part;
            continue;
        }
        const std::string filled = "(" + part + ")";
        out.replace(at, kBlank.size(), filled);
        from = at + filled.size();
    }
    return out;
}

std::string keyWithoutWorking(const SheetItem& item) {
    switch (item.placement) {
    case AnswerPlacement::AfterEquals:
    case AnswerPlacement::VerticalForm:
    case AnswerPlacement::VerticalDivision:
        return item.text + item.answer;
    case AnswerPlacement::HiddenNumber:
        if (item.text.find(kBlank) != std::string::npos)
            return withAnswerReplacing(item.text, kBlank, "(" + item.answer + ")");
        return item.text + "  x=" + item.answer;
    case AnswerPlacement::ComparisonSign:
        return withAnswerReplacing(item.text, kCircle, item.answer);
    case AnswerPlacement::WordProblem: {
        const WordProblemKey key = wordProblemKey(item);
        return (key.steps.empty() ? "" : key.steps + "  ") + key.formula + "  " + key.answer;
    }
    case AnswerPlacement::Blanks:
        return withBlanksFilled(item);
    }
    return item.text + item.answer;
}

} // namespace

std::string keyText(const SheetItem& item) {
    std::string key = keyWithoutWorking(item);
    if (item.working.empty())
        return key;
    std::string working;
    for (const std::string& step : item.working)
        working += (working.empty() ? "" : "，") + step;
    return key + "（" + working + "）";
}

} // namespace pellumo::core
