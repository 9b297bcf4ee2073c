#pragma once
// Code page 936 (GBK) at the edges of the program. Inside, every text is UTF-8; lengths and
// widths that the worksheet layout counts in GBK bytes are computed with gbkLength.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pellumo::core {

// UTF-8 to GBK bytes. Empty optional when a character has no GBK form (or the input is not UTF-8).
std::optional<std::string> toGbk(std::string_view utf8);

// GBK bytes to UTF-8. Empty optional when the bytes are not valid GBK.
std::optional<std::string> fromGbk(std::string_view gbk);

// Walks a UTF-8 text in order: bytes() receives the GBK bytes of each run that GBK can hold,
// unmappable() each character it cannot hold (a byte that is not UTF-8 arrives as U+FFFD).
// Returns true when nothing was unmappable.
bool encodeGbk(std::string_view utf8, const std::function<void(std::string_view gbk)>& bytes,
               const std::function<void(char32_t codePoint)>& unmappable);

// True when the text is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

// The UTF-16 code unit(s) of a code point (two for a character beyond U+FFFF).
std::u16string toUtf16Units(char32_t codePoint);

// Length of a UTF-8 text in bytes of code page 936: 1 for ASCII, 2 for any other character.
int gbkLength(std::string_view utf8);

// Every non-overlapping occurrence of pattern replaced, scanning left to right. Works on UTF-8,
// so a match never starts inside a multi-byte character. An empty pattern changes nothing.
std::string replaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);

// Each GBK byte of the text as two upper-case hex digits, pairs joined by single spaces
// ("宋体" gives "CB CE CC E5"). Characters without a GBK form are skipped.
std::string hexBytes(std::string_view utf8);

// n spaces; the empty text when n < 1.
std::string blankText(int n);

// Full-width forms made half-width, defined on their GBK bytes: A3A1..A3FE become the ASCII
// character of the second byte minus 80 hex, A1A1 a space, A1AB "~", A1EE and A1EF "*".
// Every other character stays.
std::string toHalfWidth(std::string_view utf8);

} // namespace pellumo::core
