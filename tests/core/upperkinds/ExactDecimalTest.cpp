/*
 * Checks the exact decimal helpers and the answer judges against fixed cases. The helpers write
 * fractions as finite, rounded and recurring decimal text and read typed decimals back to
 * fractions; each judge case states whether a typed form is accepted for a recorded answer.
 * Expected recurring texts are built from kRecurringDot, so they hold whatever that mark is.
 * expectJudged builds a bare item holding only the recorded answer and its placement.
 */
#include <gtest/gtest.h>

#include "KindTestSupport.h"
#include "core/upperkinds/ExactDecimal.h"
#include "core/upperkinds/KindAnswers.h"

namespace pellumo::core {
namespace {

using testing::expectJudged;

// Held as a std::string so the recurring mark can be joined with + to the literal digits.
const std::string dot(kRecurringDot);

TEST(ExactDecimal, writesFiniteRoundedAndRecurringDecimals) {
    EXPECT_EQ(finiteDecimalText(Fraction(47, 20)), "2.35");
    EXPECT_EQ(finiteDecimalText(Fraction(-1, 2)), "-0.5");
    EXPECT_EQ(finiteDecimalText(Fraction(3)), "3");
    // 1/3 has no finite decimal, so nothing is written rather than a cut-off text.
    EXPECT_EQ(finiteDecimalText(Fraction(1, 3)), std::nullopt);
    // Rounded text keeps trailing zeros up to the requested places, so 14/5 = 2.8 is written 2.80.
    EXPECT_EQ(roundedDecimalText(Fraction(14, 5), 2), "2.80");
    EXPECT_EQ(roundedDecimalText(Fraction(17, 6), 2), "2.83");
    // 5/2 = 2.5 at 0 places gives 3, and 1/8 = 0.125 at 2 places gives 0.13, so halves round up.
    EXPECT_EQ(roundedDecimalText(Fraction(5, 2), 0), "3");
    EXPECT_EQ(roundedDecimalText(Fraction(1, 8), 2), "0.13");
    EXPECT_EQ(recurringDecimalText(Fraction(1, 3)), "0.3" + dot);
    EXPECT_EQ(recurringDecimalText(Fraction(1, 6)), "0.16" + dot);
    // Only the first and last digits of the repetend carry the mark: for 1/7 = 0.142857…, the 1
    // and the 7, with 4285 left unmarked between them.
    EXPECT_EQ(recurringDecimalText(Fraction(1, 7)), "0.1" + dot + "4285" + "7" + dot);
    // 37/12 = 3.08333…: the 08 before the repetend stays unmarked, and a one-digit repetend
    // carries a single mark.
    EXPECT_EQ(recurringDecimalText(Fraction(37, 12)), "3.083" + dot);
    EXPECT_EQ(recurringDecimalText(Fraction(5, 11)), "0.4" + dot + "5" + dot);
    // The length counts the repetend's digits, and a finite decimal such as 3/8 = 0.375 has length
    // 0.
    EXPECT_EQ(recurringLength(Fraction(1, 7)), 6);
    EXPECT_EQ(recurringLength(Fraction(3, 8)), 0);
}

TEST(ExactDecimal, readsWhatPupilsType) {
    // A point with no whole part is read, and 2.80 reads to the reduced 14/5.
    EXPECT_EQ(parseDecimal(".5"), Fraction(1, 2));
    EXPECT_EQ(parseDecimal("2.80"), Fraction(14, 5));
    EXPECT_EQ(parseDecimal("-3"), Fraction(-3));
    // These are refused: empty text, nothing after the point, a slash, a second point, or a
    // letter.
    for (const char* bad : {"", ".", "3.", "1/2", "2.3.4", "a"})
        EXPECT_EQ(parseDecimal(bad), std::nullopt) << bad;
    // The recurring marks and parentheses both mark the repetend and give the same fraction.
    EXPECT_EQ(parseRecurringDecimal("0.16" + dot), Fraction(1, 6));
    EXPECT_EQ(parseRecurringDecimal("0.1(6)"), Fraction(1, 6));
    EXPECT_EQ(parseRecurringDecimal("0.(142857)"), Fraction(1, 7));
    EXPECT_EQ(parseRecurringDecimal("0.1" + dot + "4285" + "7" + dot), Fraction(1, 7));
    EXPECT_EQ(parseRecurringDecimal("3.083" + dot), Fraction(37, 12));
    // These are refused: a single mark followed by more digits, a mark on a whole number, empty or
    // unclosed parentheses, and a mark before the number.
    for (const std::string& bad :
         std::vector<std::string>{"0.1" + dot + "6", "1" + dot, "0.()", "0.1(6", dot + "0.3"})
        EXPECT_EQ(parseRecurringDecimal(bad), std::nullopt) << bad;
}

TEST(KindAnswers, acceptEquivalentFormsAndRefuseNearMisses) {
    // judgeNumber goes by value, so a fraction, full-width digits, a mixed number or trailing
    // zeros all match. An unreduced 14/12 is still refused, and a typed unit must match the
    // recorded one, while a bare number passes.
    expectJudged(judgeNumber, {{"0.5", "1/2", true},
                               {"0.5", "０．５", true},
                               {"1/2", "0.50", true},
                               {"7/6", "1又1/6", true},
                               {"7/6", "14/12", false},
                               {"7/6", "1.16", false},
                               {"18.84厘米", "18.84", true},
                               {"18.84厘米", "18.84厘米", true},
                               {"18.84厘米", "18.84米", false},
                               {"28.26平方米", "28.26米", false},
                               {"2.82", "2.8", false},
                               {"2.82", "", false}});
    // judgeSameForm needs the recorded form itself: an equal value in another form, or an
    // unreduced fraction, is refused, while a full-width percent sign matches.
    expectJudged(judgeSameForm, {{"0.75", "0.75", true},
                                 {"0.75", "3/4", false},
                                 {"3/4", "0.75", false},
                                 {"7/20", "14/40", false},
                                 {"35%", "35%", true},
                                 {"35%", "0.35", false},
                                 {"120%", "120％", true}});
    expectJudged(judgeFractionInLowestTerms, {{"2/3", "2/3", true},
                                              {"2/3", "4/6", false},
                                              {"2/3", "0.6", false},
                                              {"3", "3", true},
                                              {"3", "3/1", false}});
    // The typed text must show exactly the recorded number of places, so 2.8 and 3.0 are refused.
    expectJudged(
        judgeRounded,
        {{"2.80", "2.80", true}, {"2.80", "2.8", false}, {"2.83", "2.84", false}, {"3", "3.0", false}});
    // Either notation for the same repetend is accepted; truncated or rounded digits and the
    // fraction are refused.
    expectJudged(judgeRecurring, {{"0.16" + dot, "0.1(6)", true},
                                  {"0.16" + dot, "0.16" + dot, true},
                                  {"0.16" + dot, "0.167", false},
                                  {"0.16" + dot, "0.1666", false},
                                  {"0.16" + dot, "1/6", false},
                                  {"0.5" + dot + "71428" + dot, "0.(571428)", true},
                                  {"0.5" + dot + "71428" + dot, "0.5" + dot + "7142" + dot, false}});
    expectJudged(judgeRatio, {{"2:3", "2:3", true},
                              {"2:3", "2∶3", true},
                              {"2:3", "2：3", true},
                              {"2:3", "4:6", false},
                              {"2:3", "3:2", false},
                              {"2:3", "2/3", false}});
    expectJudged(judgeWord,
                 {{"质数", "质数", true}, {"质数", "合数", false}, {">", "＞", true}, {">", "<", false}});
    // Factor order is free, and the number with = before the product and * for × are also
    // accepted; a product with a non-prime or missing factor is refused.
    expectJudged(judgePrimeProduct, {{"2×2×3", "2×2×3", true},
                                     {"2×2×3", "3×2×2", true},
                                     {"2×2×3", "12=2*2*3", true},
                                     {"2×2×3", "4×3", false},
                                     {"2×2×3", "2×3", false}});
    // Full-width comma, comma, space or 、 may separate the entries, but order and count must
    // match, and each entry keeps its written form.
    expectJudged(judgeNumberList, {{"24，36", "24,36", true},
                                   {"24，36", "24 36", true},
                                   {"24，36", "36，24", false},
                                   {"24，36", "24", false},
                                   {"8/12，9/12", "8/12、9/12", true},
                                   {"8/12，9/12", "2/3，3/4", false}});
}

} // namespace
} // namespace pellumo::core
