#pragma once
// Fraction exercises of grades 5 and 6, exact (Fraction), answers in lowest terms:
//  fraction-reduce          12/18=               -> 2/3
//  fraction-common-denominator 2/3和3/4通分：    -> 8/12，9/12 (the least common denominator)
//  fraction-decimal         3/4=  or  0.35=      -> 0.75, 7/20 (decimals that end)
//  fraction-unlike-add      1/2＋1/3=            -> 5/6 (an improper result as 7/6)
//  reciprocal               3/4的倒数是          -> 4/3 (of a whole number, a fraction, a decimal)
//  percent-convert          0.35=  3/5=  45%=    -> 35%, 60%, 0.45 or 9/20

#include <optional>

#include "core/items/SheetItem.h"

namespace pellumo::core {

class RandomSource;

struct FractionSettings {
    int maxDenominator = 12; // 2 to 30 (before reducing, up to 60)
    // fraction-unlike-add: 0 addition and subtraction, 1 addition, 2 subtraction; three terms.
    int operations = 0;
    bool threeTerms = false;
    // fraction-decimal and percent-convert: 0 both ways, 1 to a decimal (percent), 2 to a fraction.
    int direction = 0;
};

std::optional<SheetItem> drawFractionReduce(const FractionSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawCommonDenominator(const FractionSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawFractionDecimal(const FractionSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawUnlikeFractionSum(const FractionSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawReciprocal(const FractionSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawPercentConvert(const FractionSettings& settings, RandomSource& rng);

} // namespace pellumo::core
