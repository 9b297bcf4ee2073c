#include "core/engine/ExpressionEvaluator.h"

#include "core/text/AsciiDigit.h"
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pellumo::core {

namespace {

// Deepest nesting of parentheses, and longest run of signs, that an expression may have. Far
// beyond any exercise; it keeps the recursion bounded on any input.
constexpr int kMaxDepth = 200;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
// Reads the decimal number span [begin, end) (digits, point, exponent; no sign).
double readNumber(const char* begin, const char* end) {
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc::result_out_of_range) {
        // Overflow becomes infinity and underflow zero, as double arithmetic has it.
        const std::string copy(begin, end);
        return std::strtod(copy.c_str(), nullptr);
    }
    return value;
}

// Scans a decimal number at p: digits, an optional point and digits (at least one digit in
// all), an optional exponent. Returns the end of the number, or nullptr when there is none.
// With strictExponent, an "e" without digits after it makes the whole number invalid (as in
// a script); otherwise the number simply ends before the "e".
const char* scanNumber(const char* p, const char* end, bool strictExponent) {
    const char* q = p;
    bool digits = false;
    while (q < end && isDigit(*q))
        ++q, digits = true;
    if (q < end && *q == '.') {
        ++q;
        while (q < end && isDigit(*q))
            ++q, digits = true;
    }
    if (!digits)
        return nullptr;
    if (q < end && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e < end && (*e == '+' || *e == '-'))
            ++e;
        if (e < end && isDigit(*e)) {
            while (e < end && isDigit(*e))
                ++e;
            q = e;
        } else if (strictExponent) {
            return nullptr;
        }
    }
    return q;
}

// Recursive descent: expression = term {("+"|"-") term}; term = factor {("*"|"/") factor};
// factor = {"+"|"-"} (number | "(" expression ")").
class Parser {
public:
    explicit Parser(std::string_view text) : m_p(text.data()), m_end(text.data() + text.size()) {}

    bool parse(double& value) {
        if (!expression(value, 0))
            return false;
        skipBlanks();
        return m_p == m_end;
    }

private:
    void skipBlanks() {
        while (m_p < m_end && isBlank(*m_p))
            ++m_p;
    }

    bool expression(double& value, int depth) {
        if (!term(value, depth))
            return false;
        while (true) {
            skipBlanks();
            if (m_p == m_end || (*m_p != '+' && *m_p != '-'))
                return true;
            const char op = *m_p++;
            double right = 0;
            if (!term(right, depth))
                return false;
            value = op == '+' ? value + right : value - right;
        }
    }

    bool term(double& value, int depth) {
        if (!factor(value, depth))
            return false;
        while (true) {
            skipBlanks();
            if (m_p == m_end || (*m_p != '*' && *m_p != '/'))
                return true;
            const char op = *m_p++;
            double right = 0;
            if (!factor(right, depth))
                return false;
            value = op == '*' ? value * right : value / right;
        }
    }

    bool factor(double& value, int depth) {
        bool negative = false;
        int signs = 0;
        while (true) {
            skipBlanks();
            if (m_p == m_end)
                return false;
            if (*m_p != '+' && *m_p != '-')
                break;
            if (++signs > kMaxDepth)
                return false;
            negative ^= *m_p == '-';
            ++m_p;
        }
        if (*m_p == '(') {
            if (depth >= kMaxDepth)
                return false;
            ++m_p;
            if (!expression(value, depth + 1))
                return false;
            skipBlanks();
            if (m_p == m_end || *m_p != ')')
                return false;
            ++m_p;
        } else {
            const char* end = scanNumber(m_p, m_end, true);
            if (end == nullptr)
                return false;
            value = readNumber(m_p, end);
            m_p = end;
        }
        if (negative)
            value = -value;
        return true;
    }

    const char* m_p;
    const char* m_end;
};

// A finite value as a script engine writes a number, with at most 15 significant digits:
// plain decimals from 1e-6 up to below 1e21, exponent form ("1e+21", "1.5e-7") outside.
std::string formatNumber(double value) {
    if (value == 0)
        return "0";
    char buffer[64];
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15 && value == std::trunc(value)) {
        const auto [ptr, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value));
        return std::string(buffer, ptr);
    }

    // Fifteen significant digits: "d.dddddddddddddde[+-]x".
    const auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
    const std::string_view sci(buffer, static_cast<size_t>(ptr - buffer));
    const size_t ePos = sci.find('e');
    std::string digits;
    digits += sci[0];
    digits.append(sci.substr(2, ePos - 2));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);

    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1; // position of the decimal point relative to the digits
    std::string text = value < 0 ? "-" : "";
    if (k <= n && n <= 21) {
        text += digits;
        text.append(static_cast<size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        text.append(digits, 0, static_cast<size_t>(n));
        text += '.';
        text.append(digits, static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        text += "0.";
        text.append(static_cast<size_t>(-n), '0');
        text += digits;
    } else {
        text += digits[0];
        if (k > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += 'e';
        text += n - 1 < 0 ? '-' : '+';
        text += std::to_string(std::abs(n - 1));
    }
    return text;
}

} // namespace

std::string ExpressionEvaluator::evaluate(std::string_view expression) {
    double value = 0;
    if (!Parser(expression).parse(value))
        return {};
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return formatNumber(value);
}

double ExpressionEvaluator::leadingNumber(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && isBlank(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    const char* numberEnd = scanNumber(p, end, false);
    if (numberEnd == nullptr)
        return 0;
    const double value = readNumber(p, numberEnd);
    return negative ? -value : value;
}

} // namespace pellumo::core
