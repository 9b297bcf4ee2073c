// Shapes of the comparison exercises by difficulty, their operators and numbers.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/engine/RandomSource.h"
#include "core/generation/HeadlessHost.h"
#include "core/special/SpecialRun.h"
#include "core/text/DisplayForm.h"

using namespace pellumo::core;

namespace {

// Separates the two sides of a comparison. Its byte length is skipped when taking the right side,
// since ○ is more than one byte in UTF-8.
const std::string kBlank = "○";

// Count of operators on one side; -1 when the side holds something that is not a number or operator.
int operatorCount(const std::string& side, std::set<char>& operators) {
    int count = 0;
    bool expectNumber = true;
    for (char c : side) {
        if (std::string("+-*/").find(c) != std::string::npos) {
            if (expectNumber)
                return -1;
            operators.insert(c);
            ++count;
            expectNumber = true;
        } else if ((c >= '0' && c <= '9') || c == '.') {
            expectNumber = false;
        } else {
            return -1;
        }
    }
    return expectNumber ? -1 : count;
}

struct ComparisonCase {
    int difficulty;
    int steps;
    std::set<std::pair<int, int>> shapes; // operator counts (left, right) that must all occur, and only they
};

class ComparisonShapeTest : public ::testing::TestWithParam<ComparisonCase> {};

// Each of 2000 draws with seed 99 must split into two well-formed sides. The set of (left, right)
// counts must equal the case's set exactly, so a missing shape fails as an extra one does.
TEST_P(ComparisonShapeTest, difficultyChoosesWhatStandsOnEachSide) {
    const ComparisonCase c = GetParam();
    SpecialTypeRequest request;
    request.formulaKind = 9;
    request.operandMinimum = 0;
    request.operandMaximum = 100;
    request.difficulty = c.difficulty;
    request.stepCount = c.steps;
    request.addition = request.subtraction = request.multiplication = request.division = true;
    RandomSource rng(99);
    RunControl control;
    SpecialRun run(request, rng, control);
    std::set<std::pair<int, int>> seen;
    std::set<char> operators;
    for (int i = 0; i < 2000; ++i) {
        const std::string candidate = buildComparison(run);
        const auto blank = candidate.find(kBlank);
        ASSERT_NE(blank, std::string::npos) << candidate;
        const int left = operatorCount(candidate.substr(0, blank), operators);
        const int right = operatorCount(candidate.substr(blank + kBlank.size()), operators);
        ASSERT_GE(left, 0) << candidate;
        ASSERT_GE(right, 0) << candidate;
        seen.insert({left, right});
    }
    EXPECT_EQ(seen, c.shapes);
    // All four operations are enabled above, so from difficulty 2 on each of them must appear
    // somewhere in the draws.
    if (c.difficulty >= 2) {
        EXPECT_EQ(operators, (std::set<char>{'+', '-', '*', '/'}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Difficulties, ComparisonShapeTest,
    ::testing::Values(ComparisonCase{1, 2, {{0, 0}}},
                      // The disabled list (-1) counts as "普通难度".
                      ComparisonCase{-1, 2, {{0, 0}}}, ComparisonCase{2, 2, {{2, 0}, {0, 2}}},
                      ComparisonCase{3, 3, {{3, 3}}},
                      // "超级难度": chains on both sides, one step longer than "高级难度".
                      ComparisonCase{4, 3, {{4, 4}}},
                      ComparisonCase{0, 1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}}));

struct OperatorCase {
    bool add, sub, mul, div;
    std::set<char> expected;
};

class ComparisonOperatorTest : public ::testing::TestWithParam<OperatorCase> {};

// Only the operator set is checked, so the counts returned by operatorCount are ignored. Every
// enabled operation must appear in the 500 draws, and no other may.
TEST_P(ComparisonOperatorTest, chainsUseOnlyTheCheckedOperations) {
    const OperatorCase c = GetParam();
    SpecialTypeRequest request;
    request.formulaKind = 9;
    request.operandMaximum = 100;
    request.difficulty = 3;
    request.stepCount = 2;
    request.addition = c.add;
    request.subtraction = c.sub;
    request.multiplication = c.mul;
    request.division = c.div;
    RandomSource rng(7);
    RunControl control;
    SpecialRun run(request, rng, control);
    std::set<char> operators;
    for (int i = 0; i < 500; ++i) {
        const std::string candidate = buildComparison(run);
        const auto blank = candidate.find(kBlank);
        operatorCount(candidate.substr(0, blank), operators);
        operatorCount(candidate.substr(blank + kBlank.size()), operators);
    }
    EXPECT_EQ(operators, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ComparisonOperatorTest,
    ::testing::Values(OperatorCase{false, false, true, false, {'*'}},
                      OperatorCase{false, true, false, true, {'-', '/'}},
                      // Nothing checked (only the training ground passes that): chains add.
                      OperatorCase{false, false, false, false, {'+'}}));

// At difficulty 1 the sides are bare numbers, so any side holding a point must have exactly one
// digit after it, and at least one of the 500 draws must hold such a number.
TEST(Comparison, numbersCarryTheRequestedDecimalPlaces) {
    SpecialTypeRequest request;
    request.formulaKind = 9;
    request.operandMaximum = 10;
    request.difficulty = 1;
    request.decimalPlaces = 1;
    RandomSource rng(4);
    RunControl control;
    SpecialRun run(request, rng, control);
    bool fraction = false;
    for (int i = 0; i < 500; ++i) {
        const std::string candidate = buildComparison(run);
        const auto blank = candidate.find(kBlank);
        for (const std::string& side :
             {candidate.substr(0, blank), candidate.substr(blank + kBlank.size())}) {
            const auto point = side.find('.');
            if (point != std::string::npos) {
                ASSERT_EQ(side.size() - point - 1, 1u) << candidate;
                fraction = true;
            }
        }
    }
    EXPECT_TRUE(fraction);
}

TEST(Comparison, displayFormKeepsTheBlankAndShowsFullWidthSigns) {
    // Only the ASCII operators change to their full-width signs; digits and the ○ stay as they
    // are.
    EXPECT_EQ(toDisplayForm("12+7*3○40/5-1"), "12＋7×3○40÷5－1");
}

} // namespace
