/*
 * Checks the settings tables and the helpers built on them. Range lists must pair each entry text
 * with a number by position and clamp out-of-range positions. Numbered lists must have the stated
 * first entries, last entries and lengths. The tests also cover decimal places chosen by number
 * type and precision, column widths, and operand kind lists. Each parameterised suite feeds case
 * structs through one assertion body. All calls go to free functions, and no test keeps state, so
 * the tests run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/settings/SettingsTables.h"

using namespace pellumo::core;

namespace {

// Every range list: its entry texts and the number each position stands for.
struct RangeTableCase {
    // Returned by the name generator at instantiation, so it becomes the test's suffix and must
    // differ between cases and be a valid gtest name.
    const char* name;
    // Both are function pointers: entries yields the list, and value turns a position into the
    // number that entry stands for.
    const EntryList& (*entries)();
    int (*value)(int);
    // Held in table order; position i of the list and value(i) are both checked against element i.
    std::vector<std::pair<std::string, int>> expected;
};

class RangeTables : public ::testing::TestWithParam<RangeTableCase> {};

TEST_P(RangeTables, entriesAndValuesMatchPositionForPosition) {
    const RangeTableCase& c = GetParam();
    const EntryList& entries = c.entries();
    // ASSERT stops the test on a size mismatch, so the loop below never reads past the end of
    // expected.
    ASSERT_EQ(entries.size(), c.expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i], c.expected[i].first) << "position " << i;
        // The index is cast because the value functions take an int position, which also lets
        // other tests pass -1.
        EXPECT_EQ(c.value(static_cast<int>(i)), c.expected[i].second) << "position " << i;
    }
}

// The three tables have different shapes. maximum starts at 9 rather than 0, and resultMinimum has
// twelve entries whose first maps to a negative floor of -100000000.
INSTANTIATE_TEST_SUITE_P(AllRanges, RangeTables,
                         ::testing::Values(RangeTableCase{"operandMinimum",
                                                          operandMinimumEntries,
                                                          operandMinimumValue,
                                                          {{"0至", 0},
                                                           {"1至", 1},
                                                           {"10至", 10},
                                                           {"100至", 100},
                                                           {"1000至", 1000},
                                                           {"10000至", 10000},
                                                           {"10万至", 100000},
                                                           {"100万至", 1000000},
                                                           {"1000万至", 10000000},
                                                           {"1亿至", 100000000},
                                                           {"10亿至", 1000000000}}},
                                           RangeTableCase{"maximum",
                                                          maximumEntries,
                                                          maximumValue,
                                                          {{"9", 9},
                                                           {"10", 10},
                                                           {"20", 20},
                                                           {"100", 100},
                                                           {"1000", 1000},
                                                           {"10000", 10000},
                                                           {"10万", 100000},
                                                           {"100万", 1000000},
                                                           {"1000万", 10000000},
                                                           {"1亿", 100000000},
                                                           {"10亿", 1000000000}}},
                                           RangeTableCase{"resultMinimum",
                                                          resultMinimumEntries,
                                                          resultMinimumValue,
                                                          {{"负数至", -100000000},
                                                           {"0至", 0},
                                                           {"1至", 1},
                                                           {"10至", 10},
                                                           {"100至", 100},
                                                           {"1000至", 1000},
                                                           {"10000至", 10000},
                                                           {"10万至", 100000},
                                                           {"100万至", 1000000},
                                                           {"1000万至", 10000000},
                                                           {"1亿至", 100000000},
                                                           {"10亿至", 1000000000}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Out-of-range positions clamp: -1 reads the first entry, and one past the end reads the last.
// That is index 11 for the eleven-entry maximum list and index 12 for the twelve-entry
// resultMinimum list.
TEST(RangeTables, positionOutsideTableReadsNearestEntry) {
    EXPECT_EQ(operandMinimumValue(-1), 0);
    EXPECT_EQ(maximumValue(-1), 9);
    EXPECT_EQ(maximumValue(11), 1000000000);
    EXPECT_EQ(resultMinimumValue(12), 1000000000);
}

// Only the ends and the length of each list are pinned here. The spot checks below fix the steps
// in between.
TEST(ListTables, numberedListsRunFromFirstToLastEntry) {
    struct Case {
        const EntryList& entries;
        const char* first;
        const char* last;
        std::size_t size;
    };
    const Case cases[] = {
        {stepCountEntries(), "1步运算", "10步运算", 10},
        {exerciseCountEntries(), "10道", "100道", 10},
        {perRowEntries(), "1个", "10个", 10},
        {spacingEntries(), "2字符间隔", "20字符间隔", 10},
        {blankLineEntries(), "插入算式框", "不空行", 7},
        {difficultyEntries(), "混合难度", "超级难度", 5},
        {fractionPrecisionEntries(), "同分母", "异分母", 2},
        {gradeEntries(), "一年级", "六年级", 6},
        {problemTypeFixedEntries(), "加", "随机", 8},
    };
    for (const Case& c : cases) {
        // This ASSERT sits inside the loop, so the first wrong length ends the whole test and
        // skips the later lists. c.first names the list that failed.
        ASSERT_EQ(c.entries.size(), c.size) << c.first;
        EXPECT_EQ(c.entries.front(), c.first);
        EXPECT_EQ(c.entries.back(), c.last);
    }
    // Index 2 being "6字符间隔" fixes the spacing step at 2 (2, 4, 6). Index 3 being "40道" fixes the
    // exercise step at 10.
    EXPECT_EQ(spacingEntries()[2], "6字符间隔");
    EXPECT_EQ(exerciseCountEntries()[3], "40道");
    // Here the FormulaKind constants are used directly as positions, so each one must index its
    // own entry in formulaKindEntries.
    EXPECT_EQ(formulaKindEntries()[FormulaKind::Comparison], "比大小");
    EXPECT_EQ(formulaKindEntries()[FormulaKind::FillInBlank], "算式填空");
}

// Each value matches its list: steps and per-row counts are i + 1, exercises are (i + 1) × 10, and
// spacing is (i + 1) × 2. spacingValue(-1) expects 0, which that formula gives (2 × 0), rather
// than clamping to the first entry as the range tables do.
TEST(ListTables, numbersBehindCountAndLayoutLists) {
    EXPECT_EQ(stepCountValue(0), 1);
    EXPECT_EQ(stepCountValue(9), 10);
    EXPECT_EQ(exerciseCountValue(3), 40);
    EXPECT_EQ(exerciseCountValue(9), 100);
    EXPECT_EQ(perRowValue(3), 4);
    EXPECT_EQ(spacingValue(0), 2);
    EXPECT_EQ(spacingValue(9), 20);
    EXPECT_EQ(spacingValue(-1), 0);
}

struct DecimalPlacesCase {
    // numberType takes NumberType constants. precisionIndex is a position in that type's precision
    // list, and -1 is used where the type has none.
    int numberType;
    int precisionIndex;
    int expected;
};

class DecimalPlaces : public ::testing::TestWithParam<DecimalPlacesCase> {};

// A result of -1 means a random count of places, not a fixed number.
TEST_P(DecimalPlaces, valueForNumberTypeAndPrecision) {
    const DecimalPlacesCase& c = GetParam();
    EXPECT_EQ(decimalPlacesValue(c.numberType, c.precisionIndex), c.expected);
}

// Decimal index 0 ("随机") and power index 0 ("2次方") both give -1, and other indices give
// themselves. Fractions give 0 for any index, including 8, which the decimal list does not reach.
INSTANTIATE_TEST_SUITE_P(
    EveryTypeAndPrecision, DecimalPlaces,
    ::testing::Values(
        // whole numbers: no precision list
        DecimalPlacesCase{NumberType::Whole, -1, 0},
        // decimals: "随机" is a random count, "最多n位" is n
        DecimalPlacesCase{NumberType::Decimal, 0, -1}, DecimalPlacesCase{NumberType::Decimal, 1, 1},
        DecimalPlacesCase{NumberType::Decimal, 2, 2}, DecimalPlacesCase{NumberType::Decimal, 3, 3},
        DecimalPlacesCase{NumberType::Decimal, 4, 4}, DecimalPlacesCase{NumberType::Decimal, 5, 5},
        DecimalPlacesCase{NumberType::Decimal, 6, 6},
        // powers: the plain index, "2次方" giving -1
        DecimalPlacesCase{NumberType::Power, 0, -1}, DecimalPlacesCase{NumberType::Power, 1, 1},
        DecimalPlacesCase{NumberType::Power, 2, 2}, DecimalPlacesCase{NumberType::Power, 3, 3},
        // fractions: whole numbers, whatever the precision
        DecimalPlacesCase{NumberType::Fraction, 0, 0}, DecimalPlacesCase{NumberType::Fraction, 1, 0},
        DecimalPlacesCase{NumberType::Fraction, 8, 0}));

// Every case fits (digits of operandMaximum + decimalPlaces) × (stepCount + 2) + stepCount +
// spacing. For the last case: (10 + 6) × 12 + 10 + 20 = 222.
struct ColumnWidthCase {
    int operandMaximum;
    int decimalPlaces;
    int stepCount;
    // spacing is the character count itself, for example 6 for "6字符间隔", not a list position.
    int spacing;
    int expected;
};

class ColumnWidth : public ::testing::TestWithParam<ColumnWidthCase> {};

TEST_P(ColumnWidth, followsDigitsPlacesStepsAndSpacing) {
    const ColumnWidthCase& c = GetParam();
    EXPECT_EQ(columnWidth(c.operandMaximum, c.decimalPlaces, c.stepCount, c.spacing), c.expected);
}

// With decimalPlaces = -1, the third case comes to (3 - 1) × 4 + 2 + 2 = 12, so a random place
// count lowers the width by one column per multiplier rather than widening it.
INSTANTIATE_TEST_SUITE_P(Examples, ColumnWidth,
                         ::testing::Values(
                             // 0 to 20, one step, whole numbers, "6字符间隔": 2 × 3 + 1 + 6
                             ColumnWidthCase{20, 0, 1, 6, 13},
                             // "运算数" unchecked: nine digits
                             ColumnWidthCase{999999999, 0, 1, 6, 34},
                             // a random count of places counts as -1
                             ColumnWidthCase{100, -1, 2, 2, 12},
                             // two places, three steps: (3 + 2) × 5 + 3 + 4
                             ColumnWidthCase{100, 2, 3, 4, 32},
                             // single digit, ten steps, no spacing selected
                             ColumnWidthCase{9, 0, 10, 0, 22}, ColumnWidthCase{1000000000, 6, 10, 20, 222}));

// difficulty is -1 in every case except the comparison ones, where it selects the difficulty level
// that sets the length of each side.
struct ExerciseWidthCase {
    const char* name;
    int formulaKind;
    int operandMaximum;
    int resultMaximum;
    int decimalPlaces;
    int stepCount;
    int difficulty;
    int expected;
};

class ExerciseColumnWidth : public ::testing::TestWithParam<ExerciseWidthCase> {};

// The generate command's width counts what each kind writes beyond the calculation itself.
TEST_P(ExerciseColumnWidth, countsWhatTheKindAppends) {
    const ExerciseWidthCase& c = GetParam();
    // The third argument is fixed at 0 and the spacing at 6 for every case, so only the per-kind
    // fields change the expected width.
    EXPECT_EQ(exerciseColumnWidth(c.formulaKind, c.operandMaximum, 0, c.resultMaximum, c.decimalPlaces,
                                  c.stepCount, c.difficulty, 6),
              c.expected);
}

// The plain case repeats the first columnWidth example (13). The other cases show what each kind
// adds on top: the equation adds 4 for "=" and a three-digit answer, and the random-places case
// swaps -1 for 6.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ExerciseColumnWidth,
    ::testing::Values(
        // kind 0 keeps the calculation width: 2 × 3 + 1 + 6
        ExerciseWidthCase{"plainKeepsItsWidth", FormulaKind::Plain, 20, 0, 0, 1, -1, 13},
        // "随机" places count as six: (2 + 6) × 3 + 1 + 6
        ExerciseWidthCase{"randomPlacesCountSix", FormulaKind::Plain, 20, 0, -1, 1, -1, 31},
        // kind 1: 13, then "=" and an answer of the result maximum's three digits
        ExerciseWidthCase{"equationAddsTheAnswer", FormulaKind::Equation, 20, 100, 0, 1, -1, 17},
        ExerciseWidthCase{"fillInAddsTheAnswer", FormulaKind::FillInBlank, 20, 0, 0, 1, -1, 16},
        // kind 9 at "高级难度": two chains of two numbers (2 + 2 + 2 bytes each), "○", spacing
        ExerciseWidthCase{"comparisonCountsBothSides", FormulaKind::Comparison, 99, 0, 0, 1, 3,
                          6 + 2 + 6 + 6},
        // "超级难度" and two steps: both sides four numbers long, with three signs each
        ExerciseWidthCase{"comparisonSuperCountsLongerSides", FormulaKind::Comparison, 99, 0, 0, 2, 4,
                          14 + 2 + 14 + 6}),
    [](const auto& info) { return std::string(info.param.name); });

struct OperandKindCase {
    // The same pairing of number type and precision index as DecimalPlacesCase, but the expected
    // value is the list of kind texts.
    int numberType;
    int precisionIndex;
    std::vector<std::string> expected;
};

class OperandKindLists : public ::testing::TestWithParam<OperandKindCase> {};

TEST_P(OperandKindLists, entriesForPrecision) {
    const OperandKindCase& c = GetParam();
    EXPECT_EQ(operandKindEntries(c.numberType, c.precisionIndex), c.expected);
}

// Decimal index n offers "随机", "整数" and then n place entries, and index 0 is treated as 6. Power
// index 0 stops at "2次方", while index 3 reaches "n次方". Whole numbers and fractions get an empty
// list.
INSTANTIATE_TEST_SUITE_P(
    DecimalsAndPowers, OperandKindLists,
    ::testing::Values(
        // "随机" offers all six place entries, as "最多6位" does
        OperandKindCase{
            NumberType::Decimal,
            0,
            {"随机", "整数", "一位小数", "二位小数", "三位小数", "四位小数", "五位小数", "六位小数"}},
        OperandKindCase{
            NumberType::Decimal,
            6,
            {"随机", "整数", "一位小数", "二位小数", "三位小数", "四位小数", "五位小数", "六位小数"}},
        OperandKindCase{NumberType::Decimal, 1, {"随机", "整数", "一位小数"}},
        OperandKindCase{NumberType::Decimal, 3, {"随机", "整数", "一位小数", "二位小数", "三位小数"}},
        OperandKindCase{NumberType::Power, 0, {"随机", "整数", "2次方"}},
        OperandKindCase{NumberType::Power, 3, {"随机", "整数", "2次方", "3次方", "4次方", "n次方"}},
        OperandKindCase{NumberType::Whole, -1, {}}, OperandKindCase{NumberType::Fraction, 1, {}}));

} // namespace
