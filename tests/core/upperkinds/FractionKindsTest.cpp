/*
 * Draws many fraction items under several settings and checks each answer exactly, reading the
 * texts with valueOf from the shared test support rather than the kinds' own parsers. The items
 * cover reduction, common denominators, sums of unlike fractions, fraction–decimal and percent
 * conversions, and reciprocals. Each block cuts numbers out of the text with between, compares
 * their values and checks the answer's written form. The matching judge must then accept the
 * answer and refuse a near miss, often the exercise itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "KindTestSupport.h"
#include "core/upperkinds/FractionKinds.h"
#include "core/upperkinds/KindAnswers.h"

namespace pellumo::core {
namespace {

using testing::between;
using testing::drawMany;
using testing::inLowestTerms;
using testing::valueOf;

TEST(FractionKinds, reducedAndCommonDenominatorFractionsAreExact) {
    for (const int maxDenominator : {6, 12, 30}) {
        FractionSettings settings;
        settings.maxDenominator = maxDenominator;
        for (const SheetItem& item :
             drawMany([&](RandomSource& rng) { return drawFractionReduce(settings, rng); })) {
            const std::string shown = between(item.text, "", "=");
            ASSERT_EQ(valueOf(shown), valueOf(item.answer));
            // The shown fraction is not already reduced, so the exercise has work to do.
            ASSERT_FALSE(inLowestTerms(shown)) << item.text;
            // The slash is required because inLowestTerms also accepts whole numbers.
            ASSERT_TRUE(inLowestTerms(item.answer) && item.answer.find('/') != std::string::npos)
                << item.answer;
            EXPECT_FALSE(judgeFractionInLowestTerms(item, shown));
            EXPECT_TRUE(judgeFractionInLowestTerms(item, item.answer));
        }
        for (const SheetItem& item :
             drawMany([&](RandomSource& rng) { return drawCommonDenominator(settings, rng); })) {
            const std::string a = between(item.text, "", "和"), b = between(item.text, "和", "通分");
            const std::string x = between(item.answer, "", "，"), y = between(item.answer, "，", "");
            ASSERT_EQ(valueOf(a), valueOf(x));
            ASSERT_EQ(valueOf(b), valueOf(y));
            const std::int64_t da = valueOf(a)->denominator(), db = valueOf(b)->denominator();
            const std::string common = between(x, "/", "");
            // Both converted fractions share one denominator.
            ASSERT_EQ(common, between(y, "/", ""));
            // The least common denominator: the first multiple of one denominator the other divides.
            std::int64_t least = da;
            // For denominators 4 and 6: 4 and 8 are not multiples of 6, but 12 is, so the least is
            // 12.
            while (least % db != 0)
                least += da;
            ASSERT_EQ(std::stoll(common), least) << item.text << item.answer;
            // The unconverted fractions have equal values but must still be refused by the list
            // judge.
            EXPECT_FALSE(judgeNumberList(item, a + "，" + b));
        }
    }
}

TEST(FractionKinds, sumsOfUnlikeFractionsStayAtOrAboveZero) {
    for (const int operations : {0, 1, 2}) {
        for (const bool threeTerms : {false, true}) {
            FractionSettings settings;
            settings.operations = operations;
            settings.threeTerms = threeTerms;
            std::set<std::string> texts;
            for (const SheetItem& item :
                 drawMany([&](RandomSource& rng) { return drawUnlikeFractionSum(settings, rng); })) {
                // Left to right in the test, checking every step.
                std::string rest = item.text.substr(0, item.text.size() - 1);
                std::vector<std::string> numbers;
                std::vector<bool> minus;
                for (;;) {
                    const auto plus = rest.find("＋"), sub = rest.find("－");
                    // Whichever sign comes first splits off the next term; when neither is found,
                    // both finds give npos, so the rest is the last term and the loop stops.
                    const auto at = std::min(plus, sub);
                    numbers.push_back(rest.substr(0, at));
                    if (at == std::string::npos)
                        break;
                    minus.push_back(at == sub);
                    // Each full-width sign is three bytes in UTF-8, so the next term starts three
                    // bytes on.
                    rest = rest.substr(at + 3);
                }
                ASSERT_EQ(numbers.size(), threeTerms ? 3u : 2u) << item.text;
                Fraction value = *valueOf(numbers[0]);
                for (std::size_t i = 1; i < numbers.size(); ++i) {
                    ASSERT_NE(valueOf(numbers[i])->denominator(), valueOf(numbers[i - 1])->denominator())
                        << item.text;
                    value = minus[i - 1] ? value - *valueOf(numbers[i]) : value + *valueOf(numbers[i]);
                    // The running value is checked after every step, so a three-term sum never
                    // dips below zero part-way.
                    ASSERT_FALSE(value < Fraction(0)) << item.text;
                    // Operations 1 means every sign is plus, 2 every sign minus, and 0 allows
                    // either.
                    if (operations != 0) {
                        ASSERT_EQ(minus[i - 1], operations == 2);
                    }
                }
                for (const std::string& n : numbers)
                    ASSERT_TRUE(inLowestTerms(n) && *valueOf(n) < Fraction(1)) << item.text;
                ASSERT_EQ(valueOf(item.answer), value) << item.text << item.answer;
                ASSERT_TRUE(inLowestTerms(item.answer)) << item.answer;
                EXPECT_TRUE(judgeNumber(item, value.mixedText()));
                // Numerator plus one is another value; doubling both parts keeps the value but is
                // unreduced, and judgeNumber refuses it, as it refuses 14/12 for 7/6.
                EXPECT_FALSE(judgeNumber(item, Fraction(value.numerator() + 1, value.denominator()).text()));
                EXPECT_FALSE(judgeNumber(item, std::to_string(value.numerator() * 2) + "/" +
                                                   std::to_string(value.denominator() * 2)));
                texts.insert(item.text);
            }
            // More than 300 distinct texts in 10000 draws for each setting.
            EXPECT_GT(texts.size(), 300u) << "enough different exercises for a sheet without repeats";
        }
    }
}

TEST(FractionKinds, conversionsReciprocalsAndPercentsAreExact) {
    for (const int direction : {0, 1, 2}) {
        FractionSettings settings;
        settings.direction = direction;
        for (const SheetItem& item :
             drawMany([&](RandomSource& rng) { return drawFractionDecimal(settings, rng); })) {
            const std::string shown = between(item.text, "", "=");
            ASSERT_EQ(valueOf(shown), valueOf(item.answer)) << item.text;
            // The slash shows the direction, and exactly one of exercise and answer is a fraction.
            const bool toDecimal = shown.find('/') != std::string::npos;
            ASSERT_NE(toDecimal, item.answer.find('/') != std::string::npos);
            // Direction 1 is always fraction to decimal, 2 always decimal to fraction, and 0
            // allows either.
            if (direction != 0) {
                ASSERT_EQ(toDecimal, direction == 1);
            }
            ASSERT_TRUE(inLowestTerms(item.answer));
            EXPECT_FALSE(judgeSameForm(item, shown)) << "the exercise is not its own answer";
            EXPECT_TRUE(judgeSameForm(item, item.answer));
        }
        for (const SheetItem& item :
             drawMany([&](RandomSource& rng) { return drawPercentConvert(settings, rng); })) {
            std::string shown = between(item.text, "", "=");
            // Text up to a full-width colon is dropped, and the number starts three bytes after
            // the colon.
            if (const auto colon = shown.find("："); colon != std::string::npos)
                shown = shown.substr(colon + 3);
            ASSERT_EQ(valueOf(shown), valueOf(item.answer)) << item.text << item.answer;
            const bool toPercent = item.answer.back() == '%';
            ASSERT_NE(toPercent, shown.back() == '%');
            // A non-percent answer is a fraction exactly when the text asks for one.
            if (!toPercent) {
                ASSERT_EQ(item.text.find("化成分数") != std::string::npos,
                          item.answer.find('/') != std::string::npos);
            }
            EXPECT_TRUE(judgeSameForm(item, item.answer));
            EXPECT_FALSE(judgeSameForm(item, shown));
        }
    }
    for (const SheetItem& item :
         drawMany([](RandomSource& rng) { return drawReciprocal(FractionSettings{}, rng); })) {
        const std::string shown = between(item.text, "", "的倒数");
        // A reciprocal is checked by its product with the shown number being exactly 1.
        ASSERT_EQ(*valueOf(shown) * *valueOf(item.answer), Fraction(1)) << item.text << item.answer;
        ASSERT_TRUE(inLowestTerms(item.answer));
        EXPECT_TRUE(judgeNumber(item, item.answer));
        EXPECT_FALSE(judgeNumber(item, shown));
    }
}

} // namespace
} // namespace pellumo::core
