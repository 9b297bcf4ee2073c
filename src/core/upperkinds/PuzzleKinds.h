#pragma once
// Kinds of every grade from grade 2 on:
//  column-puzzle       4(  )7＋2(  )5=6(  )2 -> 3 1 9 (the missing digits from left to right, each
//                                               in its blank; only puzzles with one filling are set)
//                      in vertical form the numbers are also its operands, top to bottom with the
//                      result last, a missing digit a box (□), and the sign its operator
//  check-calculation   计算并验算：325＋487= -> 812, with the check "验算：812－487=325" as working

#include <optional>

#include "core/items/SheetItem.h"

namespace pellumo::core {

class RandomSource;

struct ColumnPuzzleSettings {
    int operation = 0;     // 0 addition, 1 subtraction, 2 multiplication by one digit, 3 any
    int digits = 3;        // digits of the numbers, 2 to 4
    int hidden = 2;        // missing digits, 1 to 3
    bool vertical = false; // 竖式: drawn as a vertical form with boxes
};

struct CheckCalculationSettings {
    int operation = 0; // 0 addition, 1 subtraction, 2 multiplication, 3 division, 4 any
    int digits = 3;    // digits of the first number, 2 to 4
};

std::optional<SheetItem> drawColumnPuzzle(const ColumnPuzzleSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawCheckCalculation(const CheckCalculationSettings& settings, RandomSource& rng);

// The blank of a missing digit in a puzzle.
inline constexpr const char* kMissingDigit = "(  )";

} // namespace pellumo::core
