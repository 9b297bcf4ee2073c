/*
 * Decides whether a word-problem template can produce workable numbers. compile() reads the text's
 * placeholders, the quantity rules, the formula and the steps, stopping at the first problem.
 * drawNumbers() picks one value per used placeholder and judge() reports the first rule the draw
 * breaks, in a fixed order of checks. draw() repeats the two until a draw passes, and
 * templateRulesProblem() runs it with a fixed seed and fixed limits, naming the refusal seen most
 * often.
 */
#include "core/wordproblems/TemplateQuantities.h"

#include <algorithm>
#include <cmath>

#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/wordproblems/BankRecord.h"
#include "core/wordproblems/WordProblemFormula.h"
#include "core/wordproblems/WordProblemGenerator.h"

namespace pellumo::core {

namespace {

constexpr int kIndexes = QuantityRules::kIndexes;
constexpr int kOperationSubtract = 1;    // "减"
constexpr int kOperationAddSubtract = 2; // "加减"
// Draws tried when a template is saved, and the range of its numbers without a rule meanwhile.
constexpr int kSaveAttempts = 20000;
// Operands 1 to 100, whole numbers, no 得数 range; with the fixed seed the same template gets the
// same verdict on every save.
constexpr QuantityLimits kSaveLimits{1, 100, 0, 0, 0};
constexpr std::uint64_t kSaveSeed = 28;

bool isWhole(double value) {
    return nearlyEqual(value, std::round(value));
}

// The decimal places the panel gives a number without a rule; a random count may give 6.
int panelPlaces(const QuantityLimits& limits) {
    // A random count (-1) is taken as up to 6 places when judge sizes the answer's decimals.
    return limits.decimalPlaces < 0 ? 6 : limits.decimalPlaces;
}

} // namespace

std::string drawFailureText(DrawFailure failure) {
    switch (failure) {
    case DrawFailure::None:
        return {};
    case DrawFailure::NumberNotPositive:
        return "题中的数不能是0";
    case DrawFailure::StepNotPositive:
        return "算式或分步的某一步得数不大于0";
    case DrawFailure::ResultOutsideRange:
        return "得数超出了范围";
    case DrawFailure::DivisionNotExact:
        return "除法除不尽（整除）";
    case DrawFailure::StepNotWhole:
        return "用整数出题时某一步的得数不是整数";
    case DrawFailure::AnswerTooManyPlaces:
        return "答的小数位太多";
    case DrawFailure::AnswerOutsideRule:
        return "答不在规定的范围里";
    case DrawFailure::AnswerNotWhole:
        return "答不是整数";
    case DrawFailure::StepsDisagree:
        return "分步的最后一步和算式的得数不相等";
    case DrawFailure::SubtractionTooLarge:
        return "减去的数比原有的多";
    }
    return {};
}

std::variant<TemplateQuantities, std::string> TemplateQuantities::compile(const BankRecord& record) {
    TemplateQuantities compiled;
    compiled.m_operation = record.operation;
    for (int i = 1; i <= kIndexes; ++i) {
        // Bit i of m_used marks <SZi> (bit 0 is never set) and m_highest is the largest index
        // found, ignoring case; a text with <SZ1> and <SZ3> gives m_used 0b1010 and m_highest 3.
        if (containsIgnoringCase(record.text, "<SZ" + std::to_string(i) + ">")) {
            compiled.m_used |= 1u << i;
            compiled.m_highest = i;
        }
    }
    auto parsed = parseQuantityRules(record.quantities);
    if (parsed.error)
        return *parsed.error;
    compiled.m_rules = parsed.rules;
    for (int i = 1; i <= kIndexes; ++i) {
        // Each rule must belong to a placeholder of the text; this runs after parsing, so a rule
        // that cannot be read is reported first.
        if (compiled.m_rules.numbers[static_cast<std::size_t>(i)] && !compiled.uses(i))
            return "数量中的SZ" + std::to_string(i) + "在题目中没有<SZ" + std::to_string(i) + ">";
    }
    const std::string expression = splitFormula(normalizeFormula(record.formula)).expression;
    if (!expression.empty()) {
        compiled.m_formula = FormulaTree::parse(expression);
        if (!compiled.m_formula)
            return "算式“" + expression + "”不完整或有误";
    } else if (compiled.m_rules.needsFormula()) {
        return std::string("数量中的“答”和“整除”要有算式才能检查，请先写算式");
    }
    // Each step is parsed the way the formula is, and the first that fails is quoted as written.
    for (const auto& step : splitSteps(record.steps)) {
        const std::string stepExpression = splitFormula(normalizeFormula(step)).expression;
        auto tree = FormulaTree::parse(stepExpression);
        if (!tree)
            return "分步“" + step + "”不完整或有误";
        compiled.m_steps.push_back(std::move(*tree));
    }
    if (!compiled.m_steps.empty() && !compiled.m_formula)
        return std::string("写了分步，还要写算式（分步的最后一步等于算式）");
    return compiled;
}

int TemplateQuantities::placesOf(int index, const QuantityLimits& limits) const {
    const auto& rule = m_rules.numbers[static_cast<std::size_t>(index)];
    return rule ? rule->places : panelPlaces(limits);
}

std::vector<double> TemplateQuantities::drawNumbers(RandomSource& random,
                                                    const QuantityLimits& limits) const {
    // Indexes the text skips keep 0 in their slot; judge skips them too, as it also tests uses().
    std::vector<double> numbers(static_cast<std::size_t>(m_highest), 0.0);
    // The operand range is cut to whole numbers for digitwiseRandom: a maximum of 99.5 is passed
    // as 99.
    const auto minimum = static_cast<std::int64_t>(limits.operandMinimum);
    const auto maximum = static_cast<std::int64_t>(limits.operandMaximum);
    for (int i = 1; i <= m_highest; ++i) {
        if (!uses(i))
            continue;
        double value = 0;
        if (const auto& rule = m_rules.numbers[static_cast<std::size_t>(i)]) {
            // A number with its own rule takes one of the rule's values, picked by an index from 0
            // to count() − 1.
            value = rule->value(randomBetween(random, 0, rule->count() - 1));
        } else {
            value = digitwiseRandom(random, minimum, maximum, limits.decimalPlaces, true);
            // With a random count of places the drawn number keeps its places; rounding to -1
            // places would make every number a multiple of ten.
            if (limits.decimalPlaces >= 0)
                value = roundHalfUp(value, limits.decimalPlaces);
        }
        numbers[static_cast<std::size_t>(i - 1)] = value;
    }
    return numbers;
}

bool TemplateQuantities::anyResultFails(const FormulaTree::Result& result, const QuantityLimits& limits,
                                        bool additiveCap, bool wholeSteps, DrawFailure& failure) const {
    const bool resultRange = limits.resultMaximum > 0;
    // Each value in result.steps must be finite, above 0, inside the 得数 range when one is set,
    // and, under the additive cap, not above the operand maximum.
    for (const double step : result.steps) {
        if (!std::isfinite(step) || !isPositive(step)) {
            failure = DrawFailure::StepNotPositive;
            return true;
        }
        if ((resultRange && (lessThan(step, limits.resultMinimum) || lessThan(limits.resultMaximum, step))) ||
            (additiveCap && lessThan(limits.operandMaximum, step))) {
            failure = DrawFailure::ResultOutsideRange;
            return true;
        }
    }
    // With whole steps every quotient must be whole as well, and quotients are tested first, so a
    // fractional quotient reports DivisionNotExact rather than StepNotWhole.
    if (m_rules.exactDivision || wholeSteps) {
        for (const double quotient : result.quotients) {
            if (!isWhole(quotient)) {
                failure = DrawFailure::DivisionNotExact;
                return true;
            }
        }
    }
    if (wholeSteps) {
        for (const double step : result.steps) {
            if (!isWhole(step)) {
                failure = DrawFailure::StepNotWhole;
                return true;
            }
        }
    }
    return false;
}

DrawFailure TemplateQuantities::judge(const std::vector<double>& numbers,
                                      const QuantityLimits& limits) const {
    if (!m_formula) {
        // Without a formula only a subtraction story can be judged: the first number covers what
        // is taken away ("减": all the others, "加减": the second).
        if (m_highest == 0 || !uses(1))
            return DrawFailure::None;
        // For 减, numbers 10, 3 and 4 take away 7 and pass, while 5, 3 and 4 give
        // SubtractionTooLarge; any other operation takes nothing away.
        double taken = 0;
        if (m_operation == kOperationSubtract) {
            for (std::size_t i = 1; i < numbers.size(); ++i)
                taken += numbers[i];
        } else if (m_operation == kOperationAddSubtract && numbers.size() > 1) {
            taken = numbers[1];
        }
        return lessThan(numbers[0], taken) ? DrawFailure::SubtractionTooLarge : DrawFailure::None;
    }
    // numberPlaces is the most places any used number can have, from its own rule or the panel;
    // ownRanges records whether any used number has a rule of its own.
    int numberPlaces = 0;
    bool ownRanges = false;
    for (int i = 1; i <= m_highest; ++i) {
        if (!uses(i))
            continue;
        if (!isPositive(numbers[static_cast<std::size_t>(i - 1)]))
            return DrawFailure::NumberNotPositive;
        numberPlaces = std::max(numberPlaces, placesOf(i, limits));
        ownRanges = ownRanges || m_rules.numbers[static_cast<std::size_t>(i)].has_value();
    }
    // Results must be whole only when nothing can bring decimals: whole numbers, whole constants,
    // no percent and no written shares.
    const bool wholeSteps = numberPlaces == 0 && m_formula->constantPlaces() == 0 &&
                            !m_formula->hasPercent() && !m_formula->hasWrittenShares();
    // The cap applies only when neither the panel's 得数 range nor any range of the template is set
    // and the formula only adds and subtracts; with operands 0 to 20, 15 + 8 = 23 is refused.
    const bool additiveCap =
        limits.resultMaximum <= 0 && !ownRanges && !m_rules.answerRange && m_formula->onlyAddsAndSubtracts();
    const FormulaTree::Result result = m_formula->evaluate(numbers);
    DrawFailure failure = DrawFailure::None;
    // A final value that is not finite or not above 0 is refused before the values in result.steps
    // are examined.
    if (!std::isfinite(result.value) || !isPositive(result.value))
        return DrawFailure::StepNotPositive;
    if (anyResultFails(result, limits, additiveCap, wholeSteps, failure))
        return failure;
    const double answer = result.value;
    if (limits.resultMaximum > 0 &&
        (lessThan(answer, limits.resultMinimum) || lessThan(limits.resultMaximum, answer)))
        return DrawFailure::ResultOutsideRange;
    // Products of two numbers of n places have 2n; the formula's own decimals add theirs, and a
    // formula with shares (a unit changed, a fraction of the whole) may add two more.
    const int places =
        2 * numberPlaces + m_formula->constantPlaces() + (m_formula->hasWrittenShares() ? 2 : 0);
    // With numbers of up to 1 place, constants of 1 place and no shares, places is 2 × 1 + 1 = 3;
    // an answer of 1.2345 rounds to 1.235, differs, and gives AnswerTooManyPlaces.
    if (!nearlyEqual(answer, roundHalfUp(answer, places)))
        return DrawFailure::AnswerTooManyPlaces;
    if (m_rules.answerRange &&
        (lessThan(answer, m_rules.answerRange->low) || lessThan(m_rules.answerRange->high, answer)))
        return DrawFailure::AnswerOutsideRule;
    if (m_rules.wholeAnswer && !isWhole(answer))
        return DrawFailure::AnswerNotWhole;
    // Each step of 分步 passes the same checks as the formula's results, with the same wholeSteps
    // but without the additive cap.
    for (const auto& step : m_steps) {
        const FormulaTree::Result stepResult = step.evaluate(numbers);
        if (!std::isfinite(stepResult.value) || !isPositive(stepResult.value))
            return DrawFailure::StepNotPositive;
        if (anyResultFails(stepResult, limits, false, wholeSteps, failure))
            return failure;
    }
    if (!m_steps.empty() && !nearlyEqual(m_steps.back().evaluate(numbers).value, answer))
        return DrawFailure::StepsDisagree;
    return DrawFailure::None;
}

std::optional<std::vector<double>> TemplateQuantities::draw(RandomSource& random,
                                                            const QuantityLimits& limits, int attempts,
                                                            std::vector<int>* failures) const {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        auto numbers = drawNumbers(random, limits);
        const DrawFailure failure = judge(numbers, limits);
        if (failure == DrawFailure::None)
            return numbers;
        if (failures) {
            // failures is indexed by the DrawFailure value and grown only as far as the largest
            // value seen, so kinds never seen stay 0 or are absent at the end.
            const auto at = static_cast<std::size_t>(failure);
            if (failures->size() <= at)
                failures->resize(at + 1, 0);
            ++(*failures)[at];
        }
    }
    return std::nullopt;
}

std::optional<std::string> templateRulesProblem(const BankRecord& record) {
    auto compiled = TemplateQuantities::compile(record);
    if (const auto* message = std::get_if<std::string>(&compiled))
        return *message;
    const auto& quantities = std::get<TemplateQuantities>(compiled);
    RandomSource random(kSaveSeed);
    std::vector<int> failures;
    // draw returns on the first passing draw, so reaching the lines below means every one of the
    // 20000 draws was refused and failures is not empty.
    if (quantities.draw(random, kSaveLimits, kSaveAttempts, &failures))
        return std::nullopt;
    // The rule that refused the most draws is the one to change.
    const auto most = std::max_element(failures.begin(), failures.end());
    // On a tie max_element keeps the first, so the lower DrawFailure value is named.
    const auto failure = static_cast<DrawFailure>(most - failures.begin());
    return "这个模板在这些范围里出不了题：" + drawFailureText(failure) + "（试了" +
           std::to_string(kSaveAttempts) + "组数，没有一组合适；没定范围的数按1到100试）";
}

} // namespace pellumo::core
