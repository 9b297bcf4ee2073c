#pragma once
// The round number X (a multiple of the unit of the operand maximum) and its partner Y, from
// which the law and simplified-calculation kinds build exercises whose parts add up to X.

#include <array>
#include <cstdint>
#include <optional>

namespace pellumo::core {

class RandomSource;

// The margin kept between the partner and the round number, for the five rows of the unit table
// (maximum up to 100, 1000, 10000, 100000, 1000000). Above 1000000 the margin is `above`, or the
// unit itself when `above` is 0.
struct RoundMargins {
    std::array<std::int64_t, 5> rows;
    std::int64_t above = 0;
};

// Margin = unit in every row (addition law, simplified addition and subtraction).
inline constexpr RoundMargins kUnitMargins{{10, 100, 1000, 10000, 100000}, 0};
// The distributive law's margins.
inline constexpr RoundMargins kDistributiveMargins{{5, 10, 50, 50, 100}, 100};

struct RoundPair {
    std::int64_t x = 0; // the round number, n x unit with n from 1 to top
    std::int64_t y = 0; // the partner, from the operand minimum up to x - margin
};

// The unit of an operand maximum M: 10 for M <= 100, and 10^(k-1) for 10^(k-1) < M <= 10^k above
// that (100 up to 1000, ..., 100000 up to 1000000, 100000000 up to 1000000000).
std::int64_t roundUnit(std::int64_t operandMaximum);

// The margin of the row that the operand maximum falls in.
std::int64_t roundMargin(const RoundMargins& margins, std::int64_t operandMaximum);

// Draws n from 1 to top and X = n x unit, then Y between the operand minimum and X - margin.
// Only round numbers that leave room for a partner at or above the operand minimum are drawn
// (so X - Y is never below the margin); when no n up to top leaves that room, X is top x unit and
// Y is X - margin, the pair closest to the minimum without a negative part.
RoundPair drawRoundPair(RandomSource& rng, int top, const RoundMargins& margins, std::int64_t operandMinimum,
                        std::int64_t operandMaximum);

// With fair draws: the partner Y drawn evenly from lowest..highest, then the round number X evenly
// among the multiples of the unit (above 0) that leave X - Y inside lowest..highest too, so both
// numbers on the sheet lie in the operand range. Nothing when a few partners in a row leave no
// such round number (the range holds no pair).
std::optional<RoundPair> drawFairRoundPair(RandomSource& rng, std::int64_t unit, std::int64_t lowest,
                                           std::int64_t highest);

} // namespace pellumo::core
