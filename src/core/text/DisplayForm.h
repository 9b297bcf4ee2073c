#pragma once
// Accepted special exercises are shown with the full-width signs of the worksheet.

#include <string>
#include <string_view>

namespace pellumo::core {

// Every "-" becomes "－", then every "+" "＋", every "*" "×" and every "/" "÷".
std::string toDisplayForm(std::string_view text);

} // namespace pellumo::core
