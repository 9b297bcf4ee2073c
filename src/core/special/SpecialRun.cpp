#include "core/special/SpecialRun.h"

#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"

namespace pellumo::core {

bool isNewCandidate(SpecialRun& run, const std::string& candidate) {
    return run.seenTexts.insert(candidate).second;
}

bool meetsResultRange(const SpecialTypeRequest& request, double value) {
    if (request.resultMaximum <= 0)
        return true;
    return value - request.resultMinimum > kTolerance && value - request.resultMaximum < -kTolerance;
}

bool passesResultCheck(const SpecialRun& run, const std::string& candidate) {
    if (run.request.resultMaximum <= 0)
        return true; // no need to work the candidate out
    return meetsResultRange(run.request, ExpressionEvaluator::value(candidate));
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

RoundPair drawRunRoundPair(SpecialRun& run, const RoundMargins& margins) {
    const RoundPair pair =
        drawRoundPair(run.rng, 9, margins, run.request.operandMinimum, run.request.operandMaximum);
    run.roundX = pair.x;
    run.roundY = pair.y;
    return pair;
}

} // namespace pellumo::core
