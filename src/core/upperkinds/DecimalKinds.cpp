/*
 * Draws grade-5 decimal exercises exactly, as Fractions. Numbers come from drawDecimal, results
 * come from Fraction arithmetic, and the text comes from finiteDecimalText or the rounding and
 * recurring helpers. Each draw checks its result against the sheet's limits and returns nothing
 * when they fail, so the caller draws again. Vertical settings change only the placement and add
 * the operands, operators and, for multiplication, partial products.
 */
#include "core/upperkinds/DecimalKinds.h"

#include <algorithm>

#include "core/engine/Fraction.h"
#include "core/engine/RandomSource.h"
#include "core/upperkinds/ExactDecimal.h"

namespace pellumo::core {

namespace {

std::string decimal(const Fraction& value) {
    // A value with no finite decimal falls back to the Fraction's own text.
    return finiteDecimalText(value).value_or(value.text());
}

// A number of `digits` digits whose last digit is not 0, with `places` of them after the point.
Fraction drawDecimal(RandomSource& rng, int digits, int places) {
    // Adding 1 to 9 to an n ending in 0 keeps it below 10^digits: 990 becomes 991 to 999. With
    // digits 3 and places 2, n=235 gives 2.35; places above digits give leading zeros, so 35 with
    // 3 places gives 0.035.
    std::int64_t n = rng.uniform(tenToThe(digits - 1), tenToThe(digits) - 1);
    if (n % 10 == 0)
        n += rng.uniform(1, 9);
    return {n, tenToThe(places)};
}

std::string quotientText(const Fraction& dividend, const Fraction& divisor) {
    return decimal(dividend) + "÷" + decimal(divisor);
}

} // namespace

std::optional<SheetItem> drawDecimalMultiply(const DecimalMultiplySettings& settings, RandomSource& rng) {
    const int maxPlaces = std::clamp(settings.maxPlaces, 1, 3);
    const int digits = std::clamp(settings.digits, 2, 4);
    // At least one factor has places. With wholeSecond the first factor takes 1 or more; otherwise
    // a first factor with none forces the second to take 1 or 2.
    const int placesA =
        static_cast<int>(rng.uniform(settings.wholeSecond ? 1 : 0, std::min(maxPlaces, digits)));
    const int placesB = settings.wholeSecond
                            ? 0
                            : static_cast<int>(rng.uniform(placesA == 0 ? 1 : 0, std::min(maxPlaces, 2)));
    const Fraction a = drawDecimal(rng, digits, placesA);
    // The second factor has 1 or 2 digits, never fewer than its places.
    const Fraction b = drawDecimal(rng, static_cast<int>(rng.uniform(std::max(1, placesB), 2)), placesB);
    // Multiplying by 1 is no exercise, and only a one-digit whole second factor can equal 1.
    if (b == Fraction(1))
        return std::nullopt;
    SheetItem item;
    item.text = decimal(a) + "×" + decimal(b) + "=";
    item.answer = decimal(a * b);
    if (settings.vertical) {
        item.placement = AnswerPlacement::VerticalForm;
        item.operands = {decimal(a), decimal(b)};
        item.operators = {"×"};
        // A partial product for each digit of a multiplier of two or more digits, from its last
        // digit up, worked on the digits without the points.
        const std::int64_t multiplicand = a.numerator() * (tenToThe(placesA) / a.denominator());
        const std::string multiplier = std::to_string(b.numerator() * (tenToThe(placesB) / b.denominator()));
        if (multiplier.size() >= 2) {
            for (auto digit = multiplier.rbegin(); digit != multiplier.rend(); ++digit)
                item.partialProducts.push_back(std::to_string(multiplicand * (*digit - '0')));
        }
    }
    return item;
}

std::optional<SheetItem> drawDecimalDivide(const DecimalDivideSettings& settings, RandomSource& rng) {
    const int places = std::clamp(settings.quotientPlaces, 1, 3);
    const Fraction quotient =
        drawDecimal(rng, static_cast<int>(rng.uniform(2, 3)), static_cast<int>(rng.uniform(0, places)));
    Fraction divisor = settings.decimalDivisor ? drawDecimal(rng, static_cast<int>(rng.uniform(1, 2)),
                                                             static_cast<int>(rng.uniform(1, 2)))
                                               : Fraction(rng.uniform(2, 25));
    // The divisor's kind must match the setting: a whole divisor is refused when decimalDivisor is
    // set, and a decimal one when it is not.
    if (divisor == Fraction(1) || divisor.isWhole() == settings.decimalDivisor)
        return std::nullopt;
    const Fraction dividend = quotient * divisor;
    // The dividend is written with at most three places and is itself a decimal exercise.
    const auto dividendText = finiteDecimalText(dividend);
    // A dividend is refused if it has over 7 characters or more than 3 digits after the point
    // ("12.3456": 7 − 2 = 5 > 4). It is also refused if it is whole and the quotient is whole too,
    // as in 12÷0.5=24. A kept draw is 12.6 × 0.6 = 7.56.
    if (!dividendText || dividendText->size() > 7 ||
        (dividendText->find('.') != std::string::npos &&
         dividendText->size() - dividendText->find('.') > 4) ||
        (dividend.isWhole() && quotient.isWhole()))
        return std::nullopt;
    SheetItem item;
    item.text = quotientText(dividend, divisor) + "=";
    item.answer = decimal(quotient);
    if (settings.vertical) {
        item.placement = AnswerPlacement::VerticalDivision;
        item.operands = {decimal(dividend), decimal(divisor)};
        item.operators = {"÷"};
    }
    return item;
}

std::optional<SheetItem> drawQuotientApprox(const QuotientApproxSettings& settings, RandomSource& rng) {
    static constexpr const char* kPlaces[] = {"保留整数", "保留一位小数", "保留两位小数"};
    const int places = std::clamp(settings.places, 0, 2);
    const Fraction dividend =
        drawDecimal(rng, static_cast<int>(rng.uniform(2, 3)), static_cast<int>(rng.uniform(0, 2)));
    // The divisor is a two-digit decimal with one place, such as 8.5, or a whole number from 3 to
    // 19.
    const Fraction divisor = rng.uniform(0, 2) == 0 ? drawDecimal(rng, 2, 1) : Fraction(rng.uniform(3, 19));
    const Fraction quotient = dividend / divisor;
    // The quotient must go on past the places kept, or there is nothing to round.
    const auto exact = finiteDecimalText(quotient);
    const auto point = exact ? exact->find('.') : std::string::npos;
    // A quotient with no finite decimal always passes; 8.5÷5 = 1.7 with two places kept ends
    // within them and is dropped.
    if (exact && (point == std::string::npos || static_cast<int>(exact->size() - point - 1) <= places))
        return std::nullopt;
    if (quotient < Fraction(1, 10))
        return std::nullopt;
    SheetItem item;
    item.text = std::string(kPlaces[places]) + "：" + quotientText(dividend, divisor) + "≈";
    // 8.5÷3 kept to two places gives 2.83.
    item.answer = roundedDecimalText(quotient, places);
    return item;
}

std::optional<SheetItem> drawRecurringDecimal(const RecurringDecimalSettings& settings, RandomSource& rng) {
    // The dividend runs up to three times the divisor, so quotients above 1 such as 20÷7 occur.
    const std::int64_t divisor = rng.uniform(3, std::clamp(settings.maxDivisor, 3, 99));
    const std::int64_t dividend = rng.uniform(1, divisor * 3);
    const Fraction quotient(dividend, divisor);
    // Recurring parts longer than six digits are not written out on a primary sheet.
    const int length = recurringLength(quotient);
    // Length 0 means the quotient ends, as in 3÷4. The decimal of 1÷17 repeats 16 digits and is
    // dropped, while 4÷7 repeats 6 and is kept.
    if (length == 0 || length > 6)
        return std::nullopt;
    SheetItem item;
    item.text = std::to_string(dividend) + "÷" + std::to_string(divisor) + "=";
    item.answer = recurringDecimalText(quotient);
    return item;
}

} // namespace pellumo::core
