// The decimal kinds and the column puzzle set in vertical form (竖式): the same exercises as in
// 横式, and figures whose every number is recomputed here from the exercise alone.

#include <gtest/gtest.h>

#include "KindTestSupport.h"
#include "core/items/VerticalFigure.h"
#include "core/upperkinds/DecimalKinds.h"
#include "core/upperkinds/PuzzleKinds.h"

namespace pellumo::core {
namespace {

using testing::between;
using testing::drawMany;
using testing::placesOf;
using testing::valueOf;

// Drops only the first '.', so "12.05" becomes "1205"; text without a point comes back unchanged.
std::string withoutPoint(std::string text) {
    if (const auto point = text.find('.'); point != std::string::npos)
        text.erase(point, 1);
    return text;
}

// Returns 10 to the power n by repeated multiplying; n of 0 or less gives 1.
long long tenTo(int n) {
    long long p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The same seed draws the same exercises in both forms: codes made before the form setting keep
// their sheets.
template <class Settings, class Draw>
std::vector<SheetItem> bothForms(Settings settings, Draw draw, int count) {
    // Draws the same count once with vertical off and once with it on; the vertical sheet is
    // returned so that the caller can check its figures.
    settings.vertical = false;
    const std::vector<SheetItem> across =
        drawMany([&](RandomSource& rng) { return draw(settings, rng); }, count);
    settings.vertical = true;
    const std::vector<SheetItem> down =
        drawMany([&](RandomSource& rng) { return draw(settings, rng); }, count);
    EXPECT_EQ(across.size(), down.size());
    // Compares only up to the shorter sheet, so a size mismatch reported above cannot index past
    // the end.
    for (std::size_t i = 0; i < std::min(across.size(), down.size()); ++i) {
        EXPECT_EQ(across[i].text, down[i].text);
        EXPECT_EQ(across[i].answer, down[i].answer);
    }
    return down;
}

// 3 places × 2 multiplier kinds × 1667 draws gives the 10002 items counted at the end.
TEST(VerticalDecimalMultiply, factorsRightAlignedByDigitsAndTheProductPointed) {
    int total = 0;
    for (const int places : {1, 2, 3}) {
        for (const bool wholeSecond : {false, true}) {
            const DecimalMultiplySettings settings{places, 3, wholeSecond, true};
            for (const SheetItem& item : bothForms(settings, drawDecimalMultiply, 1667)) {
                ++total;
                ASSERT_EQ(item.placement, AnswerPlacement::VerticalForm);
                ASSERT_EQ(item.operands.size(), 2u);
                const std::string &a = item.operands[0], &b = item.operands[1];
                ASSERT_EQ(item.text, a + "×" + b + "=");
                // Checked with exact values, so the answer must equal the true product with no
                // rounding.
                ASSERT_EQ(*valueOf(a) * *valueOf(b), valueOf(item.answer)) << item.text;
                const VerticalFigure f = verticalFigure(item);
                ASSERT_TRUE(f.narrowPoints);
                ASSERT_GE(f.rows.size(), 3u);
                // Row 0 is the first factor and row 1 the second factor, with the × sign and the
                // rule under it; the last row is the product.
                const int last = f.rows[0].lastColumn;
                EXPECT_EQ(f.rows[1].lastColumn, last) << "factors end in one column: " << item.text;
                EXPECT_EQ(f.rows[1].sign, "×");
                EXPECT_TRUE(f.rows[1].ruleBelow);
                // The product: the digits' product with the places of both factors.
                const FigureRow& product = f.rows.back();
                // The factors without their points, for example 1.25 × 0.4, give 125 × 4 = 500,
                // and the product then takes 2 + 1 = 3 places: "0.500".
                const long long digitsA = std::stoll(withoutPoint(a)), digitsB = std::stoll(withoutPoint(b));
                EXPECT_EQ(std::stoll(withoutPoint(product.text)), digitsA * digitsB) << item.text;
                EXPECT_EQ(placesOf(product.text), placesOf(a) + placesOf(b)) << product.text;
                EXPECT_EQ(valueOf(product.text), valueOf(item.answer));
                EXPECT_EQ(product.lastColumn, last);
                // Counts trailing zeros from the right, stopping at the point; "0.500" gives 2. A
                // product without places must strike none.
                int zeros = 0;
                for (auto c = product.text.rbegin(); c != product.text.rend() && *c == '0'; ++c)
                    ++zeros;
                EXPECT_EQ(product.struck, placesOf(product.text) > 0 ? zeros : 0) << product.text;
                // A partial product for each digit of a multiplier of two or more digits, each one
                // column further left, adding up to the product.
                const std::string m = std::to_string(digitsB);
                // A one-digit multiplier gets no partial rows, so the figure is just factor,
                // factor, product. With 125 × 34 there are two partials: 500 (125×4) ending in the
                // last column, and 375 (125×3) one column left. 500 + 375×10 = 4250 = 125×34.
                const std::size_t partials = m.size() >= 2 ? m.size() : 0;
                ASSERT_EQ(f.rows.size(), 3 + partials) << item.text;
                long long sum = 0;
                for (std::size_t k = 0; k < partials; ++k) {
                    const FigureRow& row = f.rows[2 + k];
                    EXPECT_EQ(std::stoll(row.text), digitsA * (m[m.size() - 1 - k] - '0'));
                    EXPECT_EQ(row.lastColumn, last - static_cast<int>(k));
                    EXPECT_EQ(row.ruleBelow, k + 1 == partials);
                    sum += std::stoll(row.text) * tenTo(static_cast<int>(k));
                }
                if (partials > 0) {
                    EXPECT_EQ(sum, digitsA * digitsB);
                }
                // Each row's first column, its last column minus the width that figureColumnsOf
                // gives plus one, must not fall left of column 0.
                for (const FigureRow& row : f.rows)
                    ASSERT_GE(row.lastColumn - figureColumnsOf(row.text, true) + 1, 0) << item.text;
            }
        }
    }
    EXPECT_EQ(total, 10002);
}

// 2 divisor kinds × 3 places × 1667 draws gives 10002 items.
TEST(VerticalDecimalDivide, divisorMadeWholeAndTheQuotientPointOverTheDividendPoint) {
    int total = 0;
    for (const bool decimalDivisor : {false, true}) {
        for (const int places : {1, 2, 3}) {
            const DecimalDivideSettings settings{decimalDivisor, places, true};
            for (const SheetItem& item : bothForms(settings, drawDecimalDivide, 1667)) {
                ++total;
                ASSERT_EQ(item.placement, AnswerPlacement::VerticalDivision);
                const std::string &a = item.operands.at(0), &b = item.operands.at(1);
                ASSERT_EQ(item.text, a + "÷" + b + "=");
                ASSERT_EQ(*valueOf(a) / *valueOf(b), valueOf(item.answer)) << item.text;
                const VerticalFigure f = verticalFigure(item);
                ASSERT_TRUE(f.division && f.narrowPoints);
                // Both points moved right by the divisor's places: the same quotient.
                const std::string divisor = shownDivisor(f, true);
                const std::string dividend = f.rows.front().shown(true);
                ASSERT_EQ(placesOf(divisor), 0) << divisor;
                EXPECT_EQ(f.keyDivisor.empty(), placesOf(b) == 0);
                EXPECT_EQ(*valueOf(dividend) / *valueOf(divisor), valueOf(item.answer)) << dividend;
                EXPECT_EQ(*valueOf(divisor), *valueOf(b) * Fraction(tenTo(placesOf(b))));
                EXPECT_EQ(valueOf(f.quotient), valueOf(item.answer)) << f.quotient;
                // The quotient's ones over the dividend's ones.
                const int dividendOnes = f.rows.front().lastColumn - placesOf(dividend);
                EXPECT_EQ(f.quotientLastColumn - placesOf(f.quotient), dividendOnes) << item.text;
                // The products subtracted add up to quotient × divisor; the working ends in 0.
                const long long d = std::stoll(divisor);
                long long subtracted = 0;
                // Only rows with a rule below are subtracted products. Each must be 1 to 9 times
                // the divisor, one quotient digit times d. Shifting each one by the columns
                // between it and the quotient's last column puts it at its place value. For 150 ÷
                // 25, the single row 150 gives 6 × 25.
                for (const FigureRow& row : f.rows) {
                    if (!row.ruleBelow)
                        continue;
                    const long long value = std::stoll(row.text);
                    EXPECT_TRUE(value % d == 0 && value / d >= 1 && value / d <= 9)
                        << item.text << " " << value;
                    subtracted += value * tenTo(f.quotientLastColumn - row.lastColumn);
                }
                EXPECT_EQ(subtracted, std::stoll(withoutPoint(f.quotient)) * d) << item.text;
                // The last row of the working is the remainder, which must be 0 because the kinds
                // divide exactly.
                EXPECT_EQ(f.rows.back().text, "0");
                // The figure is exactly as wide as the quotient reaches.
                EXPECT_EQ(f.columns, f.quotientLastColumn + 1);
            }
        }
    }
    EXPECT_EQ(total, 10002);
}

// 4 operation settings × 3 hidden counts × 167 draws gives 2004 puzzles.
TEST(VerticalColumnPuzzle, boxesStandForTheBlanksAndOnlyTheKeyFillsThem) {
    const std::string box(kFigureBox);
    const char* const signs[] = {"＋", "－", "×"};
    int total = 0;
    for (const int operation : {0, 1, 2, 3}) {
        for (const int hidden : {1, 2, 3}) {
            const ColumnPuzzleSettings settings{operation, 3, hidden, true};
            // One filling only: the vertical form is the same puzzle as the text form, whose
            // draw keeps only puzzles with one filling (ColumnPuzzle tries every filling). A
            // puzzle's draw tries many fillings, so fewer puzzles than the other kinds: the figure
            // is a function of the puzzle alone.
            for (const SheetItem& item : bothForms(settings, drawColumnPuzzle, 167)) {
                ++total;
                ASSERT_TRUE(isFigureItem(item));
                ASSERT_EQ(item.operands.size(), 3u);
                const std::string& sign = item.operators.at(0);
                // The figure's numbers are the text's, a box for each blank.
                std::string text = item.operands[0] + sign + item.operands[1] + "=" + item.operands[2];
                // The operands hold kFigureBox where item.text holds kMissingDigit. Swapping each
                // box rebuilds the text form, so the two forms show the same blanks.
                for (auto at = text.find(box); at != std::string::npos; at = text.find(box))
                    text.replace(at, box.size(), kMissingDigit);
                ASSERT_EQ(text, item.text);
                const VerticalFigure f = verticalFigure(item);
                ASSERT_EQ(f.rows.size(), 3u);
                std::vector<long long> filled;
                std::string digits;
                for (const FigureRow& row : f.rows) {
                    // The row's index, found from its address, ties row i to operand i.
                    EXPECT_EQ(row.shown(false), item.operands[&row - f.rows.data()]);
                    // keyText is the fully filled row, so it must hold no box.
                    ASSERT_EQ(row.keyText.find(box), std::string::npos);
                    filled.push_back(std::stoll(row.keyText));
                    // i steps through text in bytes and j through keyText one digit at a time. A
                    // box advances i by its byte size but j by one, so the code assumes every
                    // other character of text is one byte. The digits are collected top row first,
                    // left to right, and joined by spaces, as in the answer "6 1".
                    for (std::size_t i = 0, j = 0; i < row.text.size(); ++j) {
                        if (row.text.compare(i, box.size(), box) == 0) {
                            digits += (digits.empty() ? "" : " ") + row.keyText.substr(j, 1);
                            i += box.size();
                        } else {
                            ++i;
                        }
                    }
                }
                EXPECT_EQ(digits, item.answer) << item.text;
                const long long a = filled[0], b = filled[1], c = filled[2];
                // Any sign other than the full-width plus or minus is taken as multiplication; the
                // filled numbers must satisfy the shown operation.
                EXPECT_EQ(sign == signs[0] ? a + b : sign == signs[1] ? a - b : a * b, c) << item.text;
                EXPECT_EQ(f.rows[1].sign, sign);
                // The first operand and the result are right-aligned to the same column.
                EXPECT_EQ(f.rows[0].lastColumn, f.rows[2].lastColumn);
            }
        }
    }
    EXPECT_EQ(total, 2004);
}

} // namespace
} // namespace pellumo::core
