#pragma once
// How the generators draw the numbers of an operand range.
//
// Fair: every number of the range is equally likely (and, where a generator can tell, only the
// numbers that can still meet the other settings are drawn); with several operators each gets its
// share of the exercises. Every new sheet draws this way.
//
// FairFirst: the fair draws as the law and simplified-calculation kinds (加法交换、结合律 to
// 简便运算-四则) first had them: the operand ranges drawn evenly where a generator draws from
// them, but the round numbers, friendly pairs and shared factors drawn as the legacy rule draws
// them and only the value checked against the result range. Sheets of those kinds whose code was
// made before their draws met every setting keep it. No other kind ever draws by it.
//
// Legacy: the digit count first, then a number with that many digits, the operators drawn evenly
// at every attempt. Sheets whose code was made before the fair draws keep it, so such a code still
// gives the sheet it gave. Which codes these are is decided in one place: drawRuleOfCode.

namespace pellumo::core {

enum class DrawRule {
    Legacy,
    Fair,
    FairFirst,
};

} // namespace pellumo::core
