#pragma once
// A vertical form or a vertical division as rows of text on a grid of digit columns, so that a
// page composer can draw it with its lines in any font: every character of a number takes one
// column, numbers are aligned on their last digit (on the decimal point when there is one), and
// a row may carry a rule below it.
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
#include <vector>

#include "core/items/SheetItem.h"

namespace pellumo::core {

struct FigureRow {
    std::string text;       // the number, one column per character
    int lastColumn = 0;     // column of its last character, 0 the leftmost column
    std::string sign;       // operator written left of the numbers ("＋"), vertical forms only
    bool ruleBelow = false; // a line under the row across the figure
    bool answer = false;    // part of the key: left empty on the sheet
};

struct VerticalFigure {
    bool division = false;
    int columns = 0; // width of the number area in digit columns
    std::vector<FigureRow> rows;
    // Division: the divisor left of the bracket, the quotient above the dividend (key only).
    std::string divisor;
    std::string quotient;
    int quotientLastColumn = 0;
    // Rows of the figure on the sheet, working room included; the key has the same height.
    int sheetRows = 0;
};

// The figure of a VerticalForm or VerticalDivision item, with every row of the key marked.
VerticalFigure verticalFigure(const SheetItem& item);

// The remainder row of long division and every line below the dividend, as the digits of a
// whole dividend and divisor give them; empty when either is not a whole number or the divisor
// is zero.
std::vector<FigureRow> longDivisionRows(const std::string& dividend, const std::string& divisor,
                                        std::string& quotient, int& quotientLastColumn);

} // namespace pellumo::core
