/*
 * Builds power exercises: a base raised to the power 2, 3 or 4, or, for the powers-of-ten
 * precision, a digit times a power of ten. The base is either a whole number from the operand
 * range or, one time in four, a one-place decimal held as an integer count of tenths. The power is
 * therefore computed exactly, and scaledText writes it without rounding. The equation kinds hide
 * the base, or the exponent of ten, and answer with it; the other kinds answer with the power.
 */
#include "core/calculation/PowerExercise.h"

#include <algorithm>

#include "core/calculation/ExpressionRequest.h"
#include "core/engine/NumberHelpers.h"
#include "core/settings/SettingsTables.h"

namespace pellumo::core {

namespace {

// The decimal text of m / 10^places, exact ("0.008", "1.44", "9").
std::string scaledText(std::int64_t m, int places) {
    // Pads with zeros before placing the point: m = 8 with places = 3 gives "0008", then "0.008";
    // m = 900 with places = 2 gives "9.00", which is trimmed to "9".
    std::string digits = std::to_string(m);
    if (places == 0)
        return digits;
    if (static_cast<int>(digits.size()) <= places)
        digits.insert(0, static_cast<std::size_t>(places) - digits.size() + 1, '0');
    digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
    while (digits.back() == '0')
        digits.pop_back();
    if (digits.back() == '.')
        digits.pop_back();
    return digits;
}

std::string powerName(int exponent) {
    if (exponent == 2)
        return "的平方";
    if (exponent == 3)
        return "的立方";
    return "的" + std::to_string(exponent) + "次方";
}

// "10的5次方", "3×10的4次方"; hidden: "10的(  )次方=100000", answered by the exponent.
BuiltExercise buildPowerOfTen(RandomSource& rng, const ExpressionRequest& request) {
    const int exponent = static_cast<int>(randomBetween(rng, kSmallestTenExponent, kLargestTenExponent));
    // One time in three a digit times the power.
    const std::int64_t digit = randomBetween(rng, 1, 3) == 1 ? randomBetween(rng, 2, 9) : 1;
    // With digit 3 and exponent 4 the power is 30000, shown as "3×10的4次方".
    std::int64_t power = digit;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    const std::string lead = digit == 1 ? "10的" : std::to_string(digit) + "×10的";
    BuiltExercise built;
    if (FormulaKind::hidesNumber(request.formulaKind)) {
        built.display = lead + std::string(FormulaKind::hiddenNumberMark(request.formulaKind)) +
                        "次方=" + std::to_string(power);
        built.answer = std::to_string(exponent);
    } else {
        built.display = lead + std::to_string(exponent) + "次方";
        built.answer = std::to_string(power);
    }
    built.value = static_cast<double>(power);
    return built;
}

} // namespace

// Precision positions 0, 1 and 2 fix the exponent at 2, 3 and 4; any other position draws one of
// the three at random.
int powerExponent(RandomSource& rng, int precisionIndex) {
    if (precisionIndex >= 0 && precisionIndex <= 2)
        return precisionIndex + 2;
    return static_cast<int>(randomBetween(rng, 2, 4));
}

std::optional<BuiltExercise> buildPowerExercise(RandomSource& rng, const ExpressionRequest& request,
                                                int precisionIndex) {
    if (precisionIndex == kPowersOfTenPrecision)
        return buildPowerOfTen(rng, request);
    const int exponent = powerExponent(rng, precisionIndex);
    std::int64_t base = 0;
    int places = 0;
    if (randomBetween(rng, 1, 4) == 1) {
        base = randomBetween(rng, 1, 20); // 0.1 … 2.0
        places = 1;
        if (base % 10 == 0)
            return std::nullopt; // a whole number written as a decimal
        // The operand range is compared in tenths: with operands 1 … 9 the base must lie in 10 …
        // 90, so 0.1 … 0.9 are refused and 1.1 … 1.9 are kept.
        if (base < static_cast<std::int64_t>(request.operandMinimum) * 10 ||
            base > static_cast<std::int64_t>(request.operandMaximum) * 10)
            return std::nullopt; // outside the operand range
    } else {
        base = static_cast<std::int64_t>(
            digitwiseRandom(rng, request.operandMinimum, request.operandMaximum, 0, false));
    }
    // Exact in 64 bits, and no more digits than a worksheet cell holds.
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        // Refuses a power above 10^12; base 0 skips this test, and its power is 0 from the first
        // step on.
        if (base != 0 && power > 1000000000000LL / base)
            return std::nullopt;
        power *= base;
    }
    // With excludeEasy, the whole bases 0 and 1 are refused; decimal bases are kept.
    if (request.excludeEasy && places == 0 && base <= 1)
        return std::nullopt;
    BuiltExercise built;
    const std::string baseText = scaledText(base, places);
    const std::string powerText = scaledText(power, places * exponent);
    if (FormulaKind::hidesNumber(request.formulaKind)) {
        // The equation kinds hide the base: "x的平方=9", "(  )的立方=0.008". Bases are never
        // negative, so the hidden number is the only one that makes the equation exact.
        built.display = std::string(FormulaKind::hiddenNumberMark(request.formulaKind)) +
                        powerName(exponent) + "=" + powerText;
        built.answer = baseText;
    } else {
        built.display = baseText + powerName(exponent);
        built.answer = powerText;
    }
    built.value = static_cast<double>(power);
    // Turns the scaled power back into units: base 1.2 squared is 144 in hundredths, so the value
    // is 1.44.
    for (int i = 0; i < places * exponent; ++i)
        built.value /= 10;
    return built;
}

} // namespace pellumo::core
