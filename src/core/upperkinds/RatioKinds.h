#pragma once
// Ratios, proportions and percents of grade 6, exact:
//  ratio-simplify   化简比：12:18=       -> 2:3 (also of decimals 0.6:0.9 and fractions 1/2:1/3)
//  ratio-value      求比值：12:18=       -> 2/3 (a whole number or a fraction in lowest terms)
//  ratio-share      把60按2:3分配：      -> 24，36
//  proportion-solve x:6=4:8              -> x=3
//  percent-of       12是60的百分之几？   -> 20%

#include <optional>

#include "core/items/SheetItem.h"

namespace pellumo::core {

class RandomSource;

struct RatioSettings {
    int maximum = 12;  // terms of the simplest ratio from 1 to this, 2 to 20
    int termForms = 0; // ratio-simplify: 0 whole numbers, 1 decimals too, 2 fractions too
};

std::optional<SheetItem> drawRatioSimplify(const RatioSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawRatioValue(const RatioSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawRatioShare(const RatioSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawProportionSolve(const RatioSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawPercentOf(const RatioSettings& settings, RandomSource& rng);

} // namespace pellumo::core
