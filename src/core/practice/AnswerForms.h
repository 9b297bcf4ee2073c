#pragma once
// The forms in which a pupil may type the answer of the curriculum's exercises: a division with a
// remainder ("3……2", "3...2", "3余2") and a fraction in lowest terms, improper or mixed ("7/6",
// "1又1/6").

#include <string_view>

namespace pellumo::core {

// The typed text is the recorded answer in one of its accepted forms: the same text (spaces at
// the ends aside), the same quotient and remainder, or the same fraction written in lowest terms.
bool answerMatches(std::string_view expected, std::string_view typed);

} // namespace pellumo::core
