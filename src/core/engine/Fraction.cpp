/*
 * Exact fractions of 64-bit integers, kept in lowest terms with a positive denominator, and the
 * reading of whole, simple ("3/4") and mixed ("1又1/2", "1 1/2") texts. Each arithmetic operator
 * builds its result through the reducing constructor, so every value it returns keeps that form,
 * and comparison subtracts and reads the sign of the numerator.
 */
#include "core/engine/Fraction.h"

#include "core/engine/NumberHelpers.h"
#include "core/text/Trim.h"

#include <numeric>

namespace pellumo::core {

namespace {

// A whole number of at most 15 digits.
std::optional<std::int64_t> whole(std::string_view text) {
    return parseDigits(trimSpaces(text), 15);
}

std::optional<Fraction> simple(std::string_view text) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) {
        if (auto n = whole(text))
            return Fraction(*n);
        return std::nullopt;
    }
    const auto n = whole(text.substr(0, slash));
    const auto d = whole(text.substr(slash + 1));
    // A zero denominator, or a side that does not read as a whole number, means the text is no
    // fraction.
    if (!n || !d || *d == 0)
        return std::nullopt;
    return Fraction(*n, *d);
}

} // namespace

Fraction::Fraction(std::int64_t numerator, std::int64_t denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // gcd is 0 only when both parts are 0, which gives 0/1; (6, -4) becomes -6/4, gcd 2, stored as
    // -3/2.
    const std::int64_t g = std::gcd(numerator, denominator);
    m_numerator = g ? numerator / g : 0;
    m_denominator = g ? denominator / g : 1;
}

Fraction Fraction::operator+(const Fraction& o) const {
    // Adds over the least common multiple: 1/6 + 1/4 uses 12, giving 2/12 + 3/12 = 5/12.
    const std::int64_t l = std::lcm(m_denominator, o.m_denominator);
    return {m_numerator * (l / m_denominator) + o.m_numerator * (l / o.m_denominator), l};
}

Fraction Fraction::operator-(const Fraction& o) const {
    return *this + Fraction(-o.m_numerator, o.m_denominator);
}

Fraction Fraction::operator*(const Fraction& o) const {
    // Cross-reduce first so that the products stay small.
    const std::int64_t g1 = std::gcd(m_numerator, o.m_denominator);
    const std::int64_t g2 = std::gcd(o.m_numerator, m_denominator);
    // 2/3 × 9/4: g1 = gcd(2, 4) = 2 and g2 = gcd(9, 3) = 3, so 1×3 over 1×2 gives 3/2.
    const std::int64_t a = g1 ? m_numerator / g1 : 0, d = g1 ? o.m_denominator / g1 : o.m_denominator;
    const std::int64_t c = g2 ? o.m_numerator / g2 : 0, b = g2 ? m_denominator / g2 : m_denominator;
    return {a * c, b * d};
}

Fraction Fraction::operator/(const Fraction& o) const {
    // Multiplies by the reciprocal; the constructor moves a negative divisor's sign to the
    // numerator.
    return *this * Fraction(o.m_denominator, o.m_numerator);
}

bool Fraction::operator<(const Fraction& o) const {
    // Since the denominator is positive, the sign of the difference's numerator is the sign of the
    // difference.
    return (*this - o).m_numerator < 0;
}

std::string Fraction::text() const {
    if (m_denominator == 1)
        return std::to_string(m_numerator);
    return std::to_string(m_numerator) + "/" + std::to_string(m_denominator);
}

std::string Fraction::mixedText() const {
    // Proper fractions, negative values and whole numbers fall back to text(); 7/2 becomes
    // "3又1/2".
    if (m_numerator <= m_denominator || m_denominator == 1)
        return text();
    return std::to_string(m_numerator / m_denominator) + "又" + std::to_string(m_numerator % m_denominator) +
           "/" + std::to_string(m_denominator);
}

std::optional<Fraction> Fraction::parse(std::string_view text) {
    text = trimSpaces(text);
    static constexpr std::string_view kAnd = "又";
    auto split = text.find(kAnd);
    std::size_t skip = kAnd.size();
    // Without "又", a space splits off the whole part only when the text has a slash, so "1 1/2"
    // splits at the space while "3/4" stays simple.
    if (split == std::string_view::npos && text.find('/') != std::string_view::npos) {
        split = text.find(' '); // "1 1/2"
        skip = 1;
    }
    if (split == std::string_view::npos)
        return simple(text);
    const auto wholePart = whole(text.substr(0, split));
    const auto part = simple(trimSpaces(text.substr(split + skip)));
    // The part after the whole number must be a fraction below 1 that is not whole: "1又3/2" is
    // rejected, "1又1/2" gives 3/2.
    if (!wholePart || !part || part->isWhole() || !(*part < Fraction(1)))
        return std::nullopt;
    return Fraction(*wholePart) + *part;
}

} // namespace pellumo::core
