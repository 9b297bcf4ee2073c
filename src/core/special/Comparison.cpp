// Kind 9: two quantities separated by the blank "○"; a quantity is a number or, at the higher
// difficulties, a chain of operations without brackets.

#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/calculation/ExpressionGenerator.h"
#include "core/calculation/StepRules.h"
#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/settings/SettingsTables.h"
#include "core/special/SpecialRun.h"

namespace pellumo::core {

namespace {

struct ChainParts {
    SpecialRun& run;
    std::vector<std::string> operators;

    std::string number() const {
        const SpecialTypeRequest& request = run.request;
        return numberText(rangeRandom(run.rng, request.drawRule, request.operandMinimum,
                                      request.operandMaximum, request.decimalPlaces, true));
    }
    const std::string& pickOperator() const {
        const auto count = static_cast<std::int64_t>(operators.size());
        return operators[static_cast<std::size_t>(randomBetween(run.rng, 1, count) - 1)];
    }
    // One number and one operator, as every round of a chain appends them.
    void appendRound(std::string& chain) const {
        chain += number();
        chain += pickOperator();
    }
};

// Two chains of `steps` operations built together, round by round.
std::string twoChains(const ChainParts& parts, int steps) {
    std::string left, right;
    for (int i = 0; i < steps; ++i) {
        parts.appendRound(left);
        parts.appendRound(right);
    }
    left += parts.number();
    right += parts.number();
    return left + "○" + right;
}

// A side a pupil can work out with the settings: no easy step where they are left out, every
// quotient ending within the decimal places, and every value met (the side's value included)
// inside a result range that is on, otherwise not below zero.
bool sideMeetsSettings(const SpecialTypeRequest& request, std::string_view side) {
    std::vector<double> numbers;
    std::vector<char> operators;
    int open = -1, close = -1;
    if (!readCalculation(side, numbers, operators, open, close))
        return false;
    if (operators.empty())
        return true; // a number alone is an operand, not a result
    const ExerciseWorking working = workOut(numbers, operators, open, close);
    if (working.zeroDivisor ||
        !meetsStepRules(working.operations, request.carryRule, request.borrowRule, request.excludeEasy))
        return false;
    const int places = request.decimalPlaces < 0 ? 6 : request.decimalPlaces;
    for (const WorkedOperation& step : working.operations) {
        if (step.op == '/' &&
            !nearlyEqual(roundHalfUp(step.left / step.right, places), step.left / step.right))
            return false;
    }
    for (const double value : working.steps) {
        if (request.resultMaximum > 0 ? !meetsResultRange(request, value) : lessThan(value, 0))
            return false;
    }
    return true;
}

} // namespace

bool comparisonMeetsSettings(const SpecialTypeRequest& request, std::string_view candidate) {
    if (request.drawRule == DrawRule::Legacy)
        return true;
    const std::string_view blank = "○";
    const auto at = candidate.find(blank);
    if (at == std::string_view::npos)
        return false;
    return sideMeetsSettings(request, candidate.substr(0, at)) &&
           sideMeetsSettings(request, candidate.substr(at + blank.size()));
}

std::string buildComparison(SpecialRun& run) {
    const SpecialTypeRequest& request = run.request;
    ChainParts parts{run, {}};
    for (const char sign : request.operatorSigns())
        parts.operators.emplace_back(1, sign);
    if (parts.operators.empty())
        parts.operators.push_back("+"); // nothing checked: chains add

    // -1 (the list disabled) counts as "普通难度"; "混合难度" draws 1 to 3 for every attempt.
    int difficulty = request.difficulty;
    if (difficulty == Difficulty::Mixed)
        difficulty = static_cast<int>(randomBetween(run.rng, Difficulty::Ordinary, Difficulty::Advanced));
    const int steps = request.stepCount < 1 ? 1 : request.stepCount;

    if (difficulty == Difficulty::Medium) {
        std::string chain;
        for (int i = 0; i < steps; ++i)
            parts.appendRound(chain);
        chain += parts.number();
        const bool chainFirst = randomBetween(run.rng, 1, 2) == 1;
        const std::string number = parts.number();
        return chainFirst ? chain + "○" + number : number + "○" + chain;
    }
    if (difficulty == Difficulty::Advanced)
        return twoChains(parts, steps);
    if (difficulty >= Difficulty::Super)
        return twoChains(parts, steps + 1); // "超级难度": both sides one step longer
    const std::string left = parts.number();
    return left + "○" + parts.number();
}

bool hasComparableSides(std::string_view candidate) {
    const std::string_view blank = "○";
    const auto at = candidate.find(blank);
    if (at == std::string_view::npos)
        return false;
    // The evaluator writes a division by zero as "Infinity", "-Infinity" or "NaN".
    const auto hasValue = [](std::string_view side) {
        const std::string value = ExpressionEvaluator::evaluate(side);
        return !value.empty() && value != "NaN" && value.find("Infinity") == std::string::npos;
    };
    return hasValue(candidate.substr(0, at)) && hasValue(candidate.substr(at + blank.size()));
}

} // namespace pellumo::core
