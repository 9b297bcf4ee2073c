/*
 * Draws many decimal exercises for each combination of settings and checks every answer as an
 * exact Fraction against the numbers printed in the text. placesOf and lastPlace measure decimal
 * places, so the tests can bound them and build a wrong answer one unit of the last place away,
 * which the judge must refuse. Rounded quotients are recomputed by half-up rounding and recurring
 * quotients by long division. A generator that prints a wrong digit therefore fails even when its
 * text looks well formed.
 */
#include <gtest/gtest.h>

#include <set>

#include "KindTestSupport.h"
#include "core/upperkinds/DecimalKinds.h"
#include "core/upperkinds/ExactDecimal.h"
#include "core/upperkinds/KindAnswers.h"

namespace pellumo::core {
namespace {

using testing::between;
using testing::drawMany;
using testing::placesOf;
using testing::valueOf;

// One unit of the last place of a decimal text ("2.82" -> 0.01).
Fraction lastPlace(const std::string& text) {
    // Divides by ten once per decimal place, so "2.82" gives 1/100 and a whole number gives 1.
    Fraction unit(1);
    for (int i = 0; i < placesOf(text); ++i)
        unit = unit / Fraction(10);
    return unit;
}

TEST(DecimalMultiply, productsAreExactAndKeepTheirSettings) {
    for (const int maxPlaces : {1, 2, 3}) {
        for (const int digits : {2, 4}) {
            for (const bool wholeSecond : {false, true}) {
                SCOPED_TRACE(::testing::Message() << maxPlaces << " places, " << digits << " digits");
                const DecimalMultiplySettings settings{maxPlaces, digits, wholeSecond};
                for (const SheetItem& item :
                     drawMany([&](RandomSource& rng) { return drawDecimalMultiply(settings, rng); })) {
                    const std::string a = between(item.text, "", "×"), b = between(item.text, "×", "=");
                    ASSERT_EQ(*valueOf(a) * *valueOf(b), valueOf(item.answer)) << item.text << item.answer;
                    EXPECT_LE(placesOf(a), maxPlaces);
                    EXPECT_LE(placesOf(b), maxPlaces);
                    // At least one factor has decimal places. With wholeSecond, the decimal factor
                    // is the first and the second is whole.
                    EXPECT_TRUE(placesOf(a) + placesOf(b) > 0) << item.text;
                    if (wholeSecond) {
                        EXPECT_TRUE(placesOf(a) > 0 && placesOf(b) == 0) << item.text;
                    }
                    // Trailing zeros of a decimal product are dropped, so 1.5×0.2 must be written
                    // 0.3, not 0.30.
                    EXPECT_TRUE(placesOf(item.answer) == 0 || item.answer.back() != '0')
                        << "a product is written without its last zeros: " << item.answer;
                    EXPECT_TRUE(judgeNumber(item, valueOf(item.answer)->text()));
                    // Adding one unit of the answer's last place gives a plausible wrong answer;
                    // for a whole answer that unit is 1.
                    EXPECT_FALSE(judgeNumber(item, (*valueOf(item.answer) + lastPlace(item.answer)).text()));
                }
            }
        }
    }
}

TEST(DecimalDivide, quotientsEndWithinThePlacesAsked) {
    for (const bool decimalDivisor : {false, true}) {
        for (const int places : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << decimalDivisor << " " << places);
            const DecimalDivideSettings settings{decimalDivisor, places};
            std::set<std::string> texts;
            for (const SheetItem& item :
                 drawMany([&](RandomSource& rng) { return drawDecimalDivide(settings, rng); })) {
                const std::string a = between(item.text, "", "÷"), b = between(item.text, "÷", "=");
                ASSERT_EQ(*valueOf(a) / *valueOf(b), valueOf(item.answer)) << item.text << item.answer;
                EXPECT_LE(placesOf(item.answer), places);
                // The divisor has decimal places exactly when decimalDivisor is set. A division of
                // two whole numbers must still give a decimal quotient.
                EXPECT_EQ(placesOf(b) > 0, decimalDivisor) << item.text;
                EXPECT_TRUE(placesOf(a) > 0 || placesOf(item.answer) > 0) << item.text;
                EXPECT_FALSE(judgeNumber(item, (*valueOf(item.answer) + lastPlace(item.answer)).text()));
                texts.insert(item.text);
            }
            // Distinct exercise texts are counted per setting, and more than 1000 are required.
            EXPECT_GT(texts.size(), 1000u) << "enough different exercises for a sheet without repeats";
        }
    }
}

TEST(QuotientApprox, roundsHalfUpToThePlacesKept) {
    const char* notes[] = {"保留整数：", "保留一位小数：", "保留两位小数："};
    for (const int places : {0, 1, 2}) {
        const QuotientApproxSettings settings{places};
        for (const SheetItem& item :
             drawMany([&](RandomSource& rng) { return drawQuotientApprox(settings, rng); })) {
            ASSERT_EQ(item.text.rfind(notes[places], 0), 0u) << item.text;
            const Fraction q =
                *valueOf(between(item.text, "：", "÷")) / *valueOf(between(item.text, "÷", "≈"));
            // Rounded in the test as floor(q * 10^p + 1/2).
            Fraction scale(1);
            for (int i = 0; i < places; ++i)
                scale = scale * Fraction(10);
            const Fraction shifted = q * scale + Fraction(1, 2);
            // The integer part of the shifted value over the scale is the rounded result. For
            // example, q = 7/3 with one place gives 70/3 + 1/2 = 143/6, whose integer part 23
            // gives 2.3.
            const Fraction rounded(shifted.numerator() / shifted.denominator(), scale.numerator());
            ASSERT_EQ(valueOf(item.answer), rounded) << item.text << item.answer;
            EXPECT_EQ(placesOf(item.answer), places) << item.answer;
            // The quotient must not end exactly at the places kept, so the rounding always drops
            // something.
            EXPECT_NE(q * scale, Fraction((q * scale).numerator() / (q * scale).denominator()))
                << "the quotient goes on past the places kept";
            EXPECT_TRUE(judgeRounded(item, item.answer));
            // One unit of the kept place above the rounded answer is refused.
            EXPECT_FALSE(judgeRounded(item, (rounded + Fraction(1) / scale).text()));
        }
    }
}

TEST(RecurringDecimal, dotsMarkTheRecurringPartOfTheQuotient) {
    const std::string dot(kRecurringDot);
    for (const int maxDivisor : {9, 30}) {
        for (const SheetItem& item : drawMany([&](RandomSource& rng) {
                 return drawRecurringDecimal(RecurringDecimalSettings{maxDivisor}, rng);
             })) {
            const std::int64_t a = std::stoll(between(item.text, "", "÷"));
            const std::int64_t b = std::stoll(between(item.text, "÷", "="));
            ASSERT_LE(b, maxDivisor);
            // The digits written, the dotted span repeated, against long division in the test.
            std::string written, repeated;
            std::size_t firstDot = std::string::npos, lastDot = std::string::npos;
            for (std::size_t i = 0; i < item.answer.size(); ++i) {
                // The dot follows the digit it marks, so its position is that of the last digit
                // written so far. A second dot sets the end of the recurring span.
                if (item.answer.compare(i, dot.size(), dot) == 0) {
                    (firstDot == std::string::npos ? firstDot : lastDot) = written.size() - 1;
                    i += dot.size() - 1;
                } else {
                    written += item.answer[i];
                }
            }
            ASSERT_NE(firstDot, std::string::npos) << item.answer;
            // A single dot means a one-digit period, and the last dot must sit on the final
            // written digit.
            if (lastDot == std::string::npos)
                lastDot = firstDot;
            ASSERT_EQ(lastDot, written.size() - 1) << item.answer;
            const std::string period = written.substr(firstDot);
            std::string expanded = written;
            // The period is repeated out to 40 characters and compared with 40 characters of long
            // division. For example, 1÷6 written as 0.16 with the 6 dotted expands to 0.1666…
            while (expanded.size() < 40)
                expanded += period;
            std::string division = std::to_string(a / b) + ".";
            // Each step multiplies the remainder by ten, appends one quotient digit and keeps the
            // new remainder.
            for (std::int64_t r = a % b; division.size() < 40; r %= b) {
                r *= 10;
                division += static_cast<char>('0' + r / b);
            }
            ASSERT_EQ(expanded.substr(0, 40), division) << item.text << item.answer;
            // The shortest period, starting as early as it can.
            for (std::size_t len = 1; len < period.size(); ++len)
                EXPECT_FALSE(period.size() % len == 0 && period.substr(len) + period.substr(0, len) == period)
                    << item.answer;
            // The period must be the shortest, so "33" with both digits dotted fails because a
            // rotation by one reproduces it. It must also start as early as it can: dotting 61 in
            // 0.161 fails because its last digit equals the digit before it, and 16 dotted in 0.16
            // starts earlier.
            EXPECT_NE(written[firstDot - 1], period.back()) << item.answer;
            // The judge accepts the period in parentheses, such as 0.1(6). It refuses the expanded
            // digits cut two places past the written length.
            EXPECT_TRUE(judgeRecurring(item, written.substr(0, firstDot) + "(" + period + ")"));
            EXPECT_FALSE(judgeRecurring(item, expanded.substr(0, written.size() + 2)));
        }
    }
}

} // namespace
} // namespace pellumo::core
