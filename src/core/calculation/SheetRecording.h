#pragma once
// The items a generator makes of the exercises it accepts: one function per shape of exercise,
// each turning what the generator accepted into a SheetItem with its answer worked out.

#include <string>
#include <string_view>
#include <vector>

#include "core/items/SheetItem.h"

namespace pellumo::core {

// A computed value as a teacher writes it: whole values without a point or an exponent, others
// with the fewest significant digits that give the value within the tolerance of 1e-7, never "-0".
std::string answerText(double value);

// Kinds 0 and 2: the display form with "=" ("6＋1="), answered by its value.
SheetItem calculationItem(int formulaKind, std::string_view display, double value);

// Kinds 1 and 8: the display form with "=" and the given value ("x＋3=7", "(  )＋3=7"); the answer
// is the hidden number.
SheetItem hiddenNumberItem(int formulaKind, std::string_view display, double hiddenValue);

// Kinds 3 to 7: the ASCII candidate the evaluator reads ("37+47+23") and its display form with "="
// ("37＋47＋23="); the answer is the candidate's value.
SheetItem specialCalculationItem(int formulaKind, std::string_view candidate, std::string_view display);

// Kind 9: the ASCII candidate ("12+7*3○40") and its display form; the answer is the sign that
// belongs in the "○", from the values of both sides.
SheetItem comparisonItem(std::string_view candidate, std::string_view display);

// The sign ">", "<" or "=" between two values, with the tolerance of every comparison.
std::string comparisonSign(double left, double right);

// Kind 10: one column of a block. `numbers` top to bottom (the last is the one beside the
// operator), `op` the column's one full-width operator ("＋", "－", "×"), `value` its result.
// A multiplication whose last number has two or more digits also gets its partial products: the
// product of the numbers above it with each digit of the last number, from its last digit up.
SheetItem verticalColumnItem(const std::vector<double>& numbers, const std::string& op, double value);

} // namespace pellumo::core
