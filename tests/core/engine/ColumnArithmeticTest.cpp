// Carrying and borrowing column by column, and the forms of an answer with a remainder.

#include <gtest/gtest.h>

#include "core/engine/ColumnArithmetic.h"
#include "core/engine/RemainderAnswer.h"

using namespace pellumo::core;

namespace {

struct ColumnCase {
    double a, b;
    bool carries, borrows;
};

class Columns : public testing::TestWithParam<ColumnCase> {};

TEST_P(Columns, carryAndBorrowFollowTheWrittenColumns) {
    const auto& c = GetParam();
    EXPECT_EQ(additionCarries(c.a, c.b), c.carries) << c.a << "+" << c.b;
    EXPECT_EQ(subtractionBorrows(c.a, c.b), c.borrows) << c.a << "-" << c.b;
}

INSTANTIATE_TEST_SUITE_P(Cases, Columns,
                         testing::Values(ColumnCase{8, 5, true, false},    // 8+5 carries; 8-5 needs no borrow
                                         ColumnCase{13, 8, true, true},    // 13-8 borrows from the tens
                                         ColumnCase{12, 5, false, true},   // 12+5 no carry; 12-5 borrows
                                         ColumnCase{45, 14, false, false}, // 45+14, 45-14 column by column
                                         ColumnCase{50, 50, true, false},  // 5+5 in the tens carries
                                         ColumnCase{105, 7, true, true},   // the units column decides both
                                         ColumnCase{0.6, 0.5, true, false}, // tenths carry
                                         ColumnCase{2.5, 1.25, false,
                                                    true},              // 2.50-1.25 borrows in the hundredths
                                         ColumnCase{7, 13, true, true}, // the smaller minus the larger: 13-7
                                         ColumnCase{0, 0, false, false}, ColumnCase{999, 1, true, false}));

TEST(ColumnRules, requiredAndExcludedAreOpposites) {
    EXPECT_TRUE(meetsColumnRule(ColumnRule::Any, true));
    EXPECT_TRUE(meetsColumnRule(ColumnRule::Any, false));
    EXPECT_TRUE(meetsColumnRule(ColumnRule::Required, true));
    EXPECT_FALSE(meetsColumnRule(ColumnRule::Required, false));
    EXPECT_FALSE(meetsColumnRule(ColumnRule::Excluded, true));
    EXPECT_TRUE(meetsColumnRule(ColumnRule::Excluded, false));
}

TEST(RemainderAnswers, writtenWithTheSixDotEllipsis) {
    EXPECT_EQ(remainderAnswer(3, 2), "3……2");
    EXPECT_EQ(remainderAnswer(12, 10), "12……10");
}

struct TypedCase {
    const char* typed;
    bool ok;
    std::int64_t quotient, remainder;
};

class TypedRemainder : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedRemainder, pupilFormsAreRead) {
    const auto& c = GetParam();
    const auto read = parseRemainderAnswer(c.typed);
    ASSERT_EQ(read.has_value(), c.ok) << c.typed;
    if (c.ok) {
        EXPECT_EQ(*read, (QuotientWithRemainder{c.quotient, c.remainder})) << c.typed;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, TypedRemainder,
                         testing::Values(TypedCase{"3……2", true, 3, 2}, TypedCase{"3...2", true, 3, 2},
                                         TypedCase{"3余2", true, 3, 2}, TypedCase{" 3 …… 2 ", true, 3, 2},
                                         TypedCase{"3…2", true, 3, 2}, TypedCase{"3..2", true, 3, 2},
                                         TypedCase{"3.2", false, 0, 0}, TypedCase{"3", false, 0, 0},
                                         TypedCase{"……2", false, 0, 0}, TypedCase{"3余", false, 0, 0},
                                         TypedCase{"3余…2", false, 0, 0}, TypedCase{"a……2", false, 0, 0}));

} // namespace
