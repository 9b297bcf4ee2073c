// Kind 5: sums and differences of two products that share a factor; in the sums the other two
// factors add up to a round number (or that over 10^d), in the differences the larger comes first.

#include "core/engine/NumberHelpers.h"
#include "core/special/SpecialRun.h"

namespace pellumo::core {

std::string buildDistributiveLaw(SpecialRun& run) {
    const SpecialTypeRequest& request = run.request;
    // The two parts of the round number, and the shared factor. Older codes (legacy and first fair
    // draws) draw the round number first (its parts may pass the operand maximum); fair draws take
    // both parts and the shared factor evenly from the operand range, above 1 where "×0" and "×1"
    // are left out.
    std::int64_t partY = 0, partRest = 0, shared = 0;
    if (request.drawRule != DrawRule::Fair) {
        const RoundPair pair = drawRunRoundPair(run, kDistributiveMargins);
        partY = pair.y;
        partRest = pair.x - pair.y;
        shared = randomBetween(run.rng, request.operandMinimum, request.operandMaximum);
    } else {
        const std::int64_t lowest = lowestFreeNumber(request, 2);
        const auto pair =
            drawFairRoundPair(run.rng, roundUnit(request.operandMaximum), lowest, request.operandMaximum);
        if (!pair)
            return {}; // no pair in this range: the attempt finds nothing
        run.roundX = pair->x;
        run.roundY = pair->y;
        partY = pair->y;
        partRest = pair->x - pair->y;
        shared = randomBetween(run.rng, lowest, request.operandMaximum);
    }

    double divisor = 1;
    for (int i = 0; i < request.decimalPlaces; ++i)
        divisor *= 10;
    const std::string m = numberText(shared);
    const double a = static_cast<double>(partY) / divisor;
    const double b = static_cast<double>(partRest) / divisor;
    const std::string p = numberText(isPositive(a - b) ? a : b); // the larger part
    const std::string q = numberText(isPositive(a - b) ? b : a);

    const bool sum = randomBetween(run.rng, 1, 2) == 1;
    switch (randomBetween(run.rng, 1, 4)) {
    case 1:
        return sum ? m + "*" + p + "+" + m + "*" + q : m + "*" + p + "-" + m + "*" + q;
    case 2:
        return sum ? m + "*" + p + "+" + q + "*" + m : p + "*" + m + "-" + m + "*" + q;
    case 3:
        return sum ? p + "*" + m + "+" + m + "*" + q : m + "*" + p + "-" + q + "*" + m;
    default:
        return sum ? q + "*" + m + "+" + m + "*" + p : p + "*" + m + "-" + q + "*" + m;
    }
}

} // namespace pellumo::core
