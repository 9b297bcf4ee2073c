/*
 * Builds one fraction exercise per call: the operators are drawn evenly from the allowed signs,
 * then one number for each position, then the value is worked out exactly. A draw is refused with
 * an empty optional when its denominators do not fit the requested mode, when every number is
 * whole, or when a step goes below 0 or breaks the step rules. An accepted draw is written out
 * with display signs, with one number replaced by the hidden-number mark in the equation kinds. It
 * is returned with its answer text and its double value.
 */
#include "core/calculation/FractionExercise.h"

#include <algorithm>
#include <vector>

#include "core/calculation/ExpressionRequest.h"
#include "core/calculation/StepRules.h"
#include "core/engine/Fraction.h"
#include "core/engine/NumberHelpers.h"
#include "core/settings/SettingsTables.h"
#include "core/text/DisplayForm.h"

namespace pellumo::core {

namespace {

// buildFractionExercise clamps the operand maximum into 3 … 20, so an operand maximum of 100 still
// gives denominators no larger than 20.
constexpr std::int64_t kLargestDenominator = 20;

// A proper fraction in lowest terms with the denominator d.
Fraction properFraction(RandomSource& rng, std::int64_t d) {
    // Redraws until Fraction(n, d) keeps the denominator d: for d = 6, n = 4 gives 2/3 and is
    // redrawn, while n = 5 is kept.
    for (;;) {
        const std::int64_t n = randomBetween(rng, 1, d - 1);
        if (Fraction(n, d).denominator() == d)
            return Fraction(n, d);
    }
}

struct DrawnFractions {
    std::vector<Fraction> numbers;
    bool someDenominatorDiffers = false;
};

// The numbers for the operators: proper fractions with denominators up to `top` (all the same one
// with FractionDenominators::Same); beside × and ÷ one of them may be a whole number 2 … 9.
DrawnFractions drawFractions(RandomSource& rng, const std::vector<char>& ops, std::int64_t top,
                             int denominators) {
    const int steps = static_cast<int>(ops.size());
    DrawnFractions drawn;
    std::vector<Fraction>& numbers = drawn.numbers;
    const std::int64_t common = randomBetween(rng, 2, top);
    for (int i = 0; i <= steps; ++i) {
        // A number is beside a product when the operator on its left or right is × or ÷: with ops
        // {+, ×}, numbers 1 and 2 are, number 0 is not.
        const bool besideProduct = (i > 0 && (ops[i - 1] == '*' || ops[i - 1] == '/')) ||
                                   (i < steps && (ops[i] == '*' || ops[i] == '/'));
        if (besideProduct && randomBetween(rng, 1, 4) == 1) {
            numbers.emplace_back(randomBetween(rng, 2, 9));
            continue;
        }
        const std::int64_t d =
            denominators == FractionDenominators::Same ? common : randomBetween(rng, 2, top);
        numbers.push_back(properFraction(rng, d));
        drawn.someDenominatorDiffers =
            drawn.someDenominatorDiffers || numbers.back().denominator() != numbers.front().denominator();
    }
    return drawn;
}

// The value worked out as a pupil does: × and ÷ from left to right, then ＋ and － from left to
// right. Nothing when a step goes below 0 or the step rules refuse a step.
std::optional<Fraction> workedValue(const std::vector<Fraction>& numbers, const std::vector<char>& ops,
                                    bool excludeEasy) {
    const int steps = static_cast<int>(ops.size());
    std::vector<WorkedOperation> worked;
    // Each entry of terms is one additive term: × and ÷ fold into terms.back(), while ＋ and －
    // start a new term. So 1/2×3+1/4 gives terms {3/2, 1/4} and the value 7/4.
    std::vector<Fraction> terms{numbers[0]};
    std::vector<char> termOps;
    for (int i = 0; i < steps; ++i) {
        const Fraction& right = numbers[static_cast<std::size_t>(i) + 1];
        if (ops[i] == '*' || ops[i] == '/') {
            worked.push_back({ops[i], terms.back().value(), right.value()});
            terms.back() = ops[i] == '*' ? terms.back() * right : terms.back() / right;
        } else {
            termOps.push_back(ops[i]);
            terms.push_back(right);
        }
    }
    Fraction value = terms[0];
    for (std::size_t j = 1; j < terms.size(); ++j) {
        worked.push_back({termOps[j - 1], value.value(), terms[j].value()});
        value = termOps[j - 1] == '+' ? value + terms[j] : value - terms[j];
        // Every term is positive, so only a subtraction can bring the value below 0, as 1/4−1/2
        // would.
        if (value < Fraction(0))
            return std::nullopt; // no step goes below 0
    }
    if (!meetsStepRules(worked, 0, 0, excludeEasy))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<BuiltExercise> buildFractionExercise(RandomSource& rng, const ExpressionRequest& request,
                                                   int denominators) {
    const std::string allowed = request.operatorSigns();
    if (allowed.empty())
        return std::nullopt;
    const int steps = std::max(request.stepCount, 1);
    const std::int64_t top = std::clamp<std::int64_t>(request.operandMaximum, 3, kLargestDenominator);

    std::vector<char> ops(static_cast<std::size_t>(steps));
    for (char& op : ops)
        op = allowed[static_cast<std::size_t>(
            randomBetween(rng, 0, static_cast<std::int64_t>(allowed.size()) - 1))];

    const DrawnFractions drawn = drawFractions(rng, ops, top, denominators);
    const std::vector<Fraction>& numbers = drawn.numbers;
    const bool onlyAddSub =
        std::none_of(ops.begin(), ops.end(), [](char op) { return op == '*' || op == '/'; });
    // With only ＋ and － under "异分母", a draw whose denominators all came out equal is refused.
    if (onlyAddSub && denominators == FractionDenominators::Different && !drawn.someDenominatorDiffers)
        return std::nullopt;
    // This happens when every number sits beside × or ÷ and each one took the one-in-four
    // whole-number draw.
    if (std::all_of(numbers.begin(), numbers.end(), [](const Fraction& f) { return f.isWhole(); }))
        return std::nullopt;

    const std::optional<Fraction> worked = workedValue(numbers, ops, request.excludeEasy);
    if (!worked)
        return std::nullopt;
    const Fraction& value = *worked;

    const bool withUnknown = FormulaKind::hidesNumber(request.formulaKind);
    const int unknown = withUnknown ? static_cast<int>(randomBetween(rng, 0, steps)) : -1;
    BuiltExercise built;
    for (int i = 0; i <= steps; ++i) {
        if (i == unknown)
            built.display += FormulaKind::hiddenNumberMark(request.formulaKind);
        else
            built.display += numbers[static_cast<std::size_t>(i)].text();
        if (i < steps)
            built.display += displaySign(ops[static_cast<std::size_t>(i)]);
    }
    built.value = value.value();
    // With the mark in place of 1/2, the exercise 1/2×3+1/4 shows as mark×3+1/4=7/4 and its answer
    // is 1/2.
    if (withUnknown) {
        built.display += "=" + value.text();
        built.answer = numbers[static_cast<std::size_t>(unknown)].text();
    } else {
        built.answer = value.text();
    }
    return built;
}

} // namespace pellumo::core
