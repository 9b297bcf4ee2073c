#pragma once
// An exact fraction of 64-bit integers, always in lowest terms with a positive denominator, for
// fraction exercises: computed without floating point, written as a Chinese worksheet writes it
// in one line ("3/4", a whole number as "2", an improper fraction as "7/6").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pellumo::core {

class Fraction {
public:
    Fraction() = default;
    Fraction(std::int64_t numerator, std::int64_t denominator = 1); // denominator must not be 0

    std::int64_t numerator() const { return m_numerator; }
    std::int64_t denominator() const { return m_denominator; }
    bool isWhole() const { return m_denominator == 1; }
    double value() const { return static_cast<double>(m_numerator) / static_cast<double>(m_denominator); }

    Fraction operator+(const Fraction& other) const;
    Fraction operator-(const Fraction& other) const;
    Fraction operator*(const Fraction& other) const;
    Fraction operator/(const Fraction& other) const; // other must not be 0
    bool operator==(const Fraction&) const = default;
    bool operator<(const Fraction& other) const;

    // "3/4", "2", "-1/2", "7/6".
    std::string text() const;
    // A fraction above 1 as a mixed number "1又1/6" (the whole part, "又", the proper part).
    std::string mixedText() const;

    // "3/4", "6/8", "2", "1又1/2", "1 1/2" (spaces around the parts allowed); empty for anything else.
    static std::optional<Fraction> parse(std::string_view text);

private:
    std::int64_t m_numerator = 0;
    std::int64_t m_denominator = 1;
};

} // namespace pellumo::core
