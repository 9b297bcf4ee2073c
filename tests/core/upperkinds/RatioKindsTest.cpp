/*
 * Draws ratio items and checks each answer exactly with valueOf, then asks the matching judge to
 * refuse a near miss. The items cover simplifying ratios, ratio values, sharing a total, solving a
 * proportion and percent-of. Terms are cut out of the text around its full-width and ASCII colons,
 * so the tests rely on how the drawers lay out the text.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "KindTestSupport.h"
#include "core/upperkinds/KindAnswers.h"
#include "core/upperkinds/RatioKinds.h"

namespace pellumo::core {
namespace {

using testing::between;
using testing::drawMany;
using testing::valueOf;

TEST(RatioKinds, simplestRatiosAndRatioValuesAreExact) {
    for (const int termForms : {0, 1, 2}) {
        for (const int maximum : {5, 20}) {
            const RatioSettings settings{maximum, termForms};
            for (const SheetItem& item :
                 drawMany([&](RandomSource& rng) { return drawRatioSimplify(settings, rng); })) {
                // The first term lies between the full-width colon and the ratio colon, the second
                // between that colon and =, and their quotient is the shown ratio.
                const Fraction shown =
                    *valueOf(between(item.text, "：", ":")) / *valueOf(between(item.text, ":", "="));
                const std::int64_t a = std::stoll(between(item.answer, "", ":")),
                                   b = std::stoll(between(item.answer, ":", ""));
                ASSERT_EQ(Fraction(a, b), shown) << item.text << item.answer;
                // A simplest ratio has coprime whole terms, as 4:6 gives 2:3.
                ASSERT_EQ(std::gcd(a, b), 1) << item.answer;
                // The unsimplified ratio is refused, while the answer written with the ratio colon
                // ∶ is accepted.
                EXPECT_FALSE(judgeRatio(item, between(item.text, "：", "=")));
                EXPECT_TRUE(judgeRatio(item, std::to_string(a) + "∶" + std::to_string(b)));
            }
            for (const SheetItem& item :
                 drawMany([&](RandomSource& rng) { return drawRatioValue(settings, rng); })) {
                const Fraction shown =
                    *valueOf(between(item.text, "：", ":")) / *valueOf(between(item.text, ":", "="));
                ASSERT_EQ(valueOf(item.answer), shown);
                EXPECT_TRUE(testing::inLowestTerms(item.answer));
                // The ratio itself is refused as a value.
                EXPECT_FALSE(judgeNumber(item, between(item.text, "：", "=")));
            }
        }
    }
}

TEST(RatioKinds, sharesProportionsAndPercentsAreExact) {
    const RatioSettings settings{};
    for (const SheetItem& item : drawMany([&](RandomSource& rng) { return drawRatioShare(settings, rng); })) {
        const std::int64_t total = std::stoll(between(item.text, "把", "按"));
        const std::int64_t a = std::stoll(between(item.text, "按", ":")),
                           b = std::stoll(between(item.text, ":", "分配"));
        const std::int64_t x = std::stoll(between(item.answer, "", "，")),
                           y = std::stoll(between(item.answer, "，", ""));
        ASSERT_EQ(x + y, total);
        // Cross-multiplying checks x:y = a:b without any division.
        ASSERT_EQ(x * b, y * a) << item.text << item.answer;
        // The swapped shares are refused because list order counts.
        EXPECT_FALSE(judgeNumberList(item, std::to_string(y) + "，" + std::to_string(x)));
    }
    for (const SheetItem& item :
         drawMany([&](RandomSource& rng) { return drawProportionSolve(settings, rng); })) {
        ASSERT_EQ(item.placement, AnswerPlacement::HiddenNumber);
        std::string filled = item.text;
        // The answer is put in place of the x to give the filled proportion.
        filled.replace(filled.find('x'), 1, item.answer);
        const std::string left = between(filled, "", "="), right = between(filled, "=", "");
        // Product of the outer terms equals the product of the inner ones.
        ASSERT_EQ(*valueOf(between(left, "", ":")) * *valueOf(between(right, ":", "")),
                  *valueOf(between(left, ":", "")) * *valueOf(between(right, "", ":")))
            << item.text << " x=" << item.answer;
        EXPECT_FALSE(judgeNumber(item, std::to_string(std::stoll(item.answer) + 1)));
        // A typed x= before the number is accepted as well.
        EXPECT_TRUE(judgeNumber(item, "x=" + item.answer));
    }
    for (const SheetItem& item : drawMany([&](RandomSource& rng) { return drawPercentOf(settings, rng); })) {
        // The share is the first number over the second, and the answer must be that value as a
        // percent.
        const Fraction share =
            *valueOf(between(item.text, "", "是")) / *valueOf(between(item.text, "是", "的"));
        ASSERT_EQ(valueOf(item.answer), share) << item.text << item.answer;
        ASSERT_EQ(item.answer.back(), '%');
        // The same value written as a fraction or whole number is refused.
        EXPECT_FALSE(judgeSameForm(item, share.text()));
    }
}

} // namespace
} // namespace pellumo::core
