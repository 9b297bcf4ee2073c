/*
 * Draws many items of each algebra and measurement kind and recomputes every answer from the
 * printed exercise text, without the generator's own arithmetic. Texts are cut apart with between,
 * and numbers are read with stoll or valueOf and compared as integers or Fractions. Each test then
 * checks that the judge functions accept the recorded answer and refuse a nearby wrong one. The
 * loops cover every form and question type in the settings.
 */
#include <gtest/gtest.h>

#include "KindTestSupport.h"
#include "core/upperkinds/AlgebraKinds.h"
#include "core/upperkinds/KindAnswers.h"
#include "core/upperkinds/MeasureKinds.h"

namespace pellumo::core {
namespace {

using testing::between;
using testing::drawMany;
using testing::valueOf;

// The value of a left side ("3x＋5", "2(x－3)", "4x－x") for x, read in the test.
std::int64_t leftSide(std::string text, std::int64_t x) {
    // An omitted coefficient means one, so "x" reads as 1x.
    auto number = [](const std::string& t) { return t.empty() ? 1 : std::stoll(t); };
    // The left side is taken to hold one operator; a full-width minus anywhere makes it a
    // subtraction.
    const bool minus = text.find("－") != std::string::npos;
    const std::string sign = minus ? "－" : "＋";
    // With parentheses, "2(x－3)" at x=5 gives 2×(5−3) = 4.
    if (text.find('(') != std::string::npos) {
        const std::int64_t a = number(between(text, "", "(")), b = std::stoll(between(text, sign, ")"));
        return a * (minus ? x - b : x + b);
    }
    // Otherwise "4x－x" splits into "4x" and "x", which gives 12 − 1×3 = 9 at x=3. A constant
    // second term, such as the 5 in "3x＋5", is used as written.
    const std::string first = between(text, "", sign), second = between(text, sign, "");
    const std::int64_t a = number(between(first, "", "x")) * x;
    const std::int64_t b =
        second.find('x') != std::string::npos ? number(between(second, "", "x")) * x : std::stoll(second);
    return minus ? a - b : a + b;
}

TEST(AlgebraKinds, equationsHaveTheRecordedWholeSolution) {
    for (const int forms : {0, 1, 2, 3}) {
        for (const int maximum : {5, 100}) {
            const EquationSettings settings{maximum, forms};
            for (const SheetItem& item :
                 drawMany([&](RandomSource& rng) { return drawTwoStepEquation(settings, rng); })) {
                const std::int64_t x = std::stoll(item.answer);
                ASSERT_TRUE(x >= 1 && x <= maximum);
                // The text reads left=right, so the left side evaluated at the recorded solution
                // must equal the integer after "=".
                const std::string left = between(item.text, "", "=");
                ASSERT_EQ(leftSide(left, x), std::stoll(between(item.text, "=", "")))
                    << item.text << " x=" << x;
                if (forms == 2) {
                    ASSERT_NE(left.find('('), std::string::npos);
                }
                if (forms == 3) {
                    ASSERT_EQ(std::count(left.begin(), left.end(), 'x'), 2);
                }
                // The judge accepts the answer bare or written as x=…, and refuses the next
                // integer in either form.
                EXPECT_TRUE(judgeNumber(item, item.answer));
                EXPECT_TRUE(judgeNumber(item, "x=" + item.answer));
                EXPECT_FALSE(judgeNumber(item, std::to_string(x + 1)));
                EXPECT_FALSE(judgeNumber(item, "x=" + std::to_string(x + 1)));
            }
        }
    }
}

TEST(AlgebraKinds, lettersAreEvaluatedAndLikeTermsCollected) {
    for (const int form : {1, 2}) {
        const LetterSettings settings{form, 10};
        for (const SheetItem& item :
             drawMany([&](RandomSource& rng) { return drawLetters(settings, rng); })) {
            // Form 1 substitutes a value into an expression; form 2 collects two like terms.
            if (form == 1) {
                ASSERT_EQ(item.text.rfind("当", 0), 0u) << item.text;
                const std::string letter = between(item.text, "当", "=");
                const std::int64_t a = std::stoll(between(item.text, letter + "=", "时"));
                std::string expression = between(item.text, "时，", "=");
                std::int64_t value = 0;
                // A squared letter is checked as a² plus a constant; any other expression is
                // rewritten in x and evaluated by leftSide.
                if (expression.find("²") != std::string::npos) {
                    value = a * a + std::stoll(between(expression, "＋", ""));
                } else {
                    // The letter != "x" guard keeps the loop finite: replacing x by x would find
                    // the same place again and again.
                    for (auto at = expression.find(letter); letter != "x" && at != std::string::npos;
                         at = expression.find(letter))
                        expression.replace(at, letter.size(), "x");
                    value = leftSide(expression, a);
                }
                ASSERT_EQ(std::stoll(item.answer), value) << item.text << item.answer;
            } else {
                const bool minus = item.text.find("－") != std::string::npos;
                const std::string sign = minus ? "－" : "＋";
                const std::string first = between(item.text, "", sign),
                                  second = between(item.text, sign, "=");
                // The letter is whatever follows the leading digits of the first term, so it may
                // be several bytes long.
                const std::string letter = first.substr(first.find_first_not_of("0123456789"));
                auto coefficient = [&](const std::string& t) {
                    const std::string digits = t.substr(0, t.size() - letter.size());
                    return digits.empty() ? 1 : std::stoll(digits);
                };
                ASSERT_EQ(second.substr(second.size() - letter.size()), letter);
                const std::int64_t sum = minus ? coefficient(first) - coefficient(second)
                                               : coefficient(first) + coefficient(second);
                ASSERT_GT(sum, 0);
                // A coefficient of one is left off, so "5a－4a" must answer "a", and a bare number
                // without the letter is refused.
                ASSERT_EQ(item.answer, (sum == 1 ? "" : std::to_string(sum)) + letter) << item.text;
                EXPECT_TRUE(judgeWord(item, item.answer));
                EXPECT_FALSE(judgeWord(item, std::to_string(sum)));
            }
        }
    }
}

TEST(MeasureKinds, circlesUsePiAs314AndNameTheirUnit) {
    for (const int ask : {0, 1, 2}) {
        const CircleSettings settings{ask, 10};
        for (const SheetItem& item : drawMany([&](RandomSource& rng) { return drawCircle(settings, rng); })) {
            // The length is read from the digits after the prefix, and the rest up to "的圆" is the
            // unit. A diameter is halved first, so diameter 3 gives r = 3/2.
            const bool diameter = item.text.rfind("直径", 0) == 0;
            const std::string prefix = diameter ? "直径" : "半径";
            std::string rest = between(item.text, prefix, "的圆");
            const std::size_t digits = rest.find_first_not_of("0123456789");
            const Fraction length(std::stoll(rest.substr(0, digits)));
            const std::string unit = rest.substr(digits);
            const Fraction r = diameter ? length / Fraction(2) : length;
            const bool area = item.text.find("面积") != std::string::npos;
            // Ask 0 may give either question; asks 1 and 2 fix the circumference and the area.
            if (ask != 0) {
                ASSERT_EQ(area, ask == 2);
            }
            // π is exactly 3.14, so radius 5 gives area 78.5 and diameter 3 gives circumference
            // 9.42.
            const Fraction expected =
                area ? Fraction(314, 100) * r * r : Fraction(314, 100) * Fraction(2) * r;
            const std::string answerUnit = (area ? "平方" : "") + unit;
            ASSERT_EQ(item.answer.substr(item.answer.size() - answerUnit.size()), answerUnit) << item.answer;
            ASSERT_EQ(valueOf(item.answer.substr(0, item.answer.size() - answerUnit.size())), expected)
                << item.text;
            // The number alone is accepted, while 0.01 more, or the number with a different unit
            // appended, is refused.
            EXPECT_TRUE(judgeNumber(item, item.answer.substr(0, item.answer.size() - answerUnit.size())));
            EXPECT_FALSE(judgeNumber(item, (expected + Fraction(1, 100)).text()));
            EXPECT_FALSE(
                judgeNumber(item, item.answer.substr(0, item.answer.size() - answerUnit.size()) + "千克"));
        }
    }
}

TEST(MeasureKinds, negativeNumbersCompareBySign) {
    for (const bool decimals : {false, true}) {
        const NegativeSettings settings{20, decimals};
        for (const SheetItem& item :
             drawMany([&](RandomSource& rng) { return drawNegativeCompare(settings, rng); })) {
            const Fraction a = *valueOf(between(item.text, "", "○")),
                           b = *valueOf(between(item.text, "○", ""));
            // Every pair has at least one negative side. When the sides are equal, the wrong sign
            // offered to the judge is >.
            ASSERT_TRUE(a < Fraction(0) || b < Fraction(0)) << item.text;
            ASSERT_EQ(item.answer, a == b ? "=" : (a < b ? "<" : ">")) << item.text;
            EXPECT_FALSE(judgeWord(item, a == b ? ">" : (a < b ? ">" : "<")));
        }
    }
}

} // namespace
} // namespace pellumo::core
