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

#include "core/sheet/SheetItem.h"

namespace pellumo::core {

class RandomSource;
struct SpecialRun;
struct SpecialTypeRequest;

// W = 2 x (characters of the operand maximum) + 2 x (index of the spacing list) + 2.
int verticalColumnWidth(int operandMaximum, int spacingIndex);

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

// The item of one column: the chain on one line, its numbers and operators, the answer, and the
// partial products of a multiplication by a number of two or more digits.
SheetItem verticalColumnItem(const VerticalColumn& column);

struct VerticalBlock {
    std::string text;
    SheetItems items; // one per column
};

// Draws one block for the run: exercises per row columns of step count operands each, or, when
// the block is drawn as a division block, vertical divisions. A column whose value a pupil could
// not be asked for (below zero without a result range that reaches below zero, outside a result
// range that is on, against the carry, borrow or easy-step choices) is drawn again; when one keeps
// failing the attempt gives nothing.
std::optional<VerticalBlock> buildVerticalBlock(SpecialRun& run, int width,
                                                const std::vector<std::string>& operators);

} // namespace pellumo::core
