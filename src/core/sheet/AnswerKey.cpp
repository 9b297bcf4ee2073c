#include "core/sheet/AnswerKey.h"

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

std::string filledFormula(const SheetItem& item) {
    if (item.formula.empty())
        return {};
    std::string formula = asciiOperators(item.formula);
    // From the highest placeholder down, so that <SZ1> never eats the start of a <SZ10>.
    for (std::size_t i = item.numbers.size(); i-- > 0;)
        formula = replaceAll(formula, "<SZ" + std::to_string(i + 1) + ">", numberText(item.numbers[i]));
    return toDisplayForm(formula);
}

WordProblemKey wordProblemKey(const SheetItem& item) {
    const std::string formula = filledFormula(item);
    if (formula.empty())
        return {"列式：" + std::string(kNoFormula), "答：" + item.answer};
    const std::string value = ExpressionEvaluator::evaluate(asciiOperators(formula));
    // A formula that names a number the template does not have, or divides by zero, has no value;
    // the key shows the formula as it stands rather than a wrong number.
    const bool hasValue = !value.empty() && value.find_first_not_of("-0123456789.") == std::string::npos;
    if (!hasValue)
        return {"列式：" + formula, "答：" + item.answer};
    return {"列式：" + formula + "=" + value, "答：" + value + item.unit};
}

std::string keyText(const SheetItem& item) {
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
        return key.formula + "  " + key.answer;
    }
    }
    return item.text + item.answer;
}

} // namespace pellumo::core
