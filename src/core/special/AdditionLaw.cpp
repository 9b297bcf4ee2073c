// Kind 3: three addends of which two make a round number, side by side (associative form) or
// split by the third addend (commutative form).

#include "core/engine/NumberHelpers.h"
#include "core/special/SpecialRun.h"

namespace pellumo::core {

namespace {

// The sheets of older codes (legacy and first fair draws, DrawRule.h): the round number first (up
// to 9 units, so its two parts may pass the operand maximum), the partner from the operand minimum.
std::string legacyAdditionLaw(SpecialRun& run) {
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

} // namespace

std::string buildAdditionLaw(SpecialRun& run) {
    const SpecialTypeRequest& request = run.request;
    if (request.drawRule != DrawRule::Fair)
        return legacyAdditionLaw(run);
    // Every addend drawn evenly from the operand range (above 0 where "+0" is left out); the two
    // parts of the round number both inside it.
    const std::int64_t lowest = lowestFreeNumber(request, 1);
    const std::int64_t highest = request.operandMaximum;
    const auto pair = drawFairRoundPair(run.rng, roundUnit(highest), lowest, highest);
    if (!pair)
        return {}; // no pair in this range: the attempt finds nothing
    run.roundX = pair->x;
    run.roundY = pair->y;
    const std::string other = numberText(randomBetween(run.rng, lowest, highest));
    const std::string partner = numberText(pair->y);
    const std::string complement = numberText(pair->x - pair->y);
    if (randomBetween(run.rng, 1, 3) == 1)
        return other + "+" + complement + "+" + partner; // associative: r + (X - Y) + Y
    return partner + "+" + other + "+" + complement;     // commutative: Y + s + (X - Y)
}

} // namespace pellumo::core
