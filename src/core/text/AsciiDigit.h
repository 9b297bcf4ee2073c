#pragma once
// The one test for a digit in the program's byte texts.

namespace pellumo::core {

// Only the ASCII digits: a byte of a GBK or UTF-8 character is never one of them.
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace pellumo::core
