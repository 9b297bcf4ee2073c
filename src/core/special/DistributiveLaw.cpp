// Kind 5: sums and differences of two products that share a factor; in the sums the other two
// factors add up to a round number (or that over 10^d), in the differences the larger comes first.

#include "core/engine/NumberHelpers.h"
#include "core/special/SpecialRun.h"

namespace pellumo::core {

std::string buildDistributiveLaw(SpecialRun& run) {
    const SpecialTypeRequest& request = run.request;
    const RoundPair pair = drawRunRoundPair(run, kDistributiveMargins);

    double divisor = 1;
    for (int i = 0; i < request.decimalPlaces; ++i)
        divisor *= 10;
    const std::string m = numberText(randomBetween(run.rng, request.operandMinimum, request.operandMaximum));
    const double a = static_cast<double>(pair.y) / divisor;
    const double b = static_cast<double>(pair.x - pair.y) / divisor;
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
