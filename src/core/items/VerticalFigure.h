#pragma once
// A vertical form or a vertical division as rows of text on a grid of digit columns, so that a
// page composer can draw it with its lines in any font: every character of a number takes one
// column, numbers are aligned on their last digit (on the decimal point when there is one), and
// a row may carry a rule below it.
//
// Multiplications and divisions with decimals are written as the textbooks write them: the
// point takes no column of its own (`narrowPoints`), it stands between the digit before it and
// the digit after it. Factors are right-aligned by their digits, not by their points, and the
// product gets its point by the places of both factors; a divisor with a point is made whole
// (the key writes the division with the point of both numbers moved, 7.56÷0.6 as 6)75.6) and
// the quotient's point stands over the dividend's point, zeros appended to the dividend's
// working where the division goes on. A whole-number multiplication whose multiplier ends in 0
// is written shortened: the numbers before the zeros right-aligned, the zeros of both factors
// to the right outside the alignment, and the product's zeros brought down (34×120: 34 over 12,
// its 0 to the right, 408 then 0). A column puzzle (竖式谜) shows its missing digits as boxes.
//
// Vertical form (37＋48＋9):          Vertical division (172÷5):
//        3 7                                   3 4
//    ＋  4 8                               ┌──────
//    ＋    9      <- rule                5 │ 1 7 2
//        9 4      <- key only                1 5        <- rule
//                                              2 2
//                                              2 0      <- rule
//                                                2

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/items/SheetItem.h"

namespace pellumo::core {

struct FigureRow {
    FigureRow(std::string text = {}, int lastColumn = 0, std::string sign = {}, bool ruleBelow = false,
              bool answer = false)
        : text(std::move(text)), lastColumn(lastColumn), sign(std::move(sign)), ruleBelow(ruleBelow),
          answer(answer) {}

    std::string text;       // the number, one column per character
    int lastColumn = 0;     // column of its last character, 0 the leftmost column
    std::string sign;       // operator written left of the numbers ("＋"), vertical forms only
    bool ruleBelow = false; // a line under the row across the figure
    bool answer = false;    // part of the key: left empty on the sheet
    // What the key writes in the row instead of `text` (a puzzle's row with its digits filled in,
    // a dividend with its point moved); empty: the key writes `text`.
    std::string keyText;
    int struck = 0; // the key strikes out this many last digits (zeros after a product's point)

    const std::string& shown(bool key) const { return key && !keyText.empty() ? keyText : text; }
};

struct VerticalFigure {
    bool division = false;
    int columns = 0; // width of the number area in digit columns
    std::vector<FigureRow> rows;
    // Division: the divisor left of the bracket, the quotient above the dividend (key only).
    std::string divisor;
    std::string quotient;
    int quotientLastColumn = 0;
    // The divisor the key writes when it differs from `divisor` (a decimal divisor made whole).
    std::string keyDivisor;
    bool narrowPoints = false; // a "." takes no column: it stands left of the column after it
    // Rows of the figure on the sheet, working room included; the key has the same height.
    int sheetRows = 0;
};

// The figure of a VerticalForm or VerticalDivision item, or of a column puzzle in vertical form,
// with every row of the key marked.
VerticalFigure verticalFigure(const SheetItem& item);

// The box of a missing digit in a column puzzle's figure.
inline constexpr std::string_view kFigureBox = "□";

// Whether an item is drawn as a figure: a vertical form, a vertical division, or a column puzzle
// (a Blanks item) that carries its numbers as operands.
bool isFigureItem(const SheetItem& item);

// The columns a row's text takes: one a character, none for a point of a narrow-point figure.
int figureColumnsOf(const std::string& text, bool narrowPoints);

// The divisor as the figure's sheet or key writes it.
const std::string& shownDivisor(const VerticalFigure& figure, bool key);

// The figure as lines of the worksheet text, each `width` bytes of code page 936 wide: every
// digit column takes two characters, the second the digit and the first a space or the point
// that stands before it, so that points between columns keep the digits aligned in any
// fixed-width font. Rules are the worksheet's underline markers around the row above them. The
// sheet leaves the key's rows empty (lines of spaces, room to work).
std::vector<std::string> figureTextLines(const VerticalFigure& figure, bool key, int width);

// The width in bytes of code page 936 that figureTextLines needs for the figure.
int figureTextWidth(const VerticalFigure& figure);

// One row of the worksheet text holding the figures of `items` side by side, each in a field as
// wide as the widest of them and a gap, every line ended with "\r\n".
std::string figureRowText(const SheetItems& items, bool key);

// The remainder row of long division and every line below the dividend, as the digits of a
// whole dividend and divisor give them; empty when either is not a whole number or the divisor
// is zero.
std::vector<FigureRow> longDivisionRows(const std::string& dividend, const std::string& divisor,
                                        std::string& quotient, int& quotientLastColumn);

} // namespace pellumo::core
