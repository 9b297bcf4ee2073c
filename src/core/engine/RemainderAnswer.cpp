/*
 * Writes a quotient and remainder with the six-dot mark and reads a pupil's typed forms back into
 * the pair, each side as a whole number of at most 18 digits.
 */
#include "core/engine/RemainderAnswer.h"

#include "core/engine/NumberHelpers.h"
#include "core/text/Trim.h"

namespace pellumo::core {

namespace {

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    return parseDigits(trimSpaces(text), 18);
}

} // namespace

std::string remainderAnswer(std::int64_t quotient, std::int64_t remainder) {
    return std::to_string(quotient) + std::string(kRemainderMark) + std::to_string(remainder);
}

std::optional<QuotientWithRemainder> parseRemainderAnswer(std::string_view text) {
    text = trimSpaces(text);
    // The mark between the two numbers: any run of "…" (U+2026) and ASCII dots of at least two
    // dots, or "余".
    const auto digitEnd = text.find_first_not_of("0123456789 ");
    // Spaces count with the digits here, so in "3 余 2" the scan stops at 余; text that is all
    // digits, or that starts with no digit, is rejected.
    if (digitEnd == std::string_view::npos || digitEnd == 0)
        return std::nullopt;
    std::size_t at = digitEnd;
    int dots = 0;
    bool word = false;
    static constexpr std::string_view kEllipsis = "…";
    static constexpr std::string_view kRemainderWord = "余";
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with(kEllipsis)) {
            dots += 3;
            at += kEllipsis.size();
        } else if (rest.starts_with('.')) {
            ++dots;
            ++at;
        } else if (!word && dots == 0 && rest.starts_with(kRemainderWord)) {
            word = true;
            at += kRemainderWord.size();
        } else {
            break;
        }
    }
    // One dot alone is no mark, so "3.2" is rejected; 余 mixed with dots is rejected too. Each side
    // must then trim to digits only, so "1 2……3" and "3……" fail.
    if (!word && dots < 2)
        return std::nullopt;
    if (word && dots > 0)
        return std::nullopt;
    const auto quotient = wholeNumber(text.substr(0, digitEnd));
    const auto remainder = wholeNumber(text.substr(at));
    if (!quotient || !remainder)
        return std::nullopt;
    return QuotientWithRemainder{*quotient, *remainder};
}

} // namespace pellumo::core
