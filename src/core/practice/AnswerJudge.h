#pragma once
// Judging a typed answer in the training ground. The exercise is worked out from its own display
// text by the evaluator, and the answer text that comes back is compared, byte for byte, with what
// the pupil typed, trimmed of spaces at both ends and otherwise unconverted: "3.50" is not "3.5",
// and full-width digits are not digits.

#include <string>
#include <string_view>

namespace pellumo::core {

// The exercise as the evaluator reads it: half-width, lower case, every "=" removed, "×" made
// "*" and "÷" made "/".
std::string exerciseForEvaluation(std::string_view exercise);

// The answer the evaluator gives for the exercise (the empty text for an exercise it cannot
// compute, such as a comparison or an equation).
std::string expectedAnswer(std::string_view exercise);

// The typed text without the spaces at its two ends.
std::string_view trimSpaces(std::string_view typed);

// Right when the typed text is the evaluator's answer, or, for the exercises only exact arithmetic
// works out (fractions, powers, one division of whole numbers), an accepted form of the exact
// answer (AnswerForms.h).
bool isAnswerRight(std::string_view exercise, std::string_view typed);

} // namespace pellumo::core
