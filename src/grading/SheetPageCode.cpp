/*
 * Writes and reads the text of a sheet page's QR code: five fields joined by '|'. Parsing splits
 * on every bar and accepts only exactly five fields, the fixed prefix, a non-empty code and three
 * plain integers in valid ranges. A code that itself contains '|' therefore produces six fields
 * and is rejected.
 */
#include "grading/SheetPageCode.h"

#include <charconv>
#include <vector>

namespace pellumo::grading {

namespace {

constexpr std::string_view kPrefix = "PLM1";

// The number must fill the whole field. "3x" stops at 'x' and fails, an empty field fails, and a
// leading space or '+' is refused by from_chars. An out-of-range value gives an error and is
// rejected too.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string formatSheetPageCode(const SheetPageCode& page) {
    return std::string(kPrefix) + "|" + page.code + "|" + std::to_string(page.variant) + "|" +
           std::to_string(page.page) + "|" + std::to_string(page.pages);
}

std::optional<SheetPageCode> parseSheetPageCode(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        // Empty fields are kept: "a||b" splits into three fields and a trailing bar adds an empty
        // last field, so the field count stays exact.
        const size_t bar = text.find('|', start);
        fields.push_back(
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    if (fields.size() != 5 || fields[0] != kPrefix || fields[1].empty())
        return std::nullopt;
    const auto variant = number(fields[2]);
    const auto page = number(fields[3]);
    const auto pages = number(fields[4]);
    // "…|0|3|2" is rejected because page 3 exceeds 2 pages; the variant may be 0 but not negative.
    if (!variant || !page || !pages || *variant < 0 || *page < 1 || *pages < *page)
        return std::nullopt;
    return SheetPageCode{std::string(fields[1]), *variant, *page, *pages};
}

} // namespace pellumo::grading
