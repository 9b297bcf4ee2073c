/*
 * Formats an integer scaled up by 10^places as a decimal string for the catalog's exercise texts
 * and answers, sign first.
 */
#include "core/kinds/KindText.h"

namespace pellumo::core {

std::string scaledDecimalText(std::int64_t scaled, int places) {
    const bool negative = scaled < 0;
    std::string digits = std::to_string(negative ? -scaled : scaled);
    if (places > 0) {
        // Pads with zeros so a digit stands before the point: (5, 3) becomes "0005", then "0.005".
        if (static_cast<int>(digits.size()) <= places)
            digits.insert(0, static_cast<std::size_t>(places - static_cast<int>(digits.size()) + 1), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
        while (digits.back() == '0')
            digits.pop_back();
        if (digits.back() == '.')
            digits.pop_back();
    }
    return negative ? "-" + digits : digits;
}

} // namespace pellumo::core
