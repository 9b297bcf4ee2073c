#pragma once
// Decimal multiplication and division of grade 5, exact: every number is a Fraction whose
// decimal is written as the textbook writes it. A draw gives one item or nothing (the caller
// draws again).
//  decimal-multiply  2.35×1.2=2.82 (the product without the zeros after its last digit)
//  decimal-divide    7.56÷0.6=12.6 (a quotient that ends within the places asked)
//  Both may be set in vertical form (竖式): the same draws, the item a vertical form or a
//  vertical division with the numbers as written (VerticalFigure.h lays it out).
//  quotient-approx   保留两位小数：8.5÷3≈2.83 (halves up, zeros kept: 2.80)
//  recurring-decimal 4÷7=0.5̇71428̇ (dots over the first and last recurring digit)

#include <optional>

#include "core/items/SheetItem.h"

namespace pellumo::core {

class RandomSource;

struct DecimalMultiplySettings {
    int maxPlaces = 2;        // decimal places of each factor, 1 to 3
    int digits = 3;           // digits of the first factor, 2 to 4
    bool wholeSecond = false; // 小数乘整数: the second factor a whole number
    bool vertical = false;    // 竖式 instead of 横式
};

struct DecimalDivideSettings {
    bool decimalDivisor = false; // 0.6, 2.5 instead of 7, 12
    int quotientPlaces = 2;      // places of the quotient at most, 1 to 3
    bool vertical = false;       // 竖式 instead of 横式
};

struct QuotientApproxSettings {
    int places = 2; // 0 a whole number, 1 or 2 places
};

struct RecurringDecimalSettings {
    int maxDivisor = 12; // divisors from 3 up to this (at most 99)
};

std::optional<SheetItem> drawDecimalMultiply(const DecimalMultiplySettings& settings, RandomSource& rng);
std::optional<SheetItem> drawDecimalDivide(const DecimalDivideSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawQuotientApprox(const QuotientApproxSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawRecurringDecimal(const RecurringDecimalSettings& settings, RandomSource& rng);

} // namespace pellumo::core
