#include "core/special/SpecialRun.h"

#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"

namespace pellumo::core {

bool isNewCandidate(SpecialRun& run, const std::string& candidate) {
    return run.seenTexts.insert(candidate).second;
}

bool passesResultCheck(const SpecialRun& run, const std::string& candidate) {
    if (run.request.resultMaximum <= 0)
        return true;
    const double value = ExpressionEvaluator::value(candidate);
    return value - run.request.resultMinimum > kTolerance && value - run.request.resultMaximum < -kTolerance;
}

bool takeAttempt(SpecialRun& run) {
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
    run.attempts += draws;
    run.sinceAcceptance += draws;
}

void noteAcceptance(SpecialRun& run) {
    ++run.exercisesAccepted;
    run.sinceAcceptance = 0;
}

} // namespace pellumo::core
