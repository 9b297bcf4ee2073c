#include "core/upperkinds/FactorKinds.h"

#include <algorithm>
#include <numeric>

#include "core/engine/RandomSource.h"

namespace pellumo::core {

namespace {

int maximumOf(const FactorSettings& settings) {
    return std::clamp(settings.maximum, 10, 200);
}

// Two different numbers of the range with a common factor above 1 and neither a multiple of the
// other half the time, so that the easy case (one divides the other) is not the rule.
std::optional<std::pair<std::int64_t, std::int64_t>> drawPair(const FactorSettings& settings,
                                                              RandomSource& rng) {
    const std::int64_t a = rng.uniform(2, maximumOf(settings));
    const std::int64_t b = rng.uniform(2, maximumOf(settings));
    if (a == b || (std::gcd(a, b) == 1 && rng.uniform(0, 3) != 0))
        return std::nullopt;
    if ((a % b == 0 || b % a == 0) && rng.uniform(0, 1) == 0)
        return std::nullopt;
    return std::pair{a, b};
}

} // namespace

bool isPrime(std::int64_t n) {
    if (n < 2)
        return false;
    for (std::int64_t d = 2; d * d <= n; ++d) {
        if (n % d == 0)
            return false;
    }
    return true;
}

std::string primeFactorText(std::int64_t n) {
    std::string text;
    for (std::int64_t d = 2; n > 1; ++d) {
        while (n % d == 0) {
            text += (text.empty() ? "" : "×") + std::to_string(d);
            n /= d;
        }
    }
    return text;
}

std::optional<SheetItem> drawGreatestCommonFactor(const FactorSettings& settings, RandomSource& rng) {
    const auto pair = drawPair(settings, rng);
    if (!pair)
        return std::nullopt;
    SheetItem item;
    item.text = std::to_string(pair->first) + "和" + std::to_string(pair->second) + "的最大公因数是";
    item.answer = std::to_string(std::gcd(pair->first, pair->second));
    return item;
}

std::optional<SheetItem> drawLeastCommonMultiple(const FactorSettings& settings, RandomSource& rng) {
    const auto pair = drawPair(settings, rng);
    // Multiples beyond a few hundred are not asked of a primary pupil.
    if (!pair || std::lcm(pair->first, pair->second) > 300)
        return std::nullopt;
    SheetItem item;
    item.text = std::to_string(pair->first) + "和" + std::to_string(pair->second) + "的最小公倍数是";
    item.answer = std::to_string(std::lcm(pair->first, pair->second));
    return item;
}

std::optional<SheetItem> drawPrimeCheck(const FactorSettings& settings, RandomSource& rng) {
    const std::int64_t n = rng.uniform(2, maximumOf(settings));
    // Even numbers above 2 and multiples of 5 are told at a glance; keep a few of them only.
    if (n > 5 && (n % 2 == 0 || n % 5 == 0) && rng.uniform(0, 3) != 0)
        return std::nullopt;
    SheetItem item;
    item.text = std::to_string(n) + "是质数还是合数？";
    item.answer = isPrime(n) ? "质数" : "合数";
    return item;
}

std::optional<SheetItem> drawPrimeFactorize(const FactorSettings& settings, RandomSource& rng) {
    const std::int64_t n = rng.uniform(4, maximumOf(settings));
    if (isPrime(n))
        return std::nullopt;
    SheetItem item;
    item.text = std::to_string(n) + "=";
    item.answer = primeFactorText(n);
    return item;
}

} // namespace pellumo::core
