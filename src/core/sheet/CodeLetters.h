#pragma once
// The letters of sheet codes: Crockford's base-32 alphabet (no I, L, O, U), read forgivingly
// (either case, I and L as 1, O as 0), written in groups of four joined by "-".

#include <string>
#include <string_view>

namespace pellumo::core {

inline constexpr std::string_view kCodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The value (0 … 31) of a typed letter, or -1 for any other character.
inline int codeLetterValue(char c) {
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O')
        c = '0';
    if (c == 'I' || c == 'L')
        c = '1';
    const auto at = kCodeAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The separators a typed code may hold anywhere.
inline bool isCodeSeparator(char c) {
    return c == '-' || c == ' ' || c == '\t';
}

// "ABCD-EFGH-IJ" for "ABCDEFGHIJ".
inline std::string groupedCode(std::string_view letters) {
    std::string code;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            code.push_back('-');
        code.push_back(letters[i]);
    }
    return code;
}

} // namespace pellumo::core
