// Simplified addition and subtraction (kind 6): the helpers' exact arithmetic, each form's hidden
// round structure over many seeded draws, and the rule that no exercise shows a negative number.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/RandomSource.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/WorksheetFormatter.h"
#include "core/special/RoundPair.h"
#include "core/special/SimplifiedAddSub.h"
#include "core/special/SpecialRun.h"
#include "core/special/SpecialTypeGenerator.h"

using namespace pellumo::core;

namespace {

// Draws per form and range; at least half of them must pass isSuitableForWorksheet for the case to
// count.
constexpr int kDraws = 400;

// regex_match needs the whole text to match, so each pattern fixes the count of numbers and the
// signs between them.
const std::regex kThreeAddends("[0-9]+\\+[0-9]+\\+[0-9]+");
const std::regex kThreeTerms("[0-9]+-[0-9]+-[0-9]+");
// Form 4's shape: a number minus a bracketed sum of two numbers.
const std::regex kBracket("[0-9]+-\\([0-9]+\\+[0-9]+\\)");
const std::regex kFourTerms("[0-9]+-[0-9]+-[0-9]+-[0-9]+");
const std::regex kTwoTerms("[0-9]+[-+][0-9]+");
// Numbers joined by signs, at most one bracket: a minus sign never stands in front of a number.
const std::regex kNaturalChain("[0-9]+([-+]\\(?[0-9]+)+\\)?");

// One non-zero digit followed by zeros: 3, 40, 700, 1000000.
bool isRound(std::int64_t n) {
    // Zero and negatives are not round; 700 reduces to 7 and passes, while 710 reduces to 71 and
    // fails.
    if (n <= 0)
        return false;
    while (n % 10 == 0)
        n /= 10;
    return n < 10;
}

// Only runs of digits are read, so signs and brackets are dropped and every number comes back
// non-negative.
std::vector<std::int64_t> numbersOf(const std::string& text) {
    std::vector<std::int64_t> numbers;
    static const std::regex number("[0-9]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stoll(it->str()));
    return numbers;
}

// The signs in order of appearance, with brackets left out; form 7 reads from this which of its
// last three terms are added.
std::string signsOf(const std::string& text) {
    std::string signs;
    for (char c : text)
        if (c == '+' || c == '-')
            signs += c;
    return signs;
}

// Pins the draw rule to Legacy and the kind to 6 on the given operand range. run() builds a
// SpecialRun from the fixture's request, rng and control, so NoNegativeNumbers sets the result
// range on request before calling it.
struct Kind6Fixture {
    // The forms as the sheets of older codes draw them (the legacy draws); what the fair draws give
    // is read from whole sheets in test_law_kind_table.cpp.
    explicit Kind6Fixture(int minimum, int maximum, std::uint64_t seed = 7) : rng(seed) {
        request.drawRule = DrawRule::Legacy;
        request.formulaKind = 6;
        request.operandMinimum = minimum;
        request.operandMaximum = maximum;
    }
    SpecialRun run() { return SpecialRun{request, rng, control}; }

    RunControl control;
    RandomSource rng;
    SpecialTypeRequest request;
};

} // namespace

// ---- helpers -------------------------------------------------------------------------------

struct DeRoundCase {
    // A value to de-round and the closed range every deRound result must lie in: 400 gives 410 to
    // 499, 470 gives 471 to 479, and 457, with no trailing zero, stays 457.
    std::int64_t z;
    std::int64_t lo;
    std::int64_t hi;
};

class DeRoundWide : public ::testing::TestWithParam<DeRoundCase> {};

TEST_P(DeRoundWide, addsOnlyTheRangeOfTheLargestPowerThatDividesZ) {
    const DeRoundCase c = GetParam();
    RandomSource rng(11);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::int64_t v = deRound(rng, c.z, kDeRoundWide);
        ASSERT_GE(v, c.lo) << c.z;
        ASSERT_LE(v, c.hi) << c.z;
        seen.insert(v);
    }
    // The whole range is reached, not a single value: both ends of it come up.
    const std::int64_t tenth = (c.hi - c.lo) / 10;
    EXPECT_LE(*seen.begin(), c.lo + tenth);
    EXPECT_GE(*seen.rbegin(), c.hi - tenth);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeRoundWide,
                         ::testing::Values(DeRoundCase{400, 410, 499}, DeRoundCase{3000, 3100, 3999},
                                           DeRoundCase{470, 471, 479}, DeRoundCase{457, 457, 457},
                                           DeRoundCase{0, 100, 999}, DeRoundCase{2100, 2110, 2199}));

