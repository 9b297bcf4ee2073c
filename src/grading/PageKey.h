#pragma once
// What the grader needs to know about one page of an answer sheet, rebuilt from the code its QR
// carries: the paper, where its corner markers stand, and for every exercise on the page its
// answer cells and the expected answer. Everything in millimetres from the page's top-left
// corner, as the composer lays the sheet out.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "grading/SheetPageCode.h"

namespace pellumo::grading {

enum class CellRole {
    Digit,       // one digit of the answer
    Sign,        // a box to tick beside a comparison sign (＞ ＝ ＜)
    Quotient,    // one digit of the quotient of a division with a remainder
    Remainder,   // one digit of its remainder
    Numerator,   // one digit of a fraction's numerator
    Denominator, // one digit of its denominator
    Whole,       // one digit of a mixed number's whole part, before its fraction
    Decimal,     // one digit after a printed decimal point
    Minus,       // the box before a number's digits where a negative answer's "−" is written
};

struct KeyCell {
    double x = 0, y = 0, w = 0, h = 0; // mm
    CellRole role = CellRole::Digit;
    std::string sign; // the sign of a Sign box: ">", "=" or "<"
};

struct KeyItem {
    int item = 0;         // the exercise's number on the sheet, from 1
    std::string exercise; // as shown ("17－9=")
    std::string expected; // the answer as a teacher writes it ("8", ">", "3……2", "3/4", "1又1/2", "-2.5")
    std::string exerciseClass; // the kind of exercise, for the class's error rates ("比大小")
    std::vector<KeyCell> cells;
};

struct PageKey {
    double widthMm = 210, heightMm = 297;
    // The four corner markers: filled squares of this side, their outer corners this far from
    // the page's edges.
    double markerMm = 6, markerInsetMm = 8;
    std::vector<KeyCell> seatCells; // the 学号 cells (two digits) when the page has them
    std::vector<KeyItem> items;     // the exercises whose cells are on this page
};

// The key of a scanned page from its QR code, or nothing with the reason (Chinese) in error: a
// code that gives no sheet, a page the sheet does not have.
using PageKeySource = std::function<std::optional<PageKey>(const SheetPageCode& page, std::string* error)>;

} // namespace pellumo::grading
