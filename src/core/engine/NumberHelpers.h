#pragma once
// How generators draw, round and write numbers. Every comparison of computed numbers uses the
// tolerance 1e-7.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/engine/DrawRule.h"

namespace pellumo::core {

class RandomSource;

inline constexpr double kTolerance = 1e-7;

// Random integer between a and b (either order); a negative bound counts as 0.
std::int64_t randomBetween(RandomSource& rng, std::int64_t a, std::int64_t b);

// A number of the range minimum..maximum, digit count first: the count is drawn evenly from the
// counts the range holds, then any number of the range with that many digits, so short and long
// numbers are equally likely by length and every number of the range can appear ("0至20" gives
// 0 … 20). With fractionOn and places > 0 (-1: a random count of 1 to 6) a fraction of that many
// places, never 0, is added to a whole part below the maximum.
double digitwiseRandom(RandomSource& rng, std::int64_t minimum, std::int64_t maximum, int places,
                       bool fractionOn);

// A number of the range minimum..maximum (either order, negative bounds count as 0) by the draw
// rule: Fair draws the whole part evenly from the range, Legacy is digitwiseRandom. With
// fractionOn and places > 0 (-1: 1 to 6) both add a fraction of that many places, never 0, to a
// whole part below the maximum, so the number stays inside the range.
double rangeRandom(RandomSource& rng, DrawRule rule, std::int64_t minimum, std::int64_t maximum, int places,
                   bool fractionOn);

// The number for one entry of an operand-kind list (0 random places, 1 whole, k>=2 k-1 places).
double randomOperand(RandomSource& rng, int precisionIndex, int kindIndex, std::int64_t minimum,
                     std::int64_t maximum);

// A fraction of n places (n = -1: 1 to 6) whose last place is not 0; 0 for other n.
double randomFraction(RandomSource& rng, int n);

// Rounding to n places (n may be negative), halves away from zero, with a 1e-12 nudge.
double roundHalfUp(double x, int n);

// The value of a text of decimal digits only, with at most maxDigits of them (18 fit 64 bits);
// empty for any other text.
std::optional<std::int64_t> parseDigits(std::string_view text, std::size_t maxDigits);

// "%.13g" with a three-digit signed exponent ("3e-005", "1e+013") on every platform.
std::string numberText(double x);
std::string numberText(std::int64_t x);
std::string numberText(int x);

inline bool lessThan(double x, double y) {
    return x - y < -kTolerance;
}
inline bool atMost(double x, double y) {
    return x - y <= kTolerance;
}
inline bool nearlyEqual(double x, double y) {
    return x - y <= kTolerance && y - x <= kTolerance;
}
inline bool isPositive(double x) {
    return x > kTolerance;
}

} // namespace pellumo::core
