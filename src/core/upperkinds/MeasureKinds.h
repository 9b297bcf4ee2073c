#pragma once
// Circles and negative numbers of grade 6:
//  circle           半径3厘米的圆，周长是  -> 18.84厘米; 直径6米的圆，面积是 -> 28.26平方米 (π is 3.14)
//  negative-compare －3○－5               -> >

#include <optional>

#include "core/items/SheetItem.h"

namespace pellumo::core {

class RandomSource;

struct CircleSettings {
    int ask = 0;      // 0 both, 1 circumference, 2 area
    int maximum = 10; // radius (or diameter) in whole units from 1 to this, 2 to 50
};

struct NegativeSettings {
    int maximum = 20;      // numbers from -maximum to maximum, 5 to 100
    bool decimals = false; // numbers with one place as well
};

std::optional<SheetItem> drawCircle(const CircleSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawNegativeCompare(const NegativeSettings& settings, RandomSource& rng);

} // namespace pellumo::core
