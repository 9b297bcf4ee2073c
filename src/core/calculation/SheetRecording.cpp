#include "core/calculation/SheetRecording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/settings/SettingsTables.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

constexpr std::string_view kBlank = "○";
// Whole numbers up to this size are exact in a double, so they are written digit by digit.
constexpr double kExactWhole = 9007199254740992.0;

} // namespace

std::string answerText(double value) {
    if (nearlyEqual(value, 0))
        return "0";
    char buffer[400];
    const double whole = std::round(value);
    // Whole values, and values too large to hold a fraction, digit by digit: a teacher writes
    // 36296679384580000, never 3.6e+016.
    if (std::isfinite(value) && (nearlyEqual(value, whole) || std::fabs(value) >= kExactWhole)) {
        std::snprintf(buffer, sizeof buffer, "%.0f", whole);
        return buffer;
    }
    // The fewest significant digits that give the value within the tolerance of every comparison
    // (0.1 + 0.2 is "0.3"; a long quotient keeps as many digits as that takes).
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::fabs(std::strtod(buffer, nullptr) - value) <= kTolerance)
            break;
    }
    const std::string text = buffer;
    return text.find('e') == std::string::npos ? text : numberText(value);
}

namespace {

// An exercise answered by one number, written where `placement` says.
SheetItem numberAnsweredItem(int formulaKind, AnswerPlacement placement, std::string_view display,
                             double answer) {
    SheetItem item;
    item.formulaKind = formulaKind;
    item.placement = placement;
    item.text = std::string(display);
    item.answer = answerText(answer);
    return item;
}

} // namespace

SheetItem calculationItem(int formulaKind, std::string_view display, double value) {
    return numberAnsweredItem(formulaKind, AnswerPlacement::AfterEquals, display, value);
}

SheetItem hiddenNumberItem(int formulaKind, std::string_view display, double hiddenValue) {
    return numberAnsweredItem(formulaKind, AnswerPlacement::HiddenNumber, display, hiddenValue);
}

SheetItem specialCalculationItem(int formulaKind, std::string_view candidate, std::string_view display) {
    return calculationItem(formulaKind, display, ExpressionEvaluator::value(candidate));
}

std::string comparisonSign(double left, double right) {
    if (lessThan(left, right))
        return "<";
    if (lessThan(right, left))
        return ">";
    return "=";
}

SheetItem comparisonItem(std::string_view candidate, std::string_view display) {
    SheetItem item;
    item.formulaKind = FormulaKind::Comparison;
    item.placement = AnswerPlacement::ComparisonSign;
    item.text = std::string(display);
    const auto blank = candidate.find(kBlank);
    const std::string_view left = candidate.substr(0, blank);
    const std::string_view right =
        blank == std::string_view::npos ? std::string_view() : candidate.substr(blank + kBlank.size());
    item.answer = comparisonSign(ExpressionEvaluator::value(left), ExpressionEvaluator::value(right));
    return item;
}

SheetItem verticalColumnItem(const std::vector<double>& numbers, const std::string& op, double value) {
    SheetItem item;
    item.formulaKind = FormulaKind::VerticalForm;
    item.placement = AnswerPlacement::VerticalForm;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        item.operands.push_back(numberText(numbers[i]));
        if (i > 0) {
            item.operators.push_back(op);
            item.text += op;
        }
        item.text += item.operands.back();
    }
    item.text += "=";
    item.answer = answerText(value);

    // Partial products of a multiplication by a number of two or more digits: written, as in the
    // vertical form, without the decimal points, one row per digit of the last number.
    if (op == "×" && numbers.size() >= 2) {
        const std::string multiplier = replaceAll(item.operands.back(), ".", "");
        if (multiplier.size() >= 2) {
            // The numbers as shown, which is what the pupil multiplies.
            std::string aboveText = item.operands.front();
            if (numbers.size() > 2) {
                double above = 1;
                for (std::size_t i = 0; i + 1 < item.operands.size(); ++i)
                    above *= std::strtod(item.operands[i].c_str(), nullptr);
                aboveText = answerText(above);
            }
            const std::string aboveDigits = replaceAll(aboveText, ".", "");
            const double multiplicand = std::strtod(aboveDigits.c_str(), nullptr);
            if (std::fabs(multiplicand) * 9 < kExactWhole && aboveDigits.find('e') == std::string::npos) {
                for (auto digit = multiplier.rbegin(); digit != multiplier.rend(); ++digit)
                    item.partialProducts.push_back(answerText(multiplicand * (*digit - '0')));
            }
        }
    }
    return item;
}

} // namespace pellumo::core
