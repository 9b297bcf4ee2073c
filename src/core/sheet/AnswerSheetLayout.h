#pragma once
// The answer sheet ("答题卡"): a worksheet whose every exercise has printed boxes for its answer,
// laid out so that a scan of the filled-in page can be read back. The layout is a pure function
// of the sheet's items, its options and the paper: it uses no font metrics (text widths are
// estimated from the characters), so the grader, which regenerates the sheet from its code,
// rebuilds exactly the geometry that was printed, on any machine.
//
// Everything is in millimetres from the top-left corner of the page. Each page carries four
// corner markers and a QR code (text from answerSheetQrText); page 1 carries the title, the name
// line and the 学号 area of two digit cells. An exercise gets, after its text:
//   digits              a fixed number of digit cells for every exercise of its section, so the
//                       cells do not give an answer's length away
//   comparison          three tick boxes, ＞ ＝ ＜
//   division with remainder  a 商 group and a 余数 group of digit cells
//   fraction            a numerator group above a denominator group (a whole-number group before
//                       them when a mixed number is among the section's answers)
//   decimal number      when a section has decimal answers: the whole-number digits, a printed
//                       decimal point, then the digits after it (every number of the section is
//                       written so; a whole number leaves the digits after the point empty)
//   negative number     when a section has negative answers: a box before the digits for "−"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/items/SheetItem.h"
#include "core/sheet/SectionSpan.h"
#include "core/sheet/SheetOptions.h"

namespace pellumo::core {

struct RectMm {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool operator==(const RectMm&) const = default;
};

enum class AnswerCellRole {
    Digit,
    Sign,
    Quotient,
    Remainder,
    Whole,
    Numerator,
    Denominator,
    Decimal, // a digit after the printed decimal point
    Minus,   // the box before a number's digits where a negative answer's "−" is written
};

// "digit", "sign", "quotient", "remainder", "whole", "numerator", "denominator", "decimal", "minus".
const char* answerCellRoleName(AnswerCellRole role);

// One printed box: a digit cell, or a tick box of a comparison sign.
struct AnswerCell {
    int page = 1; // from 1, within this sheet's pages
    RectMm rect;
    AnswerCellRole role = AnswerCellRole::Digit;
    std::string sign; // Sign: ">", "=" or "<"
    bool operator==(const AnswerCell&) const = default;
};

// What is printed for one exercise: its text in `text`, then its cells.
struct AnswerArea {
    int page = 1;
    RectMm text;    // the exercise's text, drawn to fit
    RectMm working; // room to work below the text (vertical forms, word problems); empty w = none
    std::vector<AnswerCell> cells;
    std::vector<RectMm> signLabels; // Sign cells: where each sign ＞ ＝ ＜ is printed, same order
    RectMm separator; // remainder: where "……" stands; fraction: the fraction bar; decimal: the point
};

struct AnswerSheetHeading {
    int page = 1;
    RectMm rect;
    std::string text;
};

struct AnswerSheetRequest {
    double paperWidth = 210; // A4 portrait unless told
    double paperHeight = 297;
    std::string title;  // empty: no title line
    bool header = true; // the name line beside the 学号 cells
    int perRow = 4;     // the most exercises a row (a section's own perRow when sections are given)
    SectionSpans sections = {};
    bool fillPage = true; // "铺满整页": the room left on a page shared out between its rows
};

struct AnswerSheetLayout {
    double paperWidth = 210;
    double paperHeight = 297;
    int pageCount = 1;
    std::array<RectMm, 4> markers{}; // the same on every page: top-left, top-right, bottom-left, bottom-right
    RectMm qr;                       // the QR symbol (its quiet zone around it is kept clear)
    RectMm title;                    // page 1; empty w when there is no title
    RectMm seatLabel;                // page 1: "学号"
    std::vector<AnswerCell> seat;    // page 1: the two digit cells of the 学号
    RectMm nameLine;                 // page 1; empty w without the name line
    RectMm footer;                   // every page: page number and code
    std::vector<AnswerSheetHeading> headings;
    std::vector<AnswerArea> items; // by item index
};

// Geometry the grader relies on (see the answer-sheet contract).
inline constexpr double kMarkerSide = 6;
inline constexpr double kMarkerInset = 8; // the markers' outer corners from the page's edges
inline constexpr double kQrSide = 20;
inline constexpr int kSeatCells = 2;

AnswerSheetLayout answerSheetLayout(const SheetItems& items, const AnswerSheetRequest& request);

// The request of a sheet's answer sheet as its pages print it: its options' title and name line,
// its exercises a row and sections, on paper of that size (A4 portrait unless told). The window,
// the command line and the grader all lay a sheet out through this, so they agree. An answer
// sheet always spreads its rows: the grader, which knows the sheet only from its code, must find
// the same cells whatever "铺满整页" said. Only the title and the name line depend on `options`;
// the cells do not.
AnswerSheetRequest answerSheetRequest(const SheetOptions& options, int perRow, const SectionSpans& sections,
                                      double paperWidth = 210, double paperHeight = 297);

// The QR text of a page: "PLM1|<code>|<variant>|<page>|<pages>", variant 0 for a single sheet
// and 1..N in a class set, page from 1 within the variant's answer sheet.
std::string answerSheetQrText(const std::string& code, int variant, int page, int pages);

} // namespace pellumo::core