TEST(DeRoundNarrow, usesTheBracketFormsRanges) {
    RandomSource rng(3);
    for (int i = 0; i < 500; ++i) {
        const auto thousand = deRound(rng, 5000, kDeRoundNarrow);
        const auto hundred = deRound(rng, 700, kDeRoundNarrow);
        ASSERT_TRUE(thousand >= 5125 && thousand <= 5999) << thousand;
        ASSERT_TRUE(hundred >= 712 && hundred <= 799) << hundred;
    }
}

// cut is n without its first digit, and replaced is n with that digit swapped for g: 456 with g =
// 2 gives cut 56 and 256, so 456 - 256 = 200.
struct DigitCase {
    std::int64_t n;
    std::int64_t g; // replacement digit
    std::int64_t cut;
    std::int64_t replaced;
};

class LeadingDigit : public ::testing::TestWithParam<DigitCase> {};

TEST_P(LeadingDigit, cutAndReplacementWorkOnTheDecimalText) {
    const DigitCase c = GetParam();
    EXPECT_EQ(leadingDigitCut(c.n), c.cut);
    EXPECT_EQ(leadingDigitReplacement(c.n, c.g), c.replaced);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeadingDigit,
                         ::testing::Values(DigitCase{1375, 3, 375, 3375}, // Z starting with "1"
                                           DigitCase{456, 2, 56, 256},    // r = 2: 456 - 256 = 200
                                           DigitCase{456, 0, 56, 56},     // r equal to the first digit
                                           DigitCase{7, 4, 0, 4},         // one-digit Z: only the new digit
                                           DigitCase{7, 0, 0, 0}, DigitCase{100, 9, 0, 900},
                                           DigitCase{999999999, 1, 99999999, 199999999}));

TEST(DigitsOfNumbers, firstDigitAndCountFollowTheText) {
    // Zero and negative numbers have first digit 0, and zero still counts as one digit.
    EXPECT_EQ(firstDigit(0), 0);
    EXPECT_EQ(firstDigit(834), 8);
    EXPECT_EQ(firstDigit(-5), 0);
    EXPECT_EQ(digitCount(0), 1);
    EXPECT_EQ(digitCount(1000000000), 10);
    EXPECT_EQ(powerOfTen(0), 1);
    EXPECT_EQ(powerOfTen(9), 1000000000);
}

// A ratio as numerator over denominator, e.g. {27, 10} is 2.7; divide picks floorDividedBy rather
// than floorTimes.
struct RatioCase {
    std::int64_t n;
    Ratio ratio;
    bool divide;
    std::int64_t expected;
};

class ExactRatios : public ::testing::TestWithParam<RatioCase> {};

