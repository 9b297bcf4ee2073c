/*
 * Checks how verticalFigure lays a sheet item out as a written column calculation, and how
 * figureTextLines turns that layout into worksheet text. A VerticalFigure holds rows. Each row has
 * its text, the grid column of its last character, and flags such as a rule below, a sign, an
 * answer mark or struck characters. Division figures also carry the quotient and its last column,
 * and for decimal divisors they carry the whole-number working. The picture helper redraws rows on
 * a character grid so layouts compare as strings, while figureTextLines is checked as the key with
 * answers and as the blank sheet, both padded to figureTextWidth.
 */
#include <gtest/gtest.h>

#include "core/items/VerticalFigure.h"

using namespace pellumo::core;

namespace {

// The figure drawn on a character grid: each row right-aligned at its last column.
std::vector<std::string> picture(const VerticalFigure& figure) {
    std::vector<std::string> lines;
    for (const FigureRow& row : figure.rows) {
        std::string line(static_cast<std::size_t>(figure.columns), ' ');
        // The text starts at lastColumn - length + 1, so the row "9" at lastColumn 1 in a
        // two-column grid starts at column 1 and draws as " 9".
        const int start = row.lastColumn - static_cast<int>(row.text.size()) + 1;
        EXPECT_GE(start, 0) << row.text;
        EXPECT_LT(row.lastColumn, figure.columns) << row.text;
        // Skipping the write for a negative start keeps it from being cast to a huge size_t, for
        // which replace would throw std::out_of_range.
        if (start >= 0)
            line.replace(static_cast<std::size_t>(start), row.text.size(), row.text);
        // A trailing underscore marks a rule under the row, so the expected pictures show where
        // the lines fall.
        lines.push_back(line + (row.ruleBelow ? "_" : ""));
    }
    return lines;
}

// Partial products default to none, as the addition cases and some multiplication cases leave
// them.
SheetItem vertical(std::vector<std::string> operands, std::vector<std::string> operators, std::string answer,
                   std::vector<std::string> partials = {}) {
    SheetItem i;
    i.formulaKind = 10;
    i.placement = AnswerPlacement::VerticalForm;
    i.operands = std::move(operands);
    i.operators = std::move(operators);
    i.answer = std::move(answer);
    i.partialProducts = std::move(partials);
    return i;
}

// The dividend comes first and the divisor second among the operands. The answer may hold a
// remainder after the quotient, as in "34……2".
SheetItem division(std::string dividend, std::string divisor, std::string answer) {
    SheetItem i;
    i.placement = AnswerPlacement::VerticalDivision;
    i.operands = {std::move(dividend), std::move(divisor)};
    i.answer = std::move(answer);
    return i;
}

} // namespace

// The rule falls only under the last addend, whose row carries the plus sign, and the row after it
// is the one marked as the answer.
TEST(VerticalFigure, chainAlignedOnLastDigitWithRuleAndResult) {
    const VerticalFigure f = verticalFigure(vertical({"37", "48", "9"}, {"＋", "＋"}, "94"));
    EXPECT_EQ(picture(f), (std::vector<std::string>{"37", "48", " 9_", "94"}));
    EXPECT_EQ(f.rows[2].sign, "＋");
    EXPECT_TRUE(f.rows[3].answer);
    EXPECT_FALSE(f.rows[0].answer);
}

// For 123×45, the partial 615 = 123×5 ends in the last column and 492 = 123×4 ends one column
// further left. The grid is four wide because of 5535.
TEST(VerticalFigure, partialProductsShiftLeft) {
    const VerticalFigure f = verticalFigure(vertical({"123", "45"}, {"×"}, "5535", {"615", "492"}));
    EXPECT_EQ(picture(f), (std::vector<std::string>{" 123", "  45_", " 615", "492 _", "5535"}));
}

// 3.25 and 12.5 line up on their points, so 12.5 gets a trailing blank column and 3.25 a leading
// one, while 15.75 fills all five.
TEST(VerticalFigure, decimalsAlignOnThePoint) {
    const VerticalFigure f = verticalFigure(vertical({"3.25", "12.5"}, {"＋"}, "15.75"));
    EXPECT_EQ(picture(f), (std::vector<std::string>{" 3.25", "12.5 _", "15.75"}));
}

