#pragma once
// The forms in which a pupil may type the answer of the curriculum's exercises: a division with a
// remainder ("3……2", "3...2", "3余2"), a fraction in lowest terms, improper or mixed ("7/6",
// "1又1/6"), and the worked-out value of fraction and power exercises, which the evaluator does not
// read ("2/3－3/8", "3的平方").

#include <optional>
#include <string>
#include <string_view>

namespace pellumo::core {

// The typed text is the recorded answer in one of its accepted forms: the same text (spaces at
// the ends aside), the same quotient and remainder, or the same fraction written in lowest terms.
bool answerMatches(std::string_view expected, std::string_view typed);

// The answer of an exercise in display form (with or without "=") that only exact arithmetic
// gives: fractions and powers; the quotient and remainder of one whole-number division "17÷5"
// ("3……2"). Empty for every other exercise.
std::optional<std::string> exactAnswer(std::string_view exercise);

} // namespace pellumo::core
