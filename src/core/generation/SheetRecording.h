#pragma once
// The items recorded beside the worksheet text when a generator accepts an exercise: one function
// per shape of exercise, each turning what the generator accepted into a SheetItem with its answer
// worked out. Generators call these at the moment they append to the worksheet, so the items and
// the text always hold the same exercises in the same order.

#include <string>
#include <string_view>
#include <vector>

#include "core/sheet/SheetItem.h"

#include "core/generation/GenerationHost.h"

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

// Items that already exist (kept from an earlier sheet) recorded as a sheet of their own: each
// appended to the worksheet as a generator appends it, in cells of one column width padded as
// the generators pad them, `perRow` to a row with the row ends of the blank-line mode; word
// problems numbered, each on its own line with room to work below. The items are added to the
// state's items in the same order, so the text and the items hold the same exercises.
void recordItemsAsSheet(ProgramState& state, const SheetItems& items, int perRow, int blankLineMode);

} // namespace pellumo::core