// 172÷5 is worked as 17 less 15 leaves 2, then 22 less 20 leaves the remainder 2. A
// quotientLastColumn of 2 puts the 4 above the dividend's last digit, and the text after the dots
// is not part of the quotient.
TEST(VerticalFigure, longDivisionWorking) {
    const VerticalFigure f = verticalFigure(division("172", "5", "34……2"));
    EXPECT_EQ(f.quotient, "34");
    EXPECT_EQ(f.quotientLastColumn, 2);
    EXPECT_EQ(picture(f), (std::vector<std::string>{"172", "15 _", " 22", " 20_", "  2"}));
    EXPECT_GE(f.sheetRows, static_cast<int>(f.rows.size()));
}

// In 1005÷5 the 0 brought down takes 5 zero times, so the quotient keeps its middle 0. The
// remainder row ends under the last dividend digit.
TEST(VerticalFigure, longDivisionWithZeroInTheQuotient) {
    std::string quotient;
    int last = 0;
    const auto rows = longDivisionRows("1005", "5", quotient, last);
    EXPECT_EQ(quotient, "201");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().text, "0");
    EXPECT_EQ(rows.back().lastColumn, 3);
}

// Dividends run 1, 38, … 1999 and divisors 1, 8, … 57, so some divisors exceed the dividend. For
// example, 1÷8 must give the quotient "0" and the remainder "1".
TEST(VerticalFigure, divisionQuotientsMatchArithmetic) {
    for (int dividend = 1; dividend < 2000; dividend += 37) {
        for (int divisor = 1; divisor < 60; divisor += 7) {
            std::string quotient;
            int last = 0;
            const auto rows =
                longDivisionRows(std::to_string(dividend), std::to_string(divisor), quotient, last);
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(quotient, std::to_string(dividend / divisor)) << dividend << "/" << divisor;
            EXPECT_EQ(rows.back().text, std::to_string(dividend % divisor)) << dividend << "/" << divisor;
        }
    }
}

// 7.5÷3 is worked as 7 less 6 leaves 1, then 15 less 15 leaves 0. Each digit column takes two
// bytes and the point takes no column, so quotientLastColumn is 1.
TEST(VerticalFigure, decimalDividendIsWorkedWithTheQuotientsPointAboveItsPoint) {
    const VerticalFigure f = verticalFigure(division("7.5", "3", "2.5"));
    EXPECT_EQ(f.quotient, "2.5");
    EXPECT_EQ(f.quotientLastColumn, 1);
    const std::vector<std::string> key = figureTextLines(f, true, figureTextWidth(f));
    ASSERT_GE(key.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(key.begin(), key.begin() + 6),
              (std::vector<std::string>{"  \\ul  2.5\\ulnone ", "3) 7.5", "  \\ul  6  \\ulnone ", "   1 5",
                                        "  \\ul  1 5\\ulnone ", "     0"}));
}

// The worksheet text of a figure: two bytes a digit column, a point standing in the room before
// the digit after it, rules as underline markers; the sheet leaves the key's rows blank.
TEST(VerticalFigure, decimalMultiplicationAlignsDigitsAndPlacesTheProductsPoint) {
    // The partials 470 and 235 are right-aligned by digit rather than by point. The product keeps
    // three decimals as 2.820, and its struck last character is left as blank room after "2.8 2"
    // in the key.
    const VerticalFigure f = verticalFigure(vertical({"2.35", "1.2"}, {"×"}, "2.82", {"470", "235"}));
    ASSERT_TRUE(f.narrowPoints);
    const int width = figureTextWidth(f);
    EXPECT_EQ(figureTextLines(f, true, width), (std::vector<std::string>{
                                                   "      2.3 5",
                                                   "× \\ul      1.2\\ulnone ",
                                                   "      4 7 0",
                                                   "   \\ul  2 3 5  \\ulnone ",
                                                   "    2.8 2  ",
                                               }));
    EXPECT_EQ(f.rows.back().text, "2.820");
    EXPECT_EQ(f.rows.back().struck, 1) << "the product's last 0 after the point is struck out";
    // The sheet blanks every row from the partials down but pads each one to the same width, so
    // key and sheet lines match.
    EXPECT_EQ(figureTextLines(f, false, width), (std::vector<std::string>{
                                                    "      2.3 5",
                                                    "× \\ul      1.2\\ulnone ",
                                                    "           ",
                                                    "           ",
                                                    "           ",
                                                }));
}

