/*
 * Holds the helpers that every special-kind loop uses to judge and count candidates, so that the
 * frame and kind 10's own loop treat candidates alike. takeAttempt is called at the top of each
 * attempt, isNewCandidate rejects repeated texts, and passesResultCheck or
 * calculationMeetsSettings checks the text. noteAcceptance then resets the stall count. The
 * counters live in the SpecialRun, so all loops sharing one run draw on one budget.
 */
#include "core/special/SpecialRun.h"

#include <algorithm>
#include <cstdlib>

#include "core/calculation/ExpressionGenerator.h"
#include "core/calculation/StepRules.h"
#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"

namespace pellumo::core {

bool isNewCandidate(SpecialRun& run, const std::string& candidate) {
    // The set's insert reports false for a text already present, so only the first offer of a text
    // passes.
    return run.seenTexts.insert(candidate).second;
}

bool meetsResultRange(const SpecialTypeRequest& request, double value) {
    if (request.resultMaximum <= 0)
        return true;
    // Both tests are strict: with range 0..100, a value of 100 gives 100 - 100 = 0, which is not
    // below -kTolerance, so it fails.
    return value - request.resultMinimum > kTolerance && value - request.resultMaximum < -kTolerance;
}

bool passesResultCheck(const SpecialRun& run, const std::string& candidate) {
    if (run.request.resultMaximum <= 0)
        return true; // no need to work the candidate out
    return meetsResultRange(run.request, ExpressionEvaluator::value(candidate));
}

bool readCalculation(std::string_view text, std::vector<double>& numbers, std::vector<char>& operators,
                     int& open, int& close) {
    // Numbers and operators are appended, never cleared, so callers pass empty vectors.
    open = close = -1;
    const std::string owned(text);
    const char* at = owned.c_str();
    const char* end = at + owned.size();
    while (at < end) {
        if (*at == '(') {
            // open is the index of the number that follows the bracket: "326-(126+48)" gives
            // numbers 326, 126, 48 with open 1 and close 2.
            open = static_cast<int>(numbers.size());
            ++at;
        }
        char* after = nullptr;
        numbers.push_back(std::strtod(at, &after));
        // No number could be read here, as with two operators in a row.
        if (after == at)
            return false;
        at = after;
        if (at < end && *at == ')') {
            close = static_cast<int>(numbers.size()) - 1;
            ++at;
        }
        if (at == end)
            break;
        operators.push_back(*at++);
    }
    // A text ending in an operator leaves as many operators as numbers and fails.
    return !numbers.empty() && numbers.size() == operators.size() + 1;
}

bool calculationMeetsSettings(const SpecialRun& run, std::string_view candidate) {
    const SpecialTypeRequest& request = run.request;
    if (request.drawRule != DrawRule::Fair)
        return passesResultCheck(run, std::string(candidate));
    std::vector<double> numbers;
    std::vector<char> operators;
    int open = -1, close = -1;
    if (!readCalculation(candidate, numbers, operators, open, close) || operators.empty())
        return false;
    for (const double x : numbers) {
        if (lessThan(x, request.operandMinimum) || lessThan(request.operandMaximum, x))
            return false;
    }
    const ExerciseWorking working = workOut(numbers, operators, open, close);
    if (working.zeroDivisor || !meetsStepRules(working.operations, 0, 0, request.excludeEasy))
        return false;
    for (const double value : working.steps) {
        // With a result range, every intermediate value must lie strictly inside it; without one,
        // only values below zero fail.
        if (request.resultMaximum > 0 ? !meetsResultRange(request, value) : lessThan(value, 0))
            return false;
    }
    return true;
}

std::int64_t lowestFreeNumber(const SpecialTypeRequest& request, std::int64_t easyBelow) {
    const std::int64_t lowest = std::max<std::int64_t>(request.operandMinimum, 0);
    return request.excludeEasy ? std::max(lowest, easyBelow) : lowest;
}

bool takeAttempt(SpecialRun& run) {
    // The limits are checked before counting, so a refused attempt leaves attempts and
    // sinceAcceptance unchanged.
    if (run.attemptLimit > 0 && run.attempts >= run.attemptLimit) {
        run.limitReached = true;
        return false;
    }
    if (run.stallLimit > 0 && run.sinceAcceptance >= run.stallLimit) {
        run.stalled = true;
        return false;
    }
    ++run.attempts;
    ++run.sinceAcceptance;
    return true;
}

void countExtraDraws(SpecialRun& run, std::int64_t draws) {
    // Extra draws use up both the attempt limit and the stall budget, so the next takeAttempt may
    // refuse.
    run.attempts += draws;
    run.sinceAcceptance += draws;
}

void noteAcceptance(SpecialRun& run) {
    ++run.exercisesAccepted;
    run.sinceAcceptance = 0;
}

RoundPair drawRunRoundPair(SpecialRun& run, const RoundMargins& margins) {
    const RoundPair pair =
        drawRoundPair(run.rng, 9, margins, run.request.operandMinimum, run.request.operandMaximum);
    run.roundX = pair.x;
    run.roundY = pair.y;
    return pair;
}

} // namespace pellumo::core
