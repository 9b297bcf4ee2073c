#include <gtest/gtest.h>

#include "core/sheet/VerticalFigure.h"

using namespace pellumo::core;

namespace {

// The figure drawn on a character grid: each row right-aligned at its last column.
std::vector<std::string> picture(const VerticalFigure& figure) {
    std::vector<std::string> lines;
    for (const FigureRow& row : figure.rows) {
        std::string line(static_cast<std::size_t>(figure.columns), ' ');
        const int start = row.lastColumn - static_cast<int>(row.text.size()) + 1;
        EXPECT_GE(start, 0) << row.text;
        EXPECT_LT(row.lastColumn, figure.columns) << row.text;
        if (start >= 0)
            line.replace(static_cast<std::size_t>(start), row.text.size(), row.text);
        lines.push_back(line + (row.ruleBelow ? "_" : ""));
    }
    return lines;
}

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

SheetItem division(std::string dividend, std::string divisor, std::string answer) {
    SheetItem i;
    i.placement = AnswerPlacement::VerticalDivision;
    i.operands = {std::move(dividend), std::move(divisor)};
    i.answer = std::move(answer);
    return i;
}

} // namespace

TEST(VerticalFigure, chainAlignedOnLastDigitWithRuleAndResult) {
    const VerticalFigure f = verticalFigure(vertical({"37", "48", "9"}, {"＋", "＋"}, "94"));
    EXPECT_EQ(picture(f), (std::vector<std::string>{"37", "48", " 9_", "94"}));
    EXPECT_EQ(f.rows[2].sign, "＋");
    EXPECT_TRUE(f.rows[3].answer);
    EXPECT_FALSE(f.rows[0].answer);
}

TEST(VerticalFigure, partialProductsShiftLeft) {
    const VerticalFigure f = verticalFigure(vertical({"123", "45"}, {"×"}, "5535", {"615", "492"}));
    EXPECT_EQ(picture(f), (std::vector<std::string>{" 123", "  45_", " 615", "492 _", "5535"}));
}

TEST(VerticalFigure, decimalsAlignOnThePoint) {
    const VerticalFigure f = verticalFigure(vertical({"3.25", "12.5"}, {"＋"}, "15.75"));
    EXPECT_EQ(picture(f), (std::vector<std::string>{" 3.25", "12.5 _", "15.75"}));
}

TEST(VerticalFigure, longDivisionWorking) {
    const VerticalFigure f = verticalFigure(division("172", "5", "34……2"));
    EXPECT_EQ(f.quotient, "34");
    EXPECT_EQ(f.quotientLastColumn, 2);
    EXPECT_EQ(picture(f), (std::vector<std::string>{"172", "15 _", " 22", " 20_", "  2"}));
    EXPECT_GE(f.sheetRows, static_cast<int>(f.rows.size()));
}

TEST(VerticalFigure, longDivisionWithZeroInTheQuotient) {
    std::string quotient;
    int last = 0;
    const auto rows = longDivisionRows("1005", "5", quotient, last);
    EXPECT_EQ(quotient, "201");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().text, "0");
    EXPECT_EQ(rows.back().lastColumn, 3);
}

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

TEST(VerticalFigure, decimalDividendShowsTheGivenQuotientWithoutWorking) {
    const VerticalFigure f = verticalFigure(division("7.5", "3", "2.5"));
    EXPECT_EQ(f.quotient, "2.5");
    EXPECT_EQ(f.rows.size(), 1u);
}
