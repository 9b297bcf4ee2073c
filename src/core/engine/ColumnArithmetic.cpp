#include "core/engine/ColumnArithmetic.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/engine/NumberHelpers.h"

namespace pellumo::core {

namespace {

// The digits of |x| as written, split at the decimal point; false for a number written in
// exponent form, which no worksheet shows as a column sum.
bool writtenDigits(double x, std::string& whole, std::string& fraction) {
    const std::string text = numberText(std::fabs(x));
    if (text.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    const auto point = text.find('.');
    whole = text.substr(0, point);
    fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    return true;
}

// Both numbers with their points aligned, padded with zeros to the same length.
bool alignedColumns(double a, double b, std::string& left, std::string& right) {
    std::string aWhole, aFraction, bWhole, bFraction;
    if (!writtenDigits(a, aWhole, aFraction) || !writtenDigits(b, bWhole, bFraction))
        return false;
    const std::size_t places = std::max(aFraction.size(), bFraction.size());
    const std::size_t wholes = std::max(aWhole.size(), bWhole.size());
    aFraction.resize(places, '0');
    bFraction.resize(places, '0');
    left = std::string(wholes - aWhole.size(), '0') + aWhole + aFraction;
    right = std::string(wholes - bWhole.size(), '0') + bWhole + bFraction;
    return true;
}

} // namespace

bool additionCarries(double a, double b) {
    std::string left, right;
    if (!alignedColumns(a, b, left, right))
        return false;
    // Without a carry so far, the first column that reaches 10 is the first carry.
    for (std::size_t i = 0; i < left.size(); ++i) {
        if ((left[i] - '0') + (right[i] - '0') >= 10)
            return true;
    }
    return false;
}

bool subtractionBorrows(double a, double b) {
    if (std::fabs(a) < std::fabs(b))
        std::swap(a, b);
    std::string top, bottom;
    if (!alignedColumns(a, b, top, bottom))
        return false;
    // Without a borrow so far, the first column whose top digit is the smaller borrows.
    for (std::size_t i = 0; i < top.size(); ++i) {
        if (top[i] < bottom[i])
            return true;
    }
    return false;
}

} // namespace pellumo::core