// 0.6 is made whole as 6 by moving both points one place, so the dividend is worked as 75.6: 7
// less 6, then 15 less 12, then 36 less 36, giving 12.6.
TEST(VerticalFigure, decimalDivisionMakesTheDivisorWholeAndPlacesTheQuotientsPoint) {
    const VerticalFigure f = verticalFigure(division("7.56", "0.6", "12.6"));
    EXPECT_EQ(f.keyDivisor, "6");
    EXPECT_EQ(f.rows.front().keyText, "75.6");
    EXPECT_EQ(f.quotient, "12.6");
    const std::vector<std::string> key = figureTextLines(f, true, figureTextWidth(f));
    ASSERT_EQ(key.size(), 11u);
    EXPECT_EQ(std::vector<std::string>(key.begin(), key.begin() + 8), (std::vector<std::string>{
                                                                          "    \\ul  1 2.6\\ulnone ",
                                                                          "  6) 7 5.6",
                                                                          "    \\ul  6    \\ulnone ",
                                                                          "     1 5  ",
                                                                          "    \\ul  1 2  \\ulnone ",
                                                                          "       3 6",
                                                                          "    \\ul    3 6\\ulnone ",
                                                                          "         0",
                                                                      }));
    const std::vector<std::string> sheet = figureTextLines(f, false, figureTextWidth(f));
    // The sheet keeps the original divisor and dividend and leaves the quotient line empty.
    EXPECT_EQ(sheet[0], "    \\ul       \\ulnone ");
    EXPECT_EQ(sheet[1], "0.6) 7.5 6");
}

// Since 15 does not go into 2, the quotient opens with 0. Next, 24 gives 1 with remainder 9, and a
// 0 appended to the dividend makes 90, giving 6; that appended 0 is the third column.
TEST(VerticalFigure, quotientBelowOneKeepsItsOnesZeroAndAppendsZerosToTheDividend) {
    const VerticalFigure f = verticalFigure(division("2.4", "15", "0.16"));
    EXPECT_EQ(f.quotient, "0.16");
    EXPECT_EQ(f.quotientLastColumn, 2) << "one 0 appended after the dividend's last digit";
    EXPECT_EQ(f.rows.back().text, "0");
    EXPECT_EQ(f.columns, 3);
}

TEST(VerticalFigure, multiplierEndingInZeroIsWrittenShortened) {
    // 34×120: 34 over 12, the multiplier's 0 outside, the partial products of 12, 408 and the 0
    // brought down; 130×60: both factors' zeros outside, two zeros brought down.
    struct Case {
        SheetItem item;
        std::vector<std::string> picture;
    };
    // The "0" partial of 34×120 gets no row, so 68 and 34 are drawn with 34 one column left. 25×30
    // has no partials, so its product follows the rule directly.
    const std::vector<Case> cases = {
        {vertical({"34", "120"}, {"×"}, "4080", {"0", "68", "34"}),
         {" 34 ", " 120_", " 68 ", "34  _", "4080"}},
        {vertical({"25", "30"}, {"×"}, "750"), {"25 ", " 30_", "750"}},
        {vertical({"130", "60"}, {"×"}, "7800"), {"130 ", " 60 _", "7800"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture(verticalFigure(c.item)), c.picture) << c.item.operands[0];
}

// A Blanks item with □ in its operands counts as a figure. The sheet shows the boxes in their
// digit columns, and the key fills them in row order from the space-separated answer: 417 + 215 =
// 632.
TEST(VerticalFigure, columnPuzzleShowsBoxesAndTheKeyFillsThem) {
    SheetItem item;
    item.placement = AnswerPlacement::Blanks;
    item.text = "4(  )7＋2(  )5=6(  )2";
    item.answer = "1 1 3";
    item.operands = {"4□7", "2□5", "6□2"};
    item.operators = {"＋"};
    ASSERT_TRUE(isFigureItem(item));
    const VerticalFigure f = verticalFigure(item);
    EXPECT_EQ(figureTextLines(f, false, figureTextWidth(f)),
              (std::vector<std::string>{"    4□ 7", "＋ \\ul  2□ 5\\ulnone ", "    6□ 2"}));
    EXPECT_EQ(figureTextLines(f, true, figureTextWidth(f)),
              (std::vector<std::string>{"    4 1 7", "＋ \\ul  2 1 5\\ulnone ", "    6 3 2"}));
}
