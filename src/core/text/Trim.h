#pragma once
// Outer spaces of a typed or listed text.

#include <string_view>

namespace pellumo::core {

// The text without its leading and trailing spaces (only " ": tabs and other blanks stay).
constexpr std::string_view trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace pellumo::core
