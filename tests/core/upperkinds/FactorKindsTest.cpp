/*
 * Draws many greatest-common-factor, least-common-multiple, prime-check and prime-factorization
 * items at several maximums. Each answer is checked against values recomputed here by trial. The
 * judges must then refuse a likely wrong answer. The numbers are cut out of each item's text with
 * between, so the tests rely on the marks the drawers write around them.
 */
#include <gtest/gtest.h>

#include <set>

#include "KindTestSupport.h"
#include "core/upperkinds/FactorKinds.h"
#include "core/upperkinds/KindAnswers.h"

namespace pellumo::core {
namespace {

using testing::between;
using testing::drawMany;

// Recomputed here by trial, not by the kinds' own functions.
std::int64_t commonFactor(std::int64_t a, std::int64_t b) {
    // Counting down from the smaller number, the first common divisor found is the greatest, and 1
    // if none above 1 divides both: for 12 and 18 the loop tries 12 down to 7 and stops at 6.
    for (std::int64_t d = std::min(a, b); d > 1; --d)
        if (a % d == 0 && b % d == 0)
            return d;
    return 1;
}

// Prime means exactly two divisors, so 1, with only one divisor, is not prime.
bool primeByTrial(std::int64_t n) {
    int divisors = 0;
    for (std::int64_t d = 1; d <= n; ++d)
        divisors += n % d == 0;
    return divisors == 2;
}

TEST(FactorKinds, commonFactorsAndMultiplesAreRecomputedByTrial) {
    for (const int maximum : {20, 60, 200}) {
        const FactorSettings settings{maximum};
        for (const SheetItem& item :
             drawMany([&](RandomSource& rng) { return drawGreatestCommonFactor(settings, rng); })) {
            const std::int64_t a = std::stoll(between(item.text, "", "和")),
                               b = std::stoll(between(item.text, "和", "的"));
            ASSERT_TRUE(a <= maximum && b <= maximum && a != b && a >= 2 && b >= 2) << item.text;
            ASSERT_EQ(std::stoll(item.answer), commonFactor(a, b)) << item.text;
            // Twice the answer is a different value, so a value judge must refuse it.
            EXPECT_FALSE(judgeNumber(item, std::to_string(std::stoll(item.answer) * 2)));
        }
        for (const SheetItem& item :
             drawMany([&](RandomSource& rng) { return drawLeastCommonMultiple(settings, rng); })) {
            const std::int64_t a = std::stoll(between(item.text, "", "和")),
                               b = std::stoll(between(item.text, "和", "的"));
            const std::int64_t m = std::stoll(item.answer);
            ASSERT_TRUE(m % a == 0 && m % b == 0) << item.text;
            // No common multiple lies between the larger number and the answer, so the answer is
            // the least one.
            for (std::int64_t smaller = std::max(a, b); smaller < m; ++smaller)
                ASSERT_FALSE(smaller % a == 0 && smaller % b == 0) << item.text << item.answer;
            EXPECT_LE(m, 300);
            // The product a*b is the usual wrong answer; when it equals the least multiple, as for
            // coprime numbers, twice the multiple is used instead.
            EXPECT_FALSE(judgeNumber(item, std::to_string(a * b == m ? m * 2 : a * b)));
        }
    }
}

TEST(FactorKinds, primesAndFactorizationsHoldForEveryDraw) {
    for (const int maximum : {30, 200}) {
        const FactorSettings settings{maximum};
        std::set<std::string> answers;
        for (const SheetItem& item :
             drawMany([&](RandomSource& rng) { return drawPrimeCheck(settings, rng); })) {
            const std::int64_t n = std::stoll(between(item.text, "", "是"));
            ASSERT_TRUE(n >= 2 && n <= maximum);
            ASSERT_EQ(item.answer, primeByTrial(n) ? "质数" : "合数") << item.text;
            EXPECT_FALSE(judgeWord(item, primeByTrial(n) ? "合数" : "质数"));
            answers.insert(item.answer);
        }
        // Over many draws, both answer words appear, so primes and composites are both drawn.
        EXPECT_EQ(answers.size(), 2u);
        for (const SheetItem& item :
             drawMany([&](RandomSource& rng) { return drawPrimeFactorize(settings, rng); })) {
            const std::int64_t n = std::stoll(between(item.text, "", "="));
            std::int64_t product = 1, previous = 0;
            // A trailing × lets the last factor be cut out by the same find as the others.
            std::string rest = item.answer + "×";
            for (auto at = rest.find("×"); at != std::string::npos; at = rest.find("×")) {
                const std::int64_t p = std::stoll(rest.substr(0, at));
                ASSERT_TRUE(primeByTrial(p)) << item.answer;
                ASSERT_GE(p, previous) << "primes from small to large: " << item.answer;
                previous = p;
                product *= p;
                // The cut skips the full byte length of ×, which is more than one byte in UTF-8.
                rest = rest.substr(at + std::string("×").size());
            }
            ASSERT_EQ(product, n) << item.answer;
            // Factorization items are drawn only for composite numbers.
            ASSERT_FALSE(primeByTrial(n));
            EXPECT_TRUE(judgePrimeProduct(item, item.text + item.answer));
            // n = 1×n is refused because 1 is not a prime.
            EXPECT_FALSE(judgePrimeProduct(item, std::to_string(n) + "=1×" + std::to_string(n)));
        }
    }
}

} // namespace
} // namespace pellumo::core
