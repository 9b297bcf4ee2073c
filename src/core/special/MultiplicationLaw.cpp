// Kind 4: three factors, two of which form a friendly pair (25 and 4, 125 and 8, 5 and an even
// digit, each scaled by powers of ten), in a random order.

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/engine/NumberHelpers.h"
#include "core/special/SpecialRun.h"

namespace pellumo::core {

namespace {

double powerOfTen(std::int64_t exponent) {
    double value = 1;
    for (std::int64_t i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// 1, 10, ... up to 10^(bound - 1).
double upScale(RandomSource& rng, int bound) {
    return powerOfTen(randomBetween(rng, 1, bound) - 1);
}

// 10, 100, ... up to 10^places: a divisor.
double downScale(RandomSource& rng, int places) {
    return powerOfTen(randomBetween(rng, 1, places));
}

// Fixed-point text with exactly `places` decimals; a random count of places (-1) keeps the
// number's own places.
std::string factorText(double value, int places) {
    if (places < 0)
        return numberText(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, roundHalfUp(value, places));
    return buffer;
}

// The friendly pair of an exercise, as drawn (the draw's numbers: keep them, sheets depend on them).
enum class FriendlyPair : std::int64_t {
    TwentyFiveAndFour = 1,
    FiveAndEven = 2,
    HundredTwentyFiveAndEight = 3
};

// With fair draws and whole numbers: a friendly pair whose two factors both lie in the operand
// range, its kind (25 and 4, 5 and an even digit, 125 and 8) drawn evenly among the kinds that have
// one, then one of its scalings evenly. Nothing when no scaling of any kind fits.
std::optional<std::array<double, 2>> fairFriendlyPair(RandomSource& rng, std::int64_t lowest,
                                                      std::int64_t highest, int scales) {
    const std::array<std::vector<std::array<double, 2>>, 3> bases{{
        {{25, 4}},
        {{5, 2}, {5, 4}, {5, 6}, {5, 8}},
        {{125, 8}},
    }};
    std::vector<std::vector<std::array<double, 2>>> kinds;
    for (const auto& base : bases) {
        std::vector<std::array<double, 2>> fitting;
        for (const auto& [big, small] : base) {
            for (int a = 0; a < scales; ++a) {
                for (int b = 0; b < scales; ++b) {
                    const double first = big * powerOfTen(std::int64_t{a});
                    const double second = small * powerOfTen(std::int64_t{b});
                    if (first >= lowest && first <= highest && second >= lowest && second <= highest)
                        fitting.push_back({first, second});
                }
            }
        }
        if (!fitting.empty())
            kinds.push_back(std::move(fitting));
    }
    if (kinds.empty())
        return std::nullopt;
    const auto& kind = kinds[static_cast<std::size_t>(randomBetween(rng, 1, std::ssize(kinds)) - 1)];
    return kind[static_cast<std::size_t>(randomBetween(rng, 1, std::ssize(kind)) - 1)];
}

} // namespace

std::string buildMultiplicationLaw(SpecialRun& run) {
    const SpecialTypeRequest& request = run.request;
    RandomSource& rng = run.rng;
    const int d = request.decimalPlaces;

    const bool fair = request.drawRule == DrawRule::Fair;
    const int digits = static_cast<int>(std::to_string(request.operandMaximum).size());
    const int l = digits < 1 ? 1 : (digits > 9 ? 9 : digits);
    std::vector<double> factors;
    // Fair draws leave out the factors 0 and 1 where the easy steps are left out.
    const std::int64_t lowest = fair && d == 0 ? lowestFreeNumber(request, 2) : request.operandMinimum;
    factors.push_back(rangeRandom(rng, request.drawRule, lowest, request.operandMaximum, d, true));
    const auto fitting = fair && d == 0
                             ? fairFriendlyPair(rng, std::max<std::int64_t>(request.operandMinimum, 0),
                                                request.operandMaximum, l)
                             : std::nullopt;
    const auto pair =
        fitting ? FriendlyPair::TwentyFiveAndFour : static_cast<FriendlyPair>(randomBetween(rng, 1, 3));

    if (fitting) {
        factors.push_back((*fitting)[0]);
        factors.push_back((*fitting)[1]);
    } else if (d <= 0) {
        if (pair == FriendlyPair::TwentyFiveAndFour) {
            factors.push_back(25 * upScale(rng, l));
            factors.push_back(4 * upScale(rng, l));
        } else if (pair == FriendlyPair::HundredTwentyFiveAndEight) {
            factors.push_back(125 * upScale(rng, l));
            factors.push_back(8 * upScale(rng, l));
        } else {
            factors.push_back(5 * upScale(rng, l));
            const double even = static_cast<double>(2 * randomBetween(rng, 1, 4));
            factors.push_back(even * upScale(rng, l));
        }
    } else {
        const std::int64_t form = randomBetween(rng, 1, 3);
        // The pair (big, small) and the bound of its up-scales; 25 and 4 scale up by the places.
        double big = 125, small = 8;
        int bound = l;
        if (pair == FriendlyPair::TwentyFiveAndFour) {
            big = 25;
            small = 4;
            bound = d;
        }
        if (pair == FriendlyPair::FiveAndEven)
            big = 5;
        const double first = form == 2 ? big * upScale(rng, bound) : big / downScale(rng, d);
        factors.push_back(first);
        if (pair == FriendlyPair::FiveAndEven) {
            const std::int64_t pick = randomBetween(rng, 1, 3);
            small = pick == 1 ? 2 : (pick == 2 ? 6 : 8);
        }
        factors.push_back(form == 1 ? small * upScale(rng, bound) : small / downScale(rng, d));
    }

    std::string candidate;
    while (!factors.empty()) {
        const auto index =
            static_cast<std::size_t>(randomBetween(rng, 1, static_cast<std::int64_t>(factors.size())) - 1);
        candidate += factorText(factors[index], d);
        factors.erase(factors.begin() + static_cast<std::ptrdiff_t>(index));
        if (!factors.empty())
            candidate += "*";
    }
    return candidate;
}

} // namespace pellumo::core
