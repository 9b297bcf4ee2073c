#pragma once
// Kind 10, calculations in vertical form. One block holds one exercise per column of a row: the
// operand rows with the numbers right-aligned in fields of W bytes, then the operator row in which
// each column's operator, a space and the last number are underlined with the worksheet's literal
// markers "\ul " and " \ulnone ". Every number after the first carries the column's operator, so
// a chain reads unambiguously (37, "＋ 48", "＋ 9" is 37 + 48 + 9). With division checked some
// blocks are vertical divisions (VerticalDivision.h), one block holding divisions only.

#include <optional>
#include <string>
#include <vector>

#include "core/items/SheetItem.h"

namespace pellumo::core {

class RandomSource;
struct SpecialRun;
struct SpecialTypeRequest;

// W = 2 x (characters of the operand maximum) + 2 x (index of the spacing list) + 2.
int verticalColumnWidth(int operandMaximum, int spacingIndex);

// The narrowest W at which no two columns of a block touch: every number of the range (with its
// point and places; a random count of places draws up to six) leaves at least two spaces before
// it, in the operand rows and in the underlined operator row. A run uses the larger of the two.
int verticalMinimumWidth(int operandMaximum, int decimalPlaces);

// "＋", "－", "×", "÷" for the checked operations, in that order. With none checked (only the
// training ground can ask for that) the block adds: "＋" alone.
std::vector<std::string> verticalOperators(const SpecialTypeRequest& request);

// One exercise of a block: the numbers of the operand rows, the operator and the last number.
struct VerticalColumn {
    std::vector<double> operands;
    std::string op;
    double last = 0;
};

// The value of a column: the operator applied from the first number to the last.
double verticalColumnValue(const VerticalColumn& column);

// The block text of the columns (all with the same count of operands) in fields of `width` bytes.
std::string layoutVerticalBlock(const std::vector<VerticalColumn>& columns, int width);

// The same block text of the items of one row of vertical columns, from their operands and
// operators as shown.
std::string layoutVerticalItems(const SheetItems& columns, int width);

// The block text of one row of vertical divisions in fields of `width` bytes.
std::string layoutDivisionItems(const SheetItems& divisions, int width);

// The field of a vertical division: room for a two-digit divisor, the bracket and the dividend,
// and never narrower than the columns' field.
int verticalDivisionWidth(int operandMaximum, int columnWidth);

// Draws the columns of one block for the run: exercises per row columns of step count operands
// each. A column whose value a pupil could not be asked for (below zero without a result range
// that reaches below zero, or outside a result range that is on) is drawn again; when one keeps
// failing the attempt gives nothing. Every column drawn counts as an attempt of the run.
std::optional<std::vector<VerticalColumn>> drawVerticalColumns(SpecialRun& run,
                                                               const std::vector<std::string>& operators);

// A block of vertical divisions (VerticalDivision.h) for the run's range and division mode, one
// per column, with the items of its columns; empty when a column keeps failing.
struct VerticalBlock {
    std::string text;
    SheetItems items;
};
std::optional<VerticalBlock> buildDivisionBlock(SpecialRun& run, int width);
struct VerticalDivisionExercise;
SheetItem verticalDivisionItem(const VerticalDivisionExercise& exercise);

// The block text of one attempt: drawVerticalColumns laid out in fields of `width` bytes.
std::optional<std::string> buildVerticalBlock(SpecialRun& run, int width,
                                              const std::vector<std::string>& operators);

} // namespace pellumo::core
