#include "core/special/RoundPair.h"

#include <algorithm>

#include "core/engine/NumberHelpers.h"

namespace pellumo::core {

std::int64_t roundUnit(std::int64_t operandMaximum) {
    if (operandMaximum <= 100)
        return 10;
    std::int64_t unit = 100;
    // Stops well before overflow: a 32-bit maximum needs a unit of at most 10^9.
    while (operandMaximum > unit * 10 && unit < 1000000000000000000LL / 10)
        unit *= 10;
    return unit;
}

std::int64_t roundMargin(const RoundMargins& margins, std::int64_t operandMaximum) {
    std::int64_t bound = 100;
    for (std::int64_t margin : margins.rows) {
        if (operandMaximum <= bound)
            return margin;
        bound *= 10;
    }
    return margins.above > 0 ? margins.above : roundUnit(operandMaximum);
}

RoundPair drawRoundPair(RandomSource& rng, int top, const RoundMargins& margins, std::int64_t operandMinimum,
                        std::int64_t operandMaximum) {
    const std::int64_t unit = roundUnit(operandMaximum);
    const std::int64_t margin = roundMargin(margins, operandMaximum);
    // randomBetween reads a negative bound as 0, so the partner is never below 0 either.
    const std::int64_t minimum = std::max<std::int64_t>(operandMinimum, 0);
    // The smallest n whose round number leaves room for a partner at or above the minimum.
    const std::int64_t lowest = std::max<std::int64_t>(1, (minimum + margin + unit - 1) / unit);
    RoundPair pair;
    if (lowest > top) {
        pair.x = top * unit;
        pair.y = pair.x - margin;
        return pair;
    }
    pair.x = randomBetween(rng, lowest, top) * unit;
    pair.y = randomBetween(rng, minimum, pair.x - margin);
    return pair;
}

std::optional<RoundPair> drawFairRoundPair(RandomSource& rng, std::int64_t unit, std::int64_t lowest,
                                           std::int64_t highest) {
    constexpr int kPartnerTries = 16;
    if (unit <= 0 || lowest > highest)
        return std::nullopt;
    for (int i = 0; i < kPartnerTries; ++i) {
        const std::int64_t y = randomBetween(rng, lowest, highest);
        const std::int64_t fewest = std::max<std::int64_t>(1, (y + lowest + unit - 1) / unit);
        const std::int64_t most = (y + highest) / unit;
        if (fewest <= most)
            return RoundPair{randomBetween(rng, fewest, most) * unit, y};
    }
    return std::nullopt;
}

} // namespace pellumo::core
