/*
 * Converts exactly between Fractions and decimal text: finite decimals, half-up rounding, and
 * recurring decimals marked with kRecurringDot, plus parsers that read such text back. Everything
 * is done in 64-bit integers, by long division or by scaling with tenToThe. digitsOf lays out the
 * whole part and the zero-padded fractional digits.
 */
#include "core/upperkinds/ExactDecimal.h"

#include <cstdint>
#include <cstdlib>
#include <map>

#include "core/text/AsciiDigit.h"
#include "core/text/Trim.h"

namespace pellumo::core {

namespace {

// Whole part and `places` digits of |value| (truncated), as text "12.345".
std::string digitsOf(std::int64_t whole, std::int64_t fraction, int places) {
    std::string text = std::to_string(whole);
    if (places > 0) {
        std::string digits = std::to_string(fraction);
        // The fraction digits are padded with leading zeros, so whole 0, fraction 5, places 3
        // gives "0.005"; fraction must stay below 10^places.
        text += "." + std::string(static_cast<std::size_t>(places) - digits.size(), '0') + digits;
    }
    return text;
}

} // namespace

// An n of 0 or less gives 1; only n up to 18 fits in int64.
std::int64_t tenToThe(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

std::optional<std::string> finiteDecimalText(const Fraction& value) {
    std::int64_t d = value.denominator();
    int twos = 0, fives = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++twos;
    }
    while (d % 5 == 0) {
        d /= 5;
        ++fives;
    }
    // A denominator with any prime factor other than 2 or 5 has no finite decimal, as with 1/3.
    if (d != 1)
        return std::nullopt;
    // Places are the larger count. 7/20 has two 2s and one 5, so it takes 2 places and 7×5 = 35
    // gives "0.35"; 3/8 gives 375, "0.375".
    const int places = std::max(twos, fives);
    const std::int64_t scaled = value.numerator() * (tenToThe(places) / value.denominator());
    const std::int64_t magnitude = std::llabs(scaled);
    const std::string text = digitsOf(magnitude / tenToThe(places), magnitude % tenToThe(places), places);
    return scaled < 0 ? "-" + text : text;
}

std::string roundedDecimalText(const Fraction& value, int places) {
    const std::int64_t p = tenToThe(places);
    const std::int64_t n = std::llabs(value.numerator());
    const std::int64_t d = value.denominator();
    // round(n*p/d) half up, in integers.
    const std::int64_t scaled = (2 * n * p + d) / (2 * d);
    const std::string text = digitsOf(scaled / p, scaled % p, places);
    // The sign is dropped when the magnitude rounds to zero, so -0.004 at two places reads "0.00".
    return value.numerator() < 0 && scaled != 0 ? "-" + text : text;
}

int recurringLength(const Fraction& value) {
    std::map<std::int64_t, int> seen;
    std::int64_t r = std::llabs(value.numerator()) % value.denominator();
    // The period is the distance back to the earlier step with the same long-division remainder.
    // 1/6 meets remainders 1, 4, 4, so its period is 2 − 1 = 1; a remainder of 0 means the decimal
    // ends, and the result is 0.
    for (int i = 0; r != 0; ++i) {
        if (const auto it = seen.find(r); it != seen.end())
            return i - it->second;
        seen[r] = i;
        r = r * 10 % value.denominator();
    }
    return 0;
}

std::string recurringDecimalText(const Fraction& value) {
    if (const auto finite = finiteDecimalText(value))
        return *finite;
    const std::int64_t d = value.denominator();
    const std::int64_t n = std::llabs(value.numerator());
    std::string digits;
    std::map<std::int64_t, std::size_t> seen;
    std::int64_t r = n % d;
    while (!seen.contains(r)) {
        // Each remainder maps to the index of the digit it produces, so seen[r] after the loop is
        // where the cycle starts.
        seen[r] = digits.size();
        r *= 10;
        digits += static_cast<char>('0' + r / d);
        r %= d;
    }
    // 4/7 gives digits 571428 with start 0, so dots go after the 5 and the 8. 1/6 gives digits 16
    // with start 1 and a single dot after the 6.
    const std::size_t start = seen[r];
    std::string text = (value.numerator() < 0 ? "-" : "") + std::to_string(n / d) + ".";
    text += digits.substr(0, start);
    text += digits[start];
    text += kRecurringDot;
    if (digits.size() - start > 1) {
        text += digits.substr(start + 1, digits.size() - start - 2);
        text += digits.back();
        text += kRecurringDot;
    }
    return text;
}

std::optional<Fraction> parseDecimal(std::string_view text) {
    text = trimSpaces(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Up to 12 whole and 6 fraction digits keep n below 10^18. ".5" is read, but "", "." and "5."
    // are refused.
    if ((whole.empty() && fraction.empty()) || whole.size() > 12 || fraction.size() > 6 ||
        (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    std::int64_t n = 0;
    for (const char c : whole) {
        if (!isDigit(c))
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // A second point or sign lands among the digits and fails the digit check.
    for (const char c : fraction) {
        if (!isDigit(c))
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    const Fraction value(n, tenToThe(static_cast<int>(fraction.size())));
    return negative ? Fraction(0) - value : value;
}

std::optional<Fraction> parseRecurringDecimal(std::string_view text) {
    text = trimSpaces(text);
    std::string plain;        // the digits and the point
    int dotted[2] = {-1, -1}; // positions in `plain` of the dotted digits
    int dots = 0;
    int bracket = -1;
    bool closed = false;
    // A dot must follow a digit; there may be at most two, and none after a bracket opens. "("
    // counts only before any dot and ")" only as the last character. All other characters go into
    // plain and are checked as digits later.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, kRecurringDot.size()) == kRecurringDot) {
            if (plain.empty() || !isDigit(plain.back()) || dots == 2 || bracket >= 0)
                return std::nullopt;
            dotted[dots++] = static_cast<int>(plain.size()) - 1;
            i += kRecurringDot.size() - 1;
        } else if (text[i] == '(' && bracket < 0 && dots == 0) {
            bracket = static_cast<int>(plain.size());
        } else if (text[i] == ')' && bracket >= 0 && !closed && i + 1 == text.size()) {
            closed = true;
        } else {
            plain += text[i];
        }
    }
    int first = -1, last = -1;
    if (bracket >= 0) {
        if (!closed || bracket >= static_cast<int>(plain.size()))
            return std::nullopt;
        first = bracket;
        last = static_cast<int>(plain.size()) - 1;
    } else if (dots > 0) {
        first = dotted[0];
        last = dots == 2 ? dotted[1] : dotted[0];
        // Digits after the last dot are refused, because the recurring part must run to the end.
        if (last != static_cast<int>(plain.size()) - 1)
            return std::nullopt;
    } else {
        return parseDecimal(plain);
    }
    const auto point = plain.find('.');
    // The recurring part must start after the point.
    if (point == std::string::npos || first <= static_cast<int>(point))
        return std::nullopt;
    // value = head + repetend / (10^k (10^m - 1)), head the decimal before the recurring part.
    const auto head = parseDecimal(plain.substr(0, static_cast<std::size_t>(first)) +
                                   (first == static_cast<int>(point) + 1 ? "0" : ""));
    const std::string repetend = plain.substr(static_cast<std::size_t>(first));
    // Negative input and repetends over 9 digits are refused; 9 digits keep 10^m − 1 and the
    // repetend within int64.
    if (!head || repetend.size() > 9 || plain[0] == '-')
        return std::nullopt;
    for (const char c : repetend) {
        if (!isDigit(c))
            return std::nullopt;
    }
    const int k = first - static_cast<int>(point) - 1;
    const int m = static_cast<int>(repetend.size());
    // For 0.1(6) the head is 1/10, the repetend 6, k=1 and m=1, so 6/90 = 1/15 and 1/10 + 1/15 =
    // 1/6.
    return *head + Fraction(std::stoll(repetend), tenToThe(k) * (tenToThe(m) - 1));
}

} // namespace pellumo::core
