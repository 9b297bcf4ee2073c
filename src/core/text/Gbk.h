#pragma once
// Code page 936 (GBK) at the edges of the program. Inside, every text is UTF-8; lengths and
// widths that the worksheet layout counts in GBK bytes are computed with gbkLength.

#include <optional>
#include <string>
#include <string_view>

namespace pellumo::core {

// UTF-8 to GBK bytes. Empty optional when a character has no GBK form (or the input is not UTF-8).
std::optional<std::string> toGbk(std::string_view utf8);

// GBK bytes to UTF-8. Empty optional when the bytes are not valid GBK.
std::optional<std::string> fromGbk(std::string_view gbk);

// Length of a UTF-8 text in bytes of code page 936: 1 for ASCII, 2 for any other character.
int gbkLength(std::string_view utf8);

// Every non-overlapping occurrence of pattern replaced, scanning left to right. Works on UTF-8,
// so a match never starts inside a multi-byte character.
std::string replaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);

// Each GBK byte of the text as two upper-case hex digits, pairs joined by single spaces
// ("宋体" gives "CB CE CC E5"). Characters without a GBK form are skipped.
std::string hexBytes(std::string_view utf8);

// n spaces; the empty text when n < 1.
std::string blankText(int n);

// Full-width ASCII forms (GBK A3A1..A3FE, and the ideographic space A1A1) made half-width.
std::string toHalfWidth(std::string_view utf8);

} // namespace pellumo::core
