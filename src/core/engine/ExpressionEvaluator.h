#pragma once
// Arithmetic on exercise texts: numbers, + - * /, unary signs and parentheses, with double
// arithmetic. The answer is text, as the generators and the training ground compare it.

#include <string>
#include <string_view>

namespace pellumo::core {

class ExpressionEvaluator {
public:
    // The value as text: a whole value as a plain integer ("12", "-4"), otherwise at most 15
    // significant digits without trailing zeros ("0.5"). The empty text when the input is not
    // an expression. Division by zero and other non-finite values give a text that is no number.
    static std::string evaluate(std::string_view expression);

    // The leading decimal number of a text (blanks, sign, digits, point, exponent); 0 when none.
    static double leadingNumber(std::string_view text);

    // evaluate, then leadingNumber: the value a generator compares.
    static double value(std::string_view expression) { return leadingNumber(evaluate(expression)); }
};

} // namespace pellumo::core
