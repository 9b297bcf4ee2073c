/*
 * Draws, rounds, parses and writes the numbers of generated exercises. randomBetween is the one
 * step that uses up draws of the caller's RandomSource, and the other draws build on it and on
 * roundHalfUp. roundHalfUp also trims the float noise from each drawn fraction. The order of draws
 * inside each function fixes which numbers a given seed yields, so reordering them changes every
 * reproducible worksheet.
 */
#include "core/engine/NumberHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/engine/RandomSource.h"

namespace pellumo::core {

namespace {

// The table gives the exact literal powers for 0 to 18, each of which a double holds exactly; any
// other n, negative ones included, goes to std::pow.
double powerOfTen(int n) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                         1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    if (n >= 0 && n <= 18)
        return kPowers[n];
    return std::pow(10.0, n);
}

// The number written as `places` nines (0 when places is 0). Capped at 18 places so that it
// stays a 64-bit integer.
std::int64_t nines(int places) {
    std::int64_t n = 0;
    for (int i = 0; i < std::min(places, 18); ++i)
        n = n * 10 + 9;
    return n;
}

} // namespace

// A negative bound is clamped before ordering, so (-5, 3) draws from 0..3; equal bounds return
// without drawing, so no random number is used up.
std::int64_t randomBetween(RandomSource& rng, std::int64_t a, std::int64_t b) {
    a = std::max<std::int64_t>(a, 0);
    b = std::max<std::int64_t>(b, 0);
    const auto lo = std::min(a, b);
    const auto hi = std::max(a, b);
    if (lo == hi)
        return lo;
    return rng.uniform(lo, hi);
}

double digitwiseRandom(RandomSource& rng, std::int64_t minimum, std::int64_t maximum, int places,
                       bool fractionOn) {
    minimum = std::max<std::int64_t>(minimum, 0);
    maximum = std::max<std::int64_t>(maximum, 0);
    if (maximum < minimum)
        std::swap(minimum, maximum);

    if (fractionOn && places == -1)
        places = static_cast<int>(randomBetween(rng, 1, 6));
    places = std::max(places, 0);
    // A fraction is never 0, so the whole part stays below the maximum to keep the number inside
    // the range; a range of one number has no room for a fraction.
    const bool withFraction = fractionOn && places > 0 && maximum > minimum;
    const std::int64_t wholeMaximum = withFraction ? maximum - 1 : maximum;

    // The digit count first, so that short and long numbers are equally likely; then any number
    // of the range with that many digits (0 counts as a one-digit number).
    const auto lengthMin = static_cast<std::int64_t>(numberText(minimum).size());
    const auto lengthMax = static_cast<std::int64_t>(numberText(wholeMaximum).size());
    const auto length = randomBetween(rng, lengthMin, lengthMax);
    // low and high bound the numbers with `length` digits, then are clipped to the range. Example,
    // 0..20 without a fraction: lengths 1 and 2 are equally likely, length 1 gives 0..9 and length
    // 2 gives 10..20, so each of 0..9 has chance 1/20 and each of 10..20 has chance 1/22.
    std::int64_t low = length == 1 ? 0 : static_cast<std::int64_t>(powerOfTen(static_cast<int>(length) - 1));
    std::int64_t high = static_cast<std::int64_t>(powerOfTen(static_cast<int>(length))) - 1;
    low = std::max(low, minimum);
    high = std::min(high, wholeMaximum);
    const double h = static_cast<double>(randomBetween(rng, low, high));

    double f = 0;
    if (withFraction) {
        // r from 1 to 99…9 gives a fraction from 0.0…1 to 0.9…9, never 0; rounding to places
        // removes the division's float noise, e.g. places 2 and r 7 give 0.07.
        const auto r = randomBetween(rng, 1, nines(places));
        f = roundHalfUp(static_cast<double>(r) / powerOfTen(places), places);
    }
    return h + f;
}

