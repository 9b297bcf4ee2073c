#pragma once
// Factors and multiples of grade 5:
//  greatest-common-factor  12和18的最大公因数是  -> 6
//  least-common-multiple   4和6的最小公倍数是    -> 12
//  prime-check             51是质数还是合数？    -> 合数 (2 to the maximum; 1 is left out)
//  prime-factorize         60=                   -> 2×2×3×5 (the primes from small to large)

#include <cstdint>
#include <optional>
#include <string>

#include "core/items/SheetItem.h"

namespace pellumo::core {

class RandomSource;

struct FactorSettings {
    int maximum = 60; // numbers from 2 (4 for factorizing) up to this, at most 200
};

std::optional<SheetItem> drawGreatestCommonFactor(const FactorSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawLeastCommonMultiple(const FactorSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawPrimeCheck(const FactorSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawPrimeFactorize(const FactorSettings& settings, RandomSource& rng);

bool isPrime(std::int64_t n);
// "2×2×3×5"; "7" for a prime.
std::string primeFactorText(std::int64_t n);

} // namespace pellumo::core
