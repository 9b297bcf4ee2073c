// Kind 7: a product with a factor next to a round number (99*37, 37*101), or the forms in which
// an extra factor turns it into a round product (37*101-37, 37*99+37).

#include <algorithm>

#include "core/engine/NumberHelpers.h"
#include "core/special/RoundPair.h"
#include "core/special/SpecialRun.h"

namespace pellumo::core {

std::string buildSimplifiedFourOps(SpecialRun& run) {
    const SpecialTypeRequest& request = run.request;
    // Only the round number is used: 1 to 10 times the unit of the operand maximum. Fair draws keep
    // it where its neighbour X - 1 fits the operand range (X + 1 may not, and such an exercise is
    // drawn again) and take the other factor evenly from the whole range, above 1 where "×0" and
    // "×1" are left out.
    const std::int64_t unit = roundUnit(request.operandMaximum);
    const bool fair = request.drawRule == DrawRule::Fair;
    const std::int64_t most =
        fair ? std::clamp<std::int64_t>((request.operandMaximum + 1) / unit, 1, 10) : 10;
    run.roundX = randomBetween(run.rng, 1, most) * unit;
    const std::int64_t x = run.roundX;
    const std::string m = numberText(
        fair ? randomBetween(run.rng, lowestFreeNumber(request, 2), request.operandMaximum)
             : randomBetween(run.rng, request.operandMinimum, std::int64_t{request.operandMaximum} - 1));

    if (randomBetween(run.rng, 1, 2) == 1) {
        const std::int64_t near = randomBetween(run.rng, 1, 2) == 1 ? x - 1 : x + 1;
        const std::string v = numberText(near);
        return randomBetween(run.rng, 1, 2) == 1 ? v + "*" + m : m + "*" + v;
    }
    if (randomBetween(run.rng, 1, 2) == 1) {
        // The extra factor is taken away: m*(X+1) - m.
        const std::string v = numberText(x + 1);
        return randomBetween(run.rng, 1, 2) == 1 ? m + "*" + v + "-" + m : v + "*" + m + "-" + m;
    }
    // The missing factor is added: m*(X-1) + m.
    const std::string v = numberText(x - 1);
    switch (randomBetween(run.rng, 1, 4)) {
    case 1:
        return m + "*" + v + "+" + m;
    case 2:
        return v + "*" + m + "+" + m;
    case 3:
        return m + "+" + m + "*" + v;
    default:
        return m + "+" + v + "*" + m;
    }
}

} // namespace pellumo::core
