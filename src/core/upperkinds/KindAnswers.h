#pragma once
// How the training ground judges the answers of the grade 5–6 and across-grade kinds. Each judge
// reads the recorded answer of the item (the text a teacher writes) and the typed text (made
// half-width and trimmed first), and compares exact values, never floating point:
// - a number: the same value as a decimal or as a fraction in lowest terms ("0.5" = "1/2"), the
//   solution of an equation also as "x=5";
//   a unit, when the answer has one, may be typed or left out, never another one;
// - a fraction: in lowest terms only ("3/4", not "6/8"), a whole number as itself;
// - a rounded quotient: the same value with the same number of places ("2.80", not "2.8");
// - a recurring decimal: dotted or bracketed ("0.16̇", "0.1(6)"), never cut short;
// - a ratio in lowest whole terms ("3:4", "3∶4"); several answers in order ("9/12, 10/12");
// - a word or sign as written ("是", ">"), a product of primes in any order ("2×2×3").

#include <string>
#include <string_view>

#include "core/items/SheetItem.h"

namespace pellumo::core {

// The typed text half-width, without outer spaces, "∶" and "：" read as ":".
std::string typedAnswer(std::string_view typed);

bool judgeNumber(const SheetItem& item, std::string_view typed);
// The same value written in the answer's own form: a decimal as a decimal, a fraction as a
// fraction in lowest terms, a percent as a percent ("3/4=" is not answered "3/4").
bool judgeSameForm(const SheetItem& item, std::string_view typed);
bool judgeFractionInLowestTerms(const SheetItem& item, std::string_view typed);
bool judgeRounded(const SheetItem& item, std::string_view typed);
bool judgeRecurring(const SheetItem& item, std::string_view typed);
bool judgeRatio(const SheetItem& item, std::string_view typed);
bool judgeWord(const SheetItem& item, std::string_view typed);
bool judgePrimeProduct(const SheetItem& item, std::string_view typed);
// Several answers separated by "，", ",", "、" or spaces, each judged as a number (fractions in
// lowest terms are asked where the recorded part is a fraction that is not whole).
bool judgeNumberList(const SheetItem& item, std::string_view typed);

} // namespace pellumo::core
