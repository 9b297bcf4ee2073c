#pragma once
// The text of the QR code printed on every page of an answer sheet: which sheet (its code, as
// the footer prints it), which variant of a class set (0 for a single sheet), and which page of
// how many. Written "PLM1|<code>|<variant>|<page>|<pages>".

#include <optional>
#include <string>
#include <string_view>

namespace pellumo::grading {

struct SheetPageCode {
    std::string code;
    int variant = 0;
    int page = 1;
    int pages = 1;

    bool operator==(const SheetPageCode&) const = default;
};

std::string formatSheetPageCode(const SheetPageCode& page);
// Nothing when the text is not such a code (another QR code on the page, a damaged one).
std::optional<SheetPageCode> parseSheetPageCode(std::string_view text);

} // namespace pellumo::grading
