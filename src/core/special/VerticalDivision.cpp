/*
 * Draws, lays out and answers vertical divisions. drawVerticalDivision picks a divisor first, then
 * a quotient whose multiple lies in the operand range, then a remainder when the mode asks for
 * one. layoutVerticalDivision turns the result into two lines of equal visible width, and
 * verticalDivisionAnswer gives the key text.
 */
#include "core/special/VerticalDivision.h"

#include <algorithm>

#include "core/engine/NumberHelpers.h"
#include "core/engine/RemainderAnswer.h"
#include "core/settings/CurriculumChoices.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

std::optional<VerticalDivisionExercise> drawVerticalDivision(RandomSource& rng, std::int64_t minimum,
                                                             std::int64_t maximum, int divisionMode,
                                                             DrawRule rule) {
    minimum = std::max<std::int64_t>(minimum, 0);
    // Divisors have at most two digits and never exceed the maximum; a maximum below 2 leaves no
    // divisor, so there is no exercise.
    const std::int64_t divisorTop = std::min<std::int64_t>(99, maximum);
    if (divisorTop < 2)
        return std::nullopt;
    const auto divisor = static_cast<std::int64_t>(rangeRandom(rng, rule, 2, divisorTop, 0, false));
    // Either kind of division for "不限", one half each.
    const bool remainder = divisionMode == DivisionMode::Remainder ||
                           (divisionMode == DivisionMode::Any && randomBetween(rng, 0, 1) == 1);
    VerticalDivisionExercise e;
    e.divisor = divisor;
    // The quotients whose dividend lies in the range (with a remainder: up to divisor - 1 above).
    const std::int64_t quotientLow = std::max<std::int64_t>(1, (minimum + divisor - 1) / divisor);
    // With a remainder, maximum 17 and divisor 5 give (17 - 1) / 5 = 3, which leaves a remainder
    // of at most min(4, 17 - 15) = 2.
    const std::int64_t quotientHigh = remainder ? (maximum - 1) / divisor : maximum / divisor;
    // For example, divisor 9 in the range 10..15 with a remainder gives low 2 and high 1, so there
    // is no quotient.
    if (quotientLow > quotientHigh)
        return std::nullopt;
    e.quotient = static_cast<std::int64_t>(rangeRandom(rng, rule, quotientLow, quotientHigh, 0, false));
    // quotientHigh leaves room for a remainder of at least 1 below the maximum.
    e.remainder =
        remainder ? randomBetween(rng, 1, std::min(divisor - 1, maximum - e.quotient * divisor)) : 0;
    e.dividend = e.quotient * divisor + e.remainder;
    return e;
}

VerticalDivisionLines layoutVerticalDivision(const VerticalDivisionExercise& exercise, int width,
                                             bool withQuotient) {
    const std::string dividend = numberText(exercise.dividend);
    const std::string divisor = numberText(exercise.divisor);
    // The underline spans exactly these bytes, so the right-aligned quotient ends over the
    // dividend's last digit.
    const int over = gbkLength(dividend) + 1; // the bracket and the dividend
    std::string quotient = withQuotient ? numberText(exercise.quotient) : std::string();
    VerticalDivisionLines lines;
    // For 17 ÷ 5 at width 8, this is five blanks, then two blanks and "3" between the markers.
    lines.quotientLine =
        blankText(width - over) + "\\ul " + blankText(over - gbkLength(quotient)) + quotient + "\\ulnone ";
    lines.dividendLine = blankText(width - over - gbkLength(divisor)) + divisor + ")" + dividend;
    return lines;
}

std::string verticalDivisionAnswer(const VerticalDivisionExercise& exercise) {
    if (exercise.remainder == 0)
        return numberText(exercise.quotient);
    return remainderAnswer(exercise.quotient, exercise.remainder);
}

} // namespace pellumo::core
