#pragma once
// Powers ("次方") as a Chinese worksheet writes them in one line of text, which has no raised
// exponent: "3的平方", "0.2的立方", "2的4次方"; the equation kinds 1 and 8 hide the base
// ("x的平方=9", "(  )的平方=9") and are answered by it. The base is a whole number of the operand
// range or, one time in four, a one-place decimal from 0.1 to 2 that the operand range holds; the
// power is computed exactly.
//
// "10的n次方" writes powers of ten, alone or times a digit ("10的5次方", "3×10的4次方"), with n
// from 2 to 8; the equation kinds hide the exponent ("10的(  )次方=1000") and are answered by it.

#include <optional>

#include "core/calculation/BuiltExercise.h"

namespace pellumo::core {

class RandomSource;
struct ExpressionRequest;

// The position of "10的n次方" in the precision list.
inline constexpr int kPowersOfTenPrecision = 4;
inline constexpr int kSmallestTenExponent = 2;
inline constexpr int kLargestTenExponent = 8;

// The exponent of a position of the precision list "2次方", "3次方", "4次方", "n次方" (n: 2 to 4).
int powerExponent(RandomSource& rng, int precisionIndex);

std::optional<BuiltExercise> buildPowerExercise(RandomSource& rng, const ExpressionRequest& request,
                                                int precisionIndex);

} // namespace pellumo::core