// Single-precision factors such as 0.41 or 0.89 lie just below their value, so a float product
// floors one too low at exact multiples; the exact fractions never do.
TEST_P(ExactRatios, floorIsExactAtBoundaries) {
    const RatioCase c = GetParam();
    // Worked: 500 / 3.2 = 156.25 floors to 156, 500 / 4.8 = 104.17 floors to 104, and -10 x 0.33 =
    // -3.3 floors down to -4, not toward zero.
    EXPECT_EQ(c.divide ? floorDividedBy(c.n, c.ratio) : floorTimes(c.n, c.ratio), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactRatios,
    ::testing::Values(RatioCase{100, {41, 100}, false, 41}, RatioCase{100, {89, 100}, false, 89},
                      RatioCase{1000, {33, 100}, false, 330}, RatioCase{200, {384, 100}, false, 768},
                      RatioCase{270, {27, 10}, true, 100}, RatioCase{500, {32, 10}, true, 156},
                      RatioCase{500, {48, 10}, true, 104}, RatioCase{-10, {33, 100}, false, -4}));

// ---- hidden structure of each form ----------------------------------------------------------

struct StructureCase {
    int form;
    int minimum;
    int maximum;
};

class FormStructure : public ::testing::TestWithParam<StructureCase> {};

TEST_P(FormStructure, holdsForEveryDraw) {
    const StructureCase c = GetParam();
    // Each form gets its own seed, 1000 + form, so the forms draw different sequences.
    Kind6Fixture f(c.minimum, c.maximum, 1000 + static_cast<std::uint64_t>(c.form));
    SpecialRun run = f.run();
    const std::int64_t unit = roundUnit(c.maximum);
    int checked = 0;
    for (int i = 0; i < kDraws; ++i) {
        const SimplifiedCandidate cand = buildSimplifiedForm(run, c.form);
        // Candidates the worksheet would reject are skipped rather than failed; the count at the
        // end guards against skipping all of them.
        if (!isSuitableForWorksheet(cand, f.request))
            continue;
        ++checked;
        const std::string& t = cand.text;
        SCOPED_TRACE(t);
        const auto n = numbersOf(t);
        const std::string signs = signsOf(t);
        // The candidate's stored value must equal the evaluated text, truncated to an integer.
        ASSERT_EQ(cand.value, static_cast<std::int64_t>(ExpressionEvaluator::value(t)));
        switch (c.form) {
        case 1: {
            ASSERT_TRUE(std::regex_match(t, kThreeAddends));
            // The round pair sits in the last two places or at both ends.
            const std::int64_t x = run.simplifiedAddSub.roundNumber;
            // E.g. with unit 10, 23 + 37 + 53 passes because 37 + 53 = 90, a round multiple of the
            // unit with at most nine units.
            ASSERT_TRUE(n[1] + n[2] == x || n[0] + n[2] == x) << x;
            ASSERT_TRUE(isRound(x));
            ASSERT_EQ(x % unit, 0);
            ASSERT_LE(x / unit, 9);
            break;
        }
        case 2:
            ASSERT_TRUE(std::regex_match(t, kThreeTerms));
            // Z - W - V must be round: e.g. 456 - 150 - 106 = 200.
            ASSERT_TRUE(isRound(n[0] - n[1] - n[2]));
            // Z - W is r x 10^(digits of Z - 1), r at most the first digit of Z.
            ASSERT_LE((n[0] - n[1] - n[2]) / powerOfTen(digitCount(n[0]) - 1), firstDigit(n[0]));
            // The first subtrahend is more than a third of the two: for 150 + 106 = 256 it must be
            // at least 86.
            ASSERT_GE(n[1], (n[1] + n[2]) / 3 + 1);
            break;
        case 3:
            ASSERT_TRUE(std::regex_match(t, kThreeTerms));
            ASSERT_TRUE(isRound(n[1] + n[2]));
            // The round sum of the two subtrahends must not exceed Z, so the result is never
            // negative.
            ASSERT_LE(n[1] + n[2], n[0]);
            break;
        case 4: {
            ASSERT_TRUE(std::regex_match(t, kBracket));
            // W is the bracketed number that leaves a round difference; V = floor(W / d), d 2..6.
            const bool firstIsW = isRound(n[0] - n[1]) && n[2] <= n[1] / 2;
            const std::int64_t w = firstIsW ? n[1] : n[2];
            const std::int64_t v = firstIsW ? n[2] : n[1];
            ASSERT_TRUE(isRound(n[0] - w));
            // V lies between W / 6 and W / 2 in integer division, which bears out V = floor(W / d)
            // for d from 2 to 6.
            ASSERT_TRUE(v <= w / 2 && v >= w / 6);
            // When Z starts with 1, W is Z with that 1 removed, e.g. 1375 gives W = 375 and a
            // difference of 1000.
            if (std::to_string(n[0]).front() == '1') {
                ASSERT_EQ(w, leadingDigitCut(n[0]));
            }
            break;
        }
        case 5:
            ASSERT_TRUE(std::regex_match(t, kFourTerms));
            ASSERT_TRUE(isRound(n[1] + n[2] + n[3]));
            ASSERT_LE(n[1] + n[2] + n[3], n[0]);
            break;
        case 6: {
            ASSERT_TRUE(std::regex_match(t, kFourTerms));
            // One subtrahend W leaves a round Z - W, the other two sum to a round number.
            bool found = false;
            // Tries each subtrahend in turn as W; rest is the sum of the other two.
            for (int w = 1; w <= 3 && !found; ++w) {
                std::int64_t rest = n[1] + n[2] + n[3] - n[w];
                found = isRound(n[0] - n[w]) && isRound(rest);
            }
            ASSERT_TRUE(found);
            break;
        }
        case 7: {
            // Exactly one of the three signs is a plus, in any place.
            ASSERT_TRUE(signs == "--+" || signs == "-+-" || signs == "+--");
            // The added numbers make one round number, the subtracted ones another, smaller one.
            std::int64_t added = n[0];
            std::int64_t subtracted = 0;
            for (int k = 0; k < 3; ++k)
                (signs[k] == '+' ? added : subtracted) += n[k + 1];
            ASSERT_TRUE(isRound(added));
            ASSERT_TRUE(isRound(subtracted));
            ASSERT_LT(subtracted, added);
            break;
        }
        default: {
            ASSERT_TRUE(std::regex_match(t, kTwoTerms));
            // m is a power of ten (at least 10) plus or minus 1 to 3.
            bool besidePower = false;
            // The powers tried run from 10 up to ten times the maximum, in 64 bits, so 10 x
            // 999999999 does not overflow.
            for (std::int64_t p = 10; p <= 10 * std::int64_t{c.maximum}; p *= 10)
                besidePower = besidePower || (std::llabs(n[1] - p) >= 1 && std::llabs(n[1] - p) <= 3);
            ASSERT_TRUE(besidePower);
            break;
        }
        }
    }
    // The draws were really checked, not all thrown away.
    EXPECT_GE(checked, kDraws / 2);
}

// Eight forms across five ranges make 40 cases, from two-digit maximums up to 999999999.
std::vector<StructureCase> structureCases() {
    std::vector<StructureCase> cases;
    const std::pair<int, int> ranges[] = {
        {10, 100}, {10, 1000}, {100, 10000}, {1000, 1000000}, {10, 999999999}};
    for (int form = 1; form <= 8; ++form)
        for (auto [lo, hi] : ranges)
            cases.push_back({form, lo, hi});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FormsAndRanges, FormStructure, ::testing::ValuesIn(structureCases()),
                         [](const auto& info) {
                             return "form" + std::to_string(info.param.form) + "_" +
                                    std::to_string(info.param.minimum) + "to" +
                                    std::to_string(info.param.maximum);
                         });

TEST(FormOne, roundNumberFollowsTheUnitOfTheMaximum) {
    // Form 1 uses X = k x unit for k from 1 to 9, and 500 draws must reach all nine, e.g. 10 to 90
    // for maximum 100.
    for (auto [maximum, unit] : {std::pair{100, 10}, std::pair{1000, 100}}) {
        Kind6Fixture f(0, maximum);
        SpecialRun run = f.run();
        std::set<std::int64_t> rounds;
        for (int i = 0; i < 500; ++i) {
            buildSimplifiedForm(run, 1);
            rounds.insert(run.simplifiedAddSub.roundNumber);
        }
        std::set<std::int64_t> expected;
        for (int k = 1; k <= 9; ++k)
            expected.insert(k * unit);
        EXPECT_EQ(rounds, expected) << maximum;
    }
}

TEST(FormFour, replacesTheRunsRoundPairWithItsBounds) {
    Kind6Fixture f(10, 100);
    SpecialRun run = f.run();
    // With minimum 10 and maximum 100, each form 4 build leaves roundNumber between the minimum
    // plus 25 and the minimum plus 76, and leaves partner at 99.
    for (int i = 0; i < 200; ++i) {
        buildSimplifiedForm(run, 4);
        ASSERT_GE(run.simplifiedAddSub.roundNumber, 10 + 25);
        ASSERT_LE(run.simplifiedAddSub.roundNumber, 10 + 76);
        ASSERT_EQ(run.simplifiedAddSub.partner, 99);
    }
}

TEST(FormEight, belowAHundredUsesTenOrAHundredAndMayPassTheMaximum) {
    Kind6Fixture f(10, 50);
    SpecialRun run = f.run();
    std::set<std::int64_t> powers;
    std::int64_t largest = 0;
    for (int i = 0; i < 2000; ++i) {
        const SimplifiedCandidate c = buildSimplifiedForm(run, 8);
        const std::int64_t m = c.numbers[1];
        // An m below 50 is read as near 10, otherwise as near 100; m must lie 1 to 3 from that
        // power.
        const std::int64_t p = m < 50 ? 10 : 100;
        ASSERT_TRUE(std::llabs(m - p) >= 1 && std::llabs(m - p) <= 3) << c.text;
        powers.insert(p);
        // A lies between the scaled power and the scaled maximum, at most 3.84 of either.
        ASSERT_LE(c.numbers[0], std::max<std::int64_t>(384 * p / 100, 384 * 50 / 100)) << c.text;
        largest = std::max(largest, c.numbers[0]);
    }
    EXPECT_EQ(powers, (std::set<std::int64_t>{10, 100}));
    // A largest A above 50 shows that form 8's first number can pass the operand maximum.
    EXPECT_GT(largest, 50);
}

// ---- what reaches the worksheet ---------------------------------------------------------------

struct SuitabilityCase {
    const char* name;
    int minimum;
    int maximum;
    int resultMinimum;
    int resultMaximum;
    bool negativeResultsAllowed;
};

class NoNegativeNumbers : public ::testing::TestWithParam<SuitabilityCase> {};

// Every text from buildSimplifiedAddSub must be a natural chain, so no minus sign stands before a
// number. A negative value is allowed only when the case allows it, and then it must occur within
// 3000 draws.
TEST_P(NoNegativeNumbers, everyCandidateHasOnlyNaturalNumbers) {
    const SuitabilityCase c = GetParam();
    Kind6Fixture f(c.minimum, c.maximum, 99);
    f.request.resultMinimum = c.resultMinimum;
    f.request.resultMaximum = c.resultMaximum;
    SpecialRun run = f.run();
    bool negativeSeen = false;
    for (int i = 0; i < 3000; ++i) {
        const std::string t = buildSimplifiedAddSub(run);
        SCOPED_TRACE(t);
        ASSERT_TRUE(std::regex_match(t, kNaturalChain));
        const double v = ExpressionEvaluator::value(t);
        if (v < 0) {
            negativeSeen = true;
            ASSERT_TRUE(c.negativeResultsAllowed);
        }
    }
    if (c.negativeResultsAllowed) {
        EXPECT_TRUE(negativeSeen);
    }
}

// Only a result minimum below zero lets negative results through; the other cases cover small,
// large, single-value and empty operand ranges.
INSTANTIATE_TEST_SUITE_P(
    Settings, NoNegativeNumbers,
    ::testing::Values(SuitabilityCase{"small", 10, 50, 0, 0, false},
                      // A minimum near the round numbers: partners above X and subtrahends above R.
                      SuitabilityCase{"highMinimum", 100000, 1000000, 0, 0, false},
                      SuitabilityCase{"minimumEqualsMaximum", 10, 10, 0, 0, false},
                      SuitabilityCase{"noOperandRange", 1, 999999999, 0, 0, false},
                      // Below ten the power of ten of form 8 can be 1, so 1 - e would be negative.
                      SuitabilityCase{"tinyMaximum", 0, 9, 0, 0, false},
                      SuitabilityCase{"trainingGroundWithoutRange", 0, 0, 0, 0, false},
                      SuitabilityCase{"rangeFromZero", 10, 50, 0, 100, false},
                      SuitabilityCase{"rangeFromNegative", 10, 50, -100000000, 100, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimplifiedRun, worksheetShowsFullWidthSignsAndEquals) {
    RandomSource rng(5);
    SpecialTypeRequest request;
    request.formulaKind = 6;
    request.operandMinimum = 10;
    request.operandMaximum = 1000;
    request.exerciseCount = 30;
    request.exercisesPerRow = 3;
    request.columnWidth = 24;
    request.resultMaximum = 1000;
    request.maxAttempts = 100000;
    SpecialTypeGenerator generator(rng);
    SheetItems items;
    RunControl control;
    control.itemAccepted = [&items](const SheetItem& item) { items.push_back(item); };
    const std::string last = generator.generate(request, control);
    // All 30 requested exercises must be accepted, or the count of 30 below would not hold.
    ASSERT_EQ(generator.lastRun().accepted, 30);
    const std::string sheet = worksheetText(items, layoutOf(request));
    // No ASCII operator may remain after layout, so every sign has been made full width.
    EXPECT_EQ(sheet.find_first_of("+-*/"), std::string::npos);
    // One exercise: numbers joined by full-width plus or minus, with at most one bracket, ending
    // in an ASCII equals sign.
    const std::regex exercise("[0-9]+((＋|－)\\(?[0-9]+)+\\)?=");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(sheet.begin(), sheet.end(), exercise), std::sregex_iterator()),
        30);
    // generate returns the last exercise without its equals sign; it must appear on the sheet
    // followed by one.
    EXPECT_EQ(last.find('='), std::string::npos);
    EXPECT_NE(sheet.find(last + "="), std::string::npos);
}
