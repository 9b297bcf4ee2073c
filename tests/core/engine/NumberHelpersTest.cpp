#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"

using namespace pellumo::core;

namespace {

constexpr int kDraws = 4000;

// Whole values drawn by f over many seeded draws.
template <typename F> std::set<std::int64_t> wholeDraws(F f, std::uint64_t seed = 7) {
    RandomSource rng(seed);
    std::set<std::int64_t> seen;
    for (int i = 0; i < kDraws; ++i) {
        const double v = f(rng);
        EXPECT_EQ(v, std::trunc(v)) << "not whole: " << v;
        seen.insert(static_cast<std::int64_t>(v));
    }
    return seen;
}

std::set<std::int64_t> range(std::int64_t lo, std::int64_t hi) {
    std::set<std::int64_t> s;
    for (auto v = lo; v <= hi; ++v)
        s.insert(v);
    return s;
}

// True when v has at most `places` decimal places (and so survives rounding to them).
bool hasAtMostPlaces(double v, int places) {
    return std::fabs(roundHalfUp(v, places) - v) < 1e-9;
}

struct BetweenCase {
    std::int64_t a, b, lo, hi;
};

class RandomBetween : public testing::TestWithParam<BetweenCase> {};

TEST_P(RandomBetween, drawsEveryValueOfTheClampedRangeAndNothingElse) {
    const auto c = GetParam();
    const auto seen = wholeDraws([&](RandomSource& rng) { return double(randomBetween(rng, c.a, c.b)); });
    EXPECT_EQ(seen, range(c.lo, c.hi));
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomBetween,
                         testing::Values(BetweenCase{5, 2, 2, 5}, BetweenCase{1, 0, 0, 1},
                                         BetweenCase{-3, 4, 0, 4}, BetweenCase{7, 7, 7, 7},
                                         BetweenCase{-5, -1, 0, 0}, BetweenCase{0, 20, 0, 20}));

struct DigitwiseCase {
    std::int64_t minimum, maximum;
    bool fractionOn;
    std::set<std::int64_t> values; // the values that may appear; all of them when the set is small
};

class DigitwiseRandom : public testing::TestWithParam<DigitwiseCase> {};

TEST_P(DigitwiseRandom, wholeNumbersFollowTheDigitCountRule) {
    const auto& c = GetParam();
    const auto seen = wholeDraws(
        [&](RandomSource& rng) { return digitwiseRandom(rng, c.minimum, c.maximum, 0, c.fractionOn); });
    if (c.values.size() <= 100) {
        EXPECT_EQ(seen, c.values);
    } else {
        EXPECT_TRUE(std::includes(c.values.begin(), c.values.end(), seen.begin(), seen.end()));
        EXPECT_GT(seen.size(), c.values.size() / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedCases, DigitwiseRandom,
    // Every number of the range, the minimum and the maximum included, with or without the
    // fraction switch (with 0 places it adds nothing).
    testing::Values(DigitwiseCase{0, 10, true, range(0, 10)}, DigitwiseCase{0, 20, true, range(0, 20)},
                    DigitwiseCase{1, 9, true, range(1, 9)}, DigitwiseCase{0, 100, false, range(0, 100)},
                    DigitwiseCase{10, 100, false, range(10, 100)},
                    DigitwiseCase{1000, 2000, false, range(1000, 2000)},
                    DigitwiseCase{0, 20, false, range(0, 20)}, DigitwiseCase{30, 50, false, range(30, 50)},
                    DigitwiseCase{7, 7, true, range(7, 7)}));

TEST(DigitwiseRandomDraws, eachDigitCountIsAboutEquallyLikely) {
    RandomSource rng(11);
    int oneDigit = 0;
    for (int i = 0; i < kDraws; ++i)
        oneDigit += digitwiseRandom(rng, 0, 20, 0, false) < 10 ? 1 : 0;
    EXPECT_GT(oneDigit, kDraws * 4 / 10);
    EXPECT_LT(oneDigit, kDraws * 6 / 10);
}

TEST(DigitwiseRandomDraws, fractionHasTheRequestedPlacesAndIsNeverZero) {
    RandomSource rng(3);
    std::set<int> placesSeen;
    for (int i = 0; i < kDraws; ++i) {
        const double two = digitwiseRandom(rng, 0, 100, 2, true);
        EXPECT_TRUE(hasAtMostPlaces(two, 2)) << two;
        EXPECT_NE(two, std::trunc(two)) << two;
        EXPECT_GE(two, 0.01);
        EXPECT_LT(two, 100); // the whole part stays below the maximum

        const double any = digitwiseRandom(rng, 0, 10, -1, true);
        EXPECT_TRUE(hasAtMostPlaces(any, 6)) << any;
        EXPECT_NE(any, std::trunc(any)) << any;
        for (int p = 1; p <= 6; ++p) {
            if (hasAtMostPlaces(any, p)) {
                placesSeen.insert(p);
                break;
            }
        }
    }
    EXPECT_EQ(placesSeen, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(DigitwiseRandomDraws, sameSeedGivesTheSameNumbers) {
    RandomSource a(42), b(42);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(digitwiseRandom(a, 0, 1000, -1, true), digitwiseRandom(b, 0, 1000, -1, true));
}

class RandomFraction : public testing::TestWithParam<int> {};

TEST_P(RandomFraction, lastPlaceIsNeverZero) {
    const int n = GetParam();
    const double scale = std::pow(10.0, n);
    RandomSource rng(5);
    for (int i = 0; i < kDraws; ++i) {
        const double f = randomFraction(rng, n);
        const auto r = std::llround(f * scale);
        ASSERT_EQ(f, static_cast<double>(r) / scale) << f;
        ASSERT_GE(r, 1);
        ASSERT_LT(r, static_cast<std::int64_t>(scale));
        ASSERT_NE(r % 10, 0) << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Places, RandomFraction, testing::Values(1, 2, 3, 6));

TEST(RandomFractionDraws, twoPlacesCoverExactlyTheNonMultiplesOfATenth) {
    std::set<std::int64_t> expected;
    for (int r = 1; r <= 99; ++r)
        if (r % 10 != 0)
            expected.insert(r);
    const auto seen = wholeDraws([](RandomSource& rng) { return std::round(randomFraction(rng, 2) * 100); });
    EXPECT_EQ(seen, expected);
}

TEST(RandomFractionDraws, randomPlacesAndOutOfRangePlaces) {
    RandomSource rng(9);
    for (int i = 0; i < kDraws; ++i) {
        const double f = randomFraction(rng, -1);
        ASSERT_GT(f, 0);
        ASSERT_LT(f, 1);
        ASSERT_TRUE(hasAtMostPlaces(f, 6)) << f;
    }
    for (int n : {0, 7, -2})
        EXPECT_EQ(randomFraction(rng, n), 0) << n;
}

TEST(RandomOperand, wholeKindDrawsTheWholeRangeIncludingBothEnds) {
    const auto seen = wholeDraws([](RandomSource& rng) { return randomOperand(rng, 3, 1, 0, 12); });
    EXPECT_EQ(seen, range(0, 12));
}

TEST(RandomOperand, randomKindWithoutPrecisionGivesWholeNumbers) {
    for (int kind : {0, -3}) {
        const auto seen = wholeDraws([&](RandomSource& rng) { return randomOperand(rng, -1, kind, 2, 6); });
        EXPECT_EQ(seen, range(2, 6)) << kind;
    }
}

TEST(RandomOperand, placeKindsGiveExactlyThatManyPlaces) {
    RandomSource rng(13);
    for (int kind = 2; kind <= 4; ++kind) {
        const int places = kind - 1;
        for (int i = 0; i < 1000; ++i) {
            const double v = randomOperand(rng, 0, kind, 5, 9);
            ASSERT_TRUE(hasAtMostPlaces(v, places)) << v;
            ASSERT_FALSE(hasAtMostPlaces(v, places - 1)) << v; // the last place is never 0
            ASSERT_GT(v, 5);
            ASSERT_LT(v, 10);
        }
    }
}

TEST(RandomOperand, randomKindDrawsUpToThePrecisionIndexPlaces) {
    RandomSource rng(17);
    std::set<int> placesSeen;
    for (int i = 0; i < kDraws; ++i) {
        const double v = randomOperand(rng, 2, 0, 0, 100);
        ASSERT_TRUE(hasAtMostPlaces(v, 2)) << v;
        placesSeen.insert(hasAtMostPlaces(v, 0) ? 0 : hasAtMostPlaces(v, 1) ? 1 : 2);
    }
    EXPECT_EQ(placesSeen, (std::set<int>{0, 1, 2}));
}

struct RoundCase {
    double x;
    int places;
    double expected;
};

class RoundHalfUp : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfUp, roundsHalvesAwayFromZero) {
    const auto c = GetParam();
    EXPECT_DOUBLE_EQ(roundHalfUp(c.x, c.places), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfUp,
                         testing::Values(RoundCase{-2.5, 0, -3}, RoundCase{2.5, 0, 3},
                                         RoundCase{2.4999, 0, 2}, RoundCase{47.2, -1, 50},
                                         RoundCase{-47.2, -1, -50}, RoundCase{44.9, -1, 40},
                                         RoundCase{1250, -2, 1300}, RoundCase{1249, -2, 1200},
                                         RoundCase{0.125, 2, 0.13}, RoundCase{2.675, 2, 2.68},
                                         RoundCase{1.005, 2, 1.01}, RoundCase{-0.125, 2, -0.13},
                                         RoundCase{0, 3, 0}, RoundCase{3.14159, 4, 3.1416},
                                         RoundCase{7, 2, 7}, RoundCase{1e300, 20, 1e300}));

struct TextCase {
    double x;
    const char* text;
};

class NumberTextOfDouble : public testing::TestWithParam<TextCase> {};

TEST_P(NumberTextOfDouble, writesThirteenSignificantDigitsAndAThreeDigitExponent) {
    EXPECT_EQ(numberText(GetParam().x), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberTextOfDouble,
                         testing::Values(TextCase{12, "12"}, TextCase{2.5, "2.5"}, TextCase{0.25, "0.25"},
                                         TextCase{0.1 + 0.2, "0.3"}, TextCase{0.00003, "3e-005"},
                                         TextCase{0.0001, "0.0001"}, TextCase{1e13, "1e+013"},
                                         TextCase{1e9, "1000000000"}, TextCase{1e12, "1000000000000"},
                                         TextCase{-4, "-4"}, TextCase{-0.5, "-0.5"},
                                         TextCase{1.0 / 3, "0.3333333333333"}, TextCase{1.5e-10, "1.5e-010"},
                                         TextCase{1e100, "1e+100"}, TextCase{2.5e-300, "2.5e-300"},
                                         TextCase{-0.0, "0"}, TextCase{12345678.9, "12345678.9"}));

TEST(NumberTextOfInteger, writesPlainDecimal) {
    EXPECT_EQ(numberText(1000000000), "1000000000");
    EXPECT_EQ(numberText(-7), "-7");
    EXPECT_EQ(numberText(std::int64_t{90000000000000}), "90000000000000");
    EXPECT_EQ(numberText(std::int64_t{-1}), "-1");
}

TEST(Tolerance, comparisonsAllowOneTenMillionth) {
    EXPECT_FALSE(lessThan(1, 1 + 5e-8));
    EXPECT_TRUE(lessThan(1, 1 + 2e-7));
    EXPECT_TRUE(atMost(1 + 5e-8, 1));
    EXPECT_FALSE(atMost(1 + 2e-7, 1));
    EXPECT_TRUE(nearlyEqual(0.1 + 0.2, 0.3));
    EXPECT_FALSE(nearlyEqual(0.3, 0.3000002));
    EXPECT_FALSE(isPositive(5e-8));
    EXPECT_TRUE(isPositive(2e-7));
}

} // namespace
