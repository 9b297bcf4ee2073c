/*
 * Draws the circle and signed-number exercises of grade 6 as exact Fractions. drawCircle works
 * with π as 3.14, so every answer is a decimal that ends, and drawNegativeCompare writes its
 * numbers in the textbook's signed form.
 */
#include "core/upperkinds/MeasureKinds.h"

#include <algorithm>

#include "core/engine/Fraction.h"
#include "core/engine/RandomSource.h"
#include "core/upperkinds/ExactDecimal.h"

namespace pellumo::core {

namespace {

// π as 314/100, so a whole or half radius always gives a finite decimal.
const Fraction kPi(314, 100);

// "－3", "－0.5", "4" as a textbook writes a signed number.
std::string signedText(const Fraction& value) {
    const std::string text = *finiteDecimalText(value);
    // Only the leading ASCII minus becomes the full-width sign: "-0.5" gives "－0.5".
    return text[0] == '-' ? "－" + text.substr(1) : text;
}

} // namespace

std::optional<SheetItem> drawCircle(const CircleSettings& settings, RandomSource& rng) {
    static constexpr const char* kUnits[] = {"厘米", "分米", "米"};
    const std::int64_t length = rng.uniform(1, std::clamp(settings.maximum, 2, 50));
    const bool diameter = rng.uniform(0, 1) == 0;
    const bool area = settings.ask == 2 || (settings.ask == 0 && rng.uniform(0, 1) == 0);
    const std::string unit = kUnits[rng.uniform(0, 2)];
    // A diameter is halved first: diameter 6 gives r = 3, an area of 3.14 × 3 × 3 = 28.26 and a
    // circumference of 3.14 × 3 × 2 = 18.84.
    const Fraction r = diameter ? Fraction(length, 2) : Fraction(length);
    const Fraction value = area ? kPi * r * r : kPi * r * Fraction(2);
    SheetItem item;
    item.text = std::string(diameter ? "直径" : "半径") + std::to_string(length) + unit + "的圆，" +
                (area ? "面积是" : "周长是");
    item.answer = *finiteDecimalText(value) + (area ? "平方" : "") + unit;
    return item;
}

std::optional<SheetItem> drawNegativeCompare(const NegativeSettings& settings, RandomSource& rng) {
    const std::int64_t maximum = std::clamp(settings.maximum, 5, 100);
    // scale 10 gives one-place numbers, a numerator of up to ±maximum × 10 over 10.
    const std::int64_t scale = settings.decimals && rng.uniform(0, 1) == 0 ? 10 : 1;
    const Fraction a(rng.uniform(-maximum * scale, maximum * scale), scale);
    const Fraction b(rng.uniform(-maximum * scale, maximum * scale), scale);
    // At least one of the two is below 0: that is what the exercise is about.
    if (!(a < Fraction(0)) && !(b < Fraction(0)))
        return std::nullopt;
    SheetItem item;
    item.placement = AnswerPlacement::ComparisonSign;
    item.text = signedText(a) + "○" + signedText(b);
    item.answer = a == b ? "=" : (a < b ? "<" : ">");
    return item;
}

} // namespace pellumo::core
