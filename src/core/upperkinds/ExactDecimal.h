#pragma once
// Exact decimal texts of fractions as the textbooks of grades 5 and 6 write them: a finite
// decimal ("2.35"), a quotient rounded to some places ("2.80", halves up), and a recurring
// decimal with a dot over the first and the last digit of its recurring part ("0.1̇42857̇",
// "0.16̇"; the dot is U+0307 after the digit it stands over). The readers take what a pupil
// types and give the exact value, so answers are compared without floating point.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/engine/Fraction.h"

namespace pellumo::core {

// The dot written over a recurring digit (COMBINING DOT ABOVE, after its digit).
inline constexpr std::string_view kRecurringDot = "\xCC\x87";

// 10 to the power n (n from 0 to 18).
std::int64_t tenToThe(int n);

// "2.35", "-0.5", "3"; nothing when the fraction has no finite decimal (1/3).
std::optional<std::string> finiteDecimalText(const Fraction& value);

// Rounded half up (away from zero) to `places` places, trailing zeros kept ("2.80").
std::string roundedDecimalText(const Fraction& value, int places);

// The decimal of a non-negative fraction, recurring part dotted; a finite decimal as
// finiteDecimalText.
std::string recurringDecimalText(const Fraction& value);

// Length of the recurring part of a fraction's decimal, 0 when the decimal is finite.
int recurringLength(const Fraction& value);

// A plain decimal number ("3", "-2.35", ".5", "2.80") as its exact value; nothing for other text.
std::optional<Fraction> parseDecimal(std::string_view text);

// A recurring decimal typed with dots ("0.16̇", "0.1̇42857̇") or with its recurring part in
// brackets ("0.1(6)", "0.(142857)"), as its exact value; a plain decimal as parseDecimal.
std::optional<Fraction> parseRecurringDecimal(std::string_view text);

} // namespace pellumo::core
