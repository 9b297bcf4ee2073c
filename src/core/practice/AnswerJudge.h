#pragma once
// Judging a typed answer in the training ground against the answer recorded with the exercise.
// The typed text is made half-width first (digits, signs and the point that a Chinese input
// method types full-width count as their half-width forms) and trimmed of spaces; then:
// numbers are compared by value ("3.50" is 3.5), equations and fill-ins by the hidden number
// ("4" or "x=4"), comparisons by the sign (">", "<", "="), and a quotient with a remainder part
// by part ("3……2", also typed "3...2" or "3余2"); fractions by value when typed in lowest terms
// ("7/6" or "1又1/6"). An empty answer is never right.

#include <optional>
#include <string>
#include <string_view>

#include "core/items/SheetItem.h"

namespace pellumo::core {

// The typed text half-width and without the spaces at its two ends.
std::string normalizedAnswer(std::string_view typed);

// The value of a plain decimal number ("-2", "3.50", ".5"); nothing for any other text.
std::optional<double> decimalValue(std::string_view text);

bool isAnswerRight(const SheetItem& item, std::string_view typed);

// An exercise of several items (a vertical-form block of several columns) wants every answer,
// in order, separated by spaces or commas.
bool isAnswerRight(const SheetItems& items, std::string_view typed);

} // namespace pellumo::core
