// Kind 3: three addends of which two make a round number, side by side (associative form) or
// split by the third addend (commutative form).

#include "core/engine/NumberHelpers.h"
#include "core/special/SpecialRun.h"

namespace pellumo::core {

std::string buildAdditionLaw(SpecialRun& run) {
    const SpecialTypeRequest& request = run.request;
    const RoundPair pair = drawRunRoundPair(run, kUnitMargins);
    const std::int64_t complement = pair.x - pair.y;

    std::int64_t first = 0, second = 0, third = 0;
    if (randomBetween(run.rng, 1, 3) == 1) {
        // Associative: r + (X - Y) + Y.
        first = randomBetween(run.rng, request.operandMinimum, request.operandMaximum);
        second = complement;
        third = pair.y;
    } else {
        // Commutative: Y + s + (X - Y).
        first = pair.y;
        second = static_cast<std::int64_t>(
            rangeRandom(run.rng, request.drawRule, request.operandMinimum, request.operandMaximum, 0, false));
        third = complement;
    }
    return numberText(first) + "+" + numberText(second) + "+" + numberText(third);
}

} // namespace pellumo::core
