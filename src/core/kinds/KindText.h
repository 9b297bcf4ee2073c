#pragma once
// Pieces of exercise text shared by the catalog's kinds: the display signs and the blank.

#include <cstdint>
#include <string>
#include <string_view>

namespace pellumo::core {

inline constexpr std::string_view kPlusSign = "＋";
inline constexpr std::string_view kMinusSign = "－";
inline constexpr std::string_view kTimesSign = "×";
inline constexpr std::string_view kDivideSign = "÷";
inline constexpr std::string_view kBlankMark = "(  )";

// A whole number of `places` decimal places scaled up as a decimal: (305, 2) is "3.05",
// (300, 2) is "3", (5, 3) is "0.005"; trailing zeros after the point are not written.
std::string scaledDecimalText(std::int64_t scaled, int places);

// A whole number from 0 to below a trillion as it is read in Chinese: 3005 "三千零五", 100005
// "十万零五", 120000000 "一亿二千万" (defined with the reading kind).
std::string chineseReading(std::int64_t number);

// Concatenation of pieces, for building exercise texts in one expression.
template <class... Pieces> std::string joined(const Pieces&... pieces) {
    std::string out;
    ((out += pieces), ...);
    return out;
}

// std::to_string for readability in the texts.
inline std::string num(std::int64_t value) {
    return std::to_string(value);
}

} // namespace pellumo::core
