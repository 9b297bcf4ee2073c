#pragma once
// How the generators draw the numbers of an operand range.
//
// Fair: every number of the range is equally likely (and, where a generator can tell, only the
// numbers that can still meet the other settings are drawn); with several operators each gets its
// share of the exercises. Every new sheet draws this way.
//
// Legacy: the digit count first, then a number with that many digits, the operators drawn evenly
// at every attempt. Sheets whose code was made before the fair draws keep it, so such a code still
// gives the sheet it gave. Which codes these are is decided in one place: drawRuleOfCodeVersion.

namespace pellumo::core {

enum class DrawRule {
    Legacy,
    Fair,
};

} // namespace pellumo::core
