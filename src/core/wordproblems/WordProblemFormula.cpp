/*
 * Splits a template formula into its expression and unit, and normalises formulas and step lists
 * for storage. It checks a record's formula and steps before they are saved, and turns an
 * expression into evaluator input by writing the drawn numbers in place of the <SZi> placeholders
 * and expanding "%". Placeholders are matched by their exact upper-case letters, so text is
 * normalised first or is already stored. The check evaluates with every placeholder as 1, by the
 * same evaluableFormula route the answer takes with real numbers.
 */
#include "core/wordproblems/WordProblemFormula.h"

#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/text/AsciiDigit.h"
#include "core/text/DisplayForm.h"
#include "core/text/Gbk.h"
#include "core/wordproblems/BankRecord.h"
#include "core/wordproblems/BankText.h"

namespace pellumo::core {

namespace {

// The characters an expression may hold besides placeholders; any other byte, such as a letter or
// a Chinese character, starts the unit.
bool isExpressionChar(char c) {
    return isDigit(c) || c == '.' || c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')' ||
           c == '%' || c == ' ';
}

// The index of the placeholder "<KINDi>" (i from 1 to 9) starting at `at`, or 0.
int placeholderAt(std::string_view text, std::size_t at, std::string_view kind) {
    // Needs at <= text.size(). Only one digit is read, so "<SZ12>" is no placeholder, and "<SZ0>"
    // yields 0 and stays plain text.
    const std::size_t length = kind.size() + 3;
    if (text.size() - at < length || text[at] != '<' || text.substr(at + 1, kind.size()) != kind ||
        !isDigit(text[at + 1 + kind.size()]) || text[at + length - 1] != '>')
        return 0;
    return text[at + 1 + kind.size()] - '0';
}

// The expression with every <SZi> written as its number; empty when a placeholder has no number.
std::optional<std::string> substituteNumbers(std::string_view expression,
                                             const std::vector<double>& numbers) {
    std::string out;
    for (std::size_t at = 0; at < expression.size();) {
        if (const int index = placeholderAt(expression, at, "SZ")) {
            // Indexes up to 9 get here; with three numbers, "<SZ4>" makes the whole result empty.
            if (index > static_cast<int>(numbers.size()))
                return std::nullopt;
            const double value = numbers[static_cast<std::size_t>(index - 1)];
            const std::string text = numberText(value);
            // A negative number is bracketed so it stays one operand: "10-<SZ1>" with −3 becomes
            // "10-(-3)".
            out += value < 0 ? "(" + text + ")" : text;
            at += 5;
        } else {
            out += expression[at++];
        }
    }
    return out;
}

// Every "%" made a division by 100 of the number or parenthesised group before it, so that
// "200/25%" keeps its meaning: "200/(25/100)".
std::string expandPercent(std::string_view expression) {
    std::string out;
    for (const char c : expression) {
        if (c != '%') {
            out += c;
            continue;
        }
        // start walks back over blanks, then over the number or group before the "%"; end marks
        // where that operand stops, so blanks before the "%" end up after the inserted "/100)".
        std::size_t start = out.size();
        while (start > 0 && out[start - 1] == ' ')
            --start;
        const std::size_t end = start;
        // A ')' is matched to its '(' by counting depth, so "(1-20)%" wraps the whole group as
        // "((1-20)/100)".
        if (start > 0 && out[start - 1] == ')') {
            int depth = 0;
            while (start > 0) {
                const char d = out[--start];
                if (d == ')')
                    ++depth;
                else if (d == '(' && --depth == 0)
                    break;
            }
        } else {
            while (start > 0 && (isDigit(out[start - 1]) || out[start - 1] == '.'))
                --start;
        }
        if (start == end) {
            out += c; // nothing to take a percentage of: the evaluator refuses it
            continue;
        }
        out = out.substr(0, start) + "(" + out.substr(start, end - start) + "/100)" + out.substr(end);
    }
    return out;
}

} // namespace

FormulaParts splitFormula(std::string_view formula) {
    // The expression is the longest prefix of expression characters and <SZi> placeholders, so
    // "<SZ1>-<SZ2><DW1>" splits before "<DW1>".
    std::size_t at = 0;
    while (at < formula.size()) {
        if (placeholderAt(formula, at, "SZ"))
            at += 5;
        else if (isExpressionChar(formula[at]))
            ++at;
        else
            break;
    }
    FormulaParts parts{trimBlanks(formula.substr(0, at)), trimBlanks(formula.substr(at))};
    // "…*2(个)": the bracket around the unit belongs to the unit.
    if (parts.expression.ends_with('(') && parts.unit.ends_with(')')) {
        parts.expression =
            trimBlanks(std::string_view(parts.expression).substr(0, parts.expression.size() - 1));
        parts.unit = trimBlanks(std::string_view(parts.unit).substr(0, parts.unit.size() - 1));
    }
    return parts;
}

std::string normalizeFormula(std::string_view typed) {
    return toAsciiOperators(normalizeTemplateText(trimBlanks(typed)));
}

std::vector<std::string> splitSteps(std::string_view steps) {
    // The text is normalised before splitting, so separators typed full-width are matched. An
    // empty or blank-only text yields no steps, and "A;;B;" gives "A" and "B".
    const std::string text = normalizeTemplateText(steps);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find(';', start);
        std::string step = trimBlanks(
            std::string_view(text).substr(start, end == std::string::npos ? text.npos : end - start));
        if (!step.empty())
            parts.push_back(std::move(step));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parts;
}

std::string normalizeSteps(std::string_view typed) {
    std::string stored;
    for (const auto& step : splitSteps(typed))
        stored += (stored.empty() ? "" : ";") + normalizeFormula(step);
    return stored;
}

namespace {

// What is wrong with one formula of a template (its 算式 or one of its steps); `name` says which
// in a message.
std::optional<std::string> oneFormulaProblem(const BankRecord& record, std::string_view formula,
                                             const std::string& name) {
    const FormulaParts parts = splitFormula(formula);
    // An empty expression means the formula begins with a byte no expression may start with, such
    // as a unit word.
    if (parts.expression.empty())
        return name + "要以数、括号或<SZ1>…<SZ6>开头，单位写在" + name + "后面";
    const std::string text = normalizeTemplateText(record.text);
    for (std::size_t at = 0; at < parts.expression.size(); ++at) {
        const int index = placeholderAt(parts.expression, at, "SZ");
        if (index == 0)
            continue;
        const std::string placeholderName = "<SZ" + std::to_string(index) + ">";
        // The template text was normalised above so its placeholders compare in the formula's
        // form. Indexes 7 to 9 parse but are refused here, as is any placeholder the text lacks.
        if (index > kPlaceholderIndexes || text.find(placeholderName) == std::string::npos)
            return name + "中的" + placeholderName + "在题目中没有";
    }
    // Every placeholder taken as 1: the expression must at least be complete.
    if (ExpressionEvaluator::evaluate(evaluableFormula(parts.expression, std::vector<double>(9, 1.0)))
            .empty())
        return name + "“" + parts.expression + "”不完整或有误";
    // Each '<' in the unit must open a <DW1> … <DW6> whose index has a non-blank entry at that
    // same position in the record's categories.
    for (std::size_t at = parts.unit.find('<'); at != std::string::npos; at = parts.unit.find('<', at + 1)) {
        const int index = placeholderAt(parts.unit, at, "DW");
        if (index < 1 || index > kPlaceholderIndexes)
            return name + "后的单位中只能用<DW1>…<DW6>";
        if (trimBlanks(record.categories[static_cast<std::size_t>(index)]).empty())
            return "单位<DW" + std::to_string(index) + ">没有对应的名词类属";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> formulaProblem(const BankRecord& record) {
    // Steps without a formula are refused. Otherwise the formula is checked first and then each
    // step in order, and only the first problem found is returned.
    const auto steps = splitSteps(record.steps);
    if (trimBlanks(record.formula).empty()) {
        if (!steps.empty())
            return std::string("写了分步，还要写算式（分步的最后一步等于算式）");
        return std::nullopt;
    }
    if (auto problem = oneFormulaProblem(record, record.formula, "算式"))
        return problem;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (auto problem = oneFormulaProblem(record, steps[i], "分步第" + std::to_string(i + 1) + "步"))
            return problem;
    }
    return std::nullopt;
}

std::string evaluableFormula(std::string_view expression, const std::vector<double>& numbers) {
    const auto substituted = substituteNumbers(expression, numbers);
    // An expression of only blanks also gives an empty result, like a missing number.
    if (!substituted || trimBlanks(*substituted).empty())
        return {};
    return expandPercent(*substituted);
}

std::string formulaWithNumbers(std::string_view expression, const std::vector<double>& numbers) {
    return substituteNumbers(expression, numbers).value_or(std::string());
}

} // namespace pellumo::core
