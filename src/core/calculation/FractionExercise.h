#pragma once
// Fraction exercises as the curriculum has them, computed exactly (Fraction): proper fractions in
// lowest terms with denominators from 2 up to the operand maximum (at most 20); "同分母" one
// denominator for the whole exercise, "异分母" the denominators differ. Addition and subtraction
// stay at or above 0 at every step; with × and ÷ a number may be a whole number (3/4×8,
// 6÷3/5). Answers in lowest terms, an improper one as an improper fraction (7/6), as the
// textbooks of grades 5 and 6 write results. "×" and "÷" are worked before "＋" and "－".

#include <optional>

#include "core/calculation/BuiltExercise.h"

namespace pellumo::core {

class RandomSource;
struct ExpressionRequest;

// Positions of the precision list for the number type "分数".
namespace FractionDenominators {
enum : int { Same = 0, Different = 1 };
}

// One candidate for the request (operators, steps, operand maximum, formula kind 0/1/8, result
// range, excludeEasy); empty when the draw makes no exercise (a step below 0, a division by 0).
std::optional<BuiltExercise> buildFractionExercise(RandomSource& rng, const ExpressionRequest& request,
                                                   int denominators);

} // namespace pellumo::core