double rangeRandom(RandomSource& rng, DrawRule rule, std::int64_t minimum, std::int64_t maximum, int places,
                   bool fractionOn) {
    if (rule == DrawRule::Legacy)
        return digitwiseRandom(rng, minimum, maximum, places, fractionOn);
    minimum = std::max<std::int64_t>(minimum, 0);
    maximum = std::max<std::int64_t>(maximum, 0);
    if (maximum < minimum)
        std::swap(minimum, maximum);
    if (fractionOn && places == -1)
        places = static_cast<int>(randomBetween(rng, 1, 6));
    places = std::max(places, 0);
    const bool withFraction = fractionOn && places > 0 && maximum > minimum;
    // Fair, for example: 3..5 with two places draws the whole part from 3..4 and adds 0.01..0.99,
    // giving 3.01 to 4.99.
    const double whole =
        static_cast<double>(randomBetween(rng, minimum, withFraction ? maximum - 1 : maximum));
    if (!withFraction)
        return whole;
    const auto r = randomBetween(rng, 1, nines(places));
    return whole + roundHalfUp(static_cast<double>(r) / powerOfTen(places), places);
}

double randomOperand(RandomSource& rng, int precisionIndex, int kindIndex, std::int64_t minimum,
                     std::int64_t maximum) {
    kindIndex = std::max(kindIndex, 0);
    if (kindIndex == 1)
        return static_cast<double>(randomBetween(rng, minimum, maximum));
    // Kind 0 draws the place count from 0 to precisionIndex, and kind k≥2 uses k-1 places; with 0
    // places randomFraction returns 0 without drawing. The fraction is added to a whole part drawn
    // from the full range.
    const int places =
        kindIndex == 0 ? static_cast<int>(randomBetween(rng, 0, std::max(precisionIndex, 0))) : kindIndex - 1;
    const auto whole = static_cast<double>(randomBetween(rng, minimum, maximum));
    return roundHalfUp(whole + randomFraction(rng, places), places);
}

double randomFraction(RandomSource& rng, int n) {
    if (n == -1)
        n = static_cast<int>(randomBetween(rng, 1, 6));
    if (n < 1 || n > 6)
        return 0;
    const auto top = static_cast<std::int64_t>(powerOfTen(n)) - 1;
    std::int64_t r = 0;
    do {
        // The draw repeats while the last digit is 0, so the fraction really has n places: with n
        // 2, r 40 is drawn again and r 47 gives 0.47.
        r = randomBetween(rng, 1, top);
    } while (r % 10 == 0);
    return static_cast<double>(r) / powerOfTen(n);
}

double roundHalfUp(double x, int n) {
    if (x == 0 || !std::isfinite(x))
        return x == 0 ? 0 : x;
    const double magnitude = std::fabs(x);
    double y = n > 0 ? magnitude * powerOfTen(n) : n < 0 ? magnitude / powerOfTen(-n) : magnitude;
    if (!std::isfinite(y))
        return x; // so large that it has no places left to round
    // The nudge lets a product that lands a hair below .5 through representation error still round
    // up.
    y += 1e-12;
    double rounded = std::floor(y);
    // Working on the magnitude sends halves away from zero: -1.25 to 1 place scales to 12.5,
    // rounds to 13 and returns -1.3; n -2 turns 1250 into 12.5, then 13, then 1300.
    if (y - rounded >= 0.5)
        rounded += 1;
    if (n > 0)
        rounded /= powerOfTen(n);
    else if (n < 0)
        rounded *= powerOfTen(-n);
    return x < 0 ? -rounded : rounded;
}

std::optional<std::int64_t> parseDigits(std::string_view text, std::size_t maxDigits) {
    // Signs, spaces and any other character reject the text; with maxDigits 18 the largest value
    // accepted, eighteen nines, fits in 64 bits.
    if (text.empty() || text.size() > maxDigits ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

std::string numberText(double x) {
    if (x == 0)
        return "0"; // also for -0, which a worksheet never shows as "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.13g", x);
    std::string text(buffer);
    // The exponent with its sign and at least three digits, whatever the C library writes.
    const auto e = text.find('e');
    if (e == std::string::npos || e + 1 >= text.size())
        return text;
    // %g always writes the exponent's sign, so the digits start two places after 'e': "3e-05"
    // becomes "3e-005", "1e+13" becomes "1e+013", and an exponent of three digits stays as it is.
    const char sign = text[e + 1];
    std::string digits = text.substr(e + 2);
    while (digits.size() < 3)
        digits.insert(digits.begin(), '0');
    text.resize(e + 1);
    text += sign;
    text += digits;
    return text;
}

std::string numberText(std::int64_t x) {
    return std::to_string(x);
}

std::string numberText(int x) {
    return std::to_string(x);
}

} // namespace pellumo::core
