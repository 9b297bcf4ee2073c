#pragma once
// Vertical division (除法竖式) as the worksheet text holds it: two lines per exercise, the quotient
// line, underlined over the bracket and the dividend, and below it the divisor, the bracket ")"
// and the dividend. Right-aligned in a field, like the other vertical forms, so that a key can
// write the quotient on the line with its last digit over the dividend's last digit.
//
//          \ul    \ulnone         (a key: "\ul     3\ulnone ")
//        5)17

#include <cstdint>
#include <optional>
#include <string>

#include "core/engine/DrawRule.h"

namespace pellumo::core {

class RandomSource;

struct VerticalDivisionExercise {
    std::int64_t dividend = 0;
    std::int64_t divisor = 0;
    std::int64_t quotient = 0;
    std::int64_t remainder = 0;
};

// A division for the operand range: a one- or two-digit divisor of at least 2, a dividend of the
// range at least as large, and, by the DivisionMode, an exact quotient, a remainder, or either.
// Empty when the range holds no such division.
std::optional<VerticalDivisionExercise> drawVerticalDivision(RandomSource& rng, std::int64_t minimum,
                                                             std::int64_t maximum, int divisionMode,
                                                             DrawRule rule);

// The two lines of one exercise, each `width` visible bytes wide (the markers take no room).
// With `quotient` the quotient stands on the line, its last digit over the dividend's last digit.
struct VerticalDivisionLines {
    std::string quotientLine;
    std::string dividendLine;
};
VerticalDivisionLines layoutVerticalDivision(const VerticalDivisionExercise& exercise, int width,
                                             bool withQuotient = false);

// The answer as a teacher writes it: "3" or "3……2".
std::string verticalDivisionAnswer(const VerticalDivisionExercise& exercise);

} // namespace pellumo::core
