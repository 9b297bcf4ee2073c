#pragma once
// The answer of a division with a remainder as a teacher writes it, "3……2" (quotient, the
// six-dot ellipsis "……", remainder), and the forms a pupil may type for it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pellumo::core {

inline constexpr std::string_view kRemainderMark = "……";

std::string remainderAnswer(std::int64_t quotient, std::int64_t remainder);

struct QuotientWithRemainder {
    std::int64_t quotient = 0;
    std::int64_t remainder = 0;
    bool operator==(const QuotientWithRemainder&) const = default;
};

// "3……2", "3…2", "3...2" (two or more dots) and "3余2", with spaces around the parts; empty for
// anything else.
std::optional<QuotientWithRemainder> parseRemainderAnswer(std::string_view text);

} // namespace pellumo::core
