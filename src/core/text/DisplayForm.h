#pragma once
// The worksheet writes its operators as full-width signs, the evaluator reads ASCII ones: one
// table for both directions.

#include <string>
#include <string_view>

namespace pellumo::core {

// The sign a worksheet shows for an operator: '+' "＋", '-' "－", '*' "×", '/' "÷"; the empty
// text for any other character.
std::string_view displaySign(char op);

// Every "-" becomes "－", every "+" "＋", every "*" "×" and every "/" "÷".
std::string toDisplayForm(std::string_view text);

// The other way: "＋", "－", "×" and "÷" become "+", "-", "*" and "/".
std::string toAsciiOperators(std::string_view text);

} // namespace pellumo::core
