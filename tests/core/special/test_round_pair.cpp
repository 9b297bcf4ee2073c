/*
 * Checks the round-number helpers: roundUnit and the two margin tables against a table of operand
 * maximums, and drawRoundPair's bounds over many seeded draws. It also checks that drawRoundPair
 * reaches every round number, and what it returns when the minimum lies above every round number.
 * Last, it checks that toDisplayForm swaps ASCII operators for full-width signs.
 */
#include <gtest/gtest.h>

#include "core/engine/RandomSource.h"
#include "core/special/RoundPair.h"
#include "core/text/DisplayForm.h"

using namespace pellumo::core;

namespace {

// Expected values for one operand maximum; each step comes just past a power of ten, e.g. 100
// gives unit 10 with margins 10 and 5, while 101 gives unit 100 with margins 100 and 10.
struct UnitCase {
    std::int64_t maximum;
    std::int64_t unit;
    std::int64_t unitMargin;
    std::int64_t distributiveMargin;
};

class RoundUnitTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(RoundUnitTest, unitAndMarginsFollowTheOperandMaximum) {
    const UnitCase c = GetParam();
    EXPECT_EQ(roundUnit(c.maximum), c.unit);
    EXPECT_EQ(roundMargin(kUnitMargins, c.maximum), c.unitMargin);
    EXPECT_EQ(roundMargin(kDistributiveMargins, c.maximum), c.distributiveMargin);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundUnitTest,
    ::testing::Values(UnitCase{9, 10, 10, 5}, UnitCase{100, 10, 10, 5}, UnitCase{101, 100, 100, 10},
                      UnitCase{1000, 100, 100, 10}, UnitCase{1001, 1000, 1000, 50},
                      UnitCase{10000, 1000, 1000, 50}, UnitCase{100000, 10000, 10000, 50},
                      UnitCase{1000000, 100000, 100000, 100},
                      // Beyond the table the pattern goes on, so an unchecked "运算数" keeps round pairs.
                      UnitCase{10000000, 1000000, 1000000, 100},
                      UnitCase{999999999, 100000000, 100000000, 100},
                      UnitCase{1000000000, 100000000, 100000000, 100}));

struct PairCase {
    std::int64_t minimum;
    std::int64_t maximum;
    int top;
};

class DrawRoundPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(DrawRoundPairTest, partnerNeverLeavesANegativePart) {
    const PairCase c = GetParam();
    RandomSource rng(11);
    for (const RoundMargins* margins : {&kUnitMargins, &kDistributiveMargins}) {
        const std::int64_t unit = roundUnit(c.maximum);
        const std::int64_t margin = roundMargin(*margins, c.maximum);
        // In each of the 2000 draws per margin table, X is a multiple of the unit from one unit up
        // to top units, and Y lies from the minimum up to X less the margin.
        for (int i = 0; i < 2000; ++i) {
            const RoundPair pair = drawRoundPair(rng, c.top, *margins, c.minimum, c.maximum);
            ASSERT_EQ(pair.x % unit, 0);
            ASSERT_GE(pair.x, unit);
            ASSERT_LE(pair.x, c.top * unit);
            ASSERT_GE(pair.y, c.minimum);
            // So X - Y, the other part, is at least the margin: with maximum 100 and the unit
            // margins, X = 90 allows Y up to 80.
            ASSERT_LE(pair.y, pair.x - margin) << "the other part would be below the margin";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, DrawRoundPairTest,
                         ::testing::Values(PairCase{0, 100, 9}, PairCase{1, 100, 9}, PairCase{0, 20, 9},
                                           PairCase{50, 100, 9}, PairCase{80, 100, 9}, PairCase{10, 1000, 9},
                                           PairCase{1, 999999999, 9}, PairCase{100000000, 1000000000, 9}));

TEST(DrawRoundPair, coversEveryRoundNumberAndTheWholePartnerRange) {
    RandomSource rng(3);
    std::set<std::int64_t> xs;
    bool zeroPartner = false, topPartner = false;
    for (int i = 0; i < 5000; ++i) {
        const RoundPair pair = drawRoundPair(rng, 9, kUnitMargins, 0, 100);
        xs.insert(pair.x);
        zeroPartner |= pair.y == 0;
        // 90 and 80 are the top round number for unit 10 and its largest partner under margin 10.
        topPartner |= pair.x == 90 && pair.y == 80;
    }
    EXPECT_EQ(xs, (std::set<std::int64_t>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
    EXPECT_TRUE(zeroPartner);
    EXPECT_TRUE(topPartner);
}

TEST(DrawRoundPair, minimumAboveEveryRoundNumberFallsBackToTheLargestPair) {
    RandomSource rng(5);
    // "10亿至" with "10亿": no round number of the unit 10^8 leaves room above the minimum.
    const RoundPair pair = drawRoundPair(rng, 9, kUnitMargins, 1000000000, 1000000000);
    // This is 9 times the unit 10^8, with Y one margin of 10^8 below it, even though Y is below
    // the minimum.
    EXPECT_EQ(pair.x, 900000000);
    EXPECT_EQ(pair.y, 800000000);
}

TEST(DisplayForm, turnsEveryAsciiOperatorIntoItsFullWidthSign) {
    EXPECT_EQ(toDisplayForm("37+47-23*4/2="), "37＋47－23×4÷2=");
    // A minus right after a plus becomes its own full-width sign; the circle and the equals sign
    // stay as they are.
    EXPECT_EQ(toDisplayForm("35+-40"), "35＋－40");
    EXPECT_EQ(toDisplayForm("12○7"), "12○7");
}

} // namespace
