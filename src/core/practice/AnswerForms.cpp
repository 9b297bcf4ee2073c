#include "core/practice/AnswerForms.h"

#include <vector>

#include "core/engine/Fraction.h"
#include "core/engine/RemainderAnswer.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A fraction typed in lowest terms (improper or mixed) or as a whole number.
std::optional<Fraction> typedFraction(std::string_view typed) {
    const auto value = Fraction::parse(typed);
    if (!value)
        return std::nullopt;
    const std::string text(trimmed(typed));
    if (text != value->text() && replaceAll(text, " ", "又") != value->mixedText() && text != value->mixedText())
        return std::nullopt;
    return value;
}

// "a/b＋c/d×e…" worked out exactly, × and ÷ before ＋ and －; empty when it is no such exercise.
std::optional<Fraction> fractionValue(std::string text) {
    for (const char* sign : {"＋", "－", "×", "÷"})
        text = replaceAll(text, sign, std::string(" ") + sign + " ");
    std::vector<Fraction> terms;
    std::vector<bool> plus;
    std::string op;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto next = text.find(' ', at);
        const std::string word = text.substr(at, next - at);
        at = next == std::string::npos ? text.size() : next + 1;
        if (word.empty())
            continue;
        if (word == "＋" || word == "－" || word == "×" || word == "÷") {
            if (!op.empty())
                return std::nullopt;
            op = word;
            continue;
        }
        const auto f = Fraction::parse(word);
        if (!f || (terms.empty() != op.empty()))
            return std::nullopt;
        if (op == "×") {
            terms.back() = terms.back() * *f;
        } else if (op == "÷") {
            if (f->numerator() == 0)
                return std::nullopt;
            terms.back() = terms.back() / *f;
        } else {
            plus.push_back(op != "－");
            terms.push_back(*f);
        }
        op.clear();
    }
    if (terms.empty() || !op.empty())
        return std::nullopt;
    Fraction value = terms[0];
    for (std::size_t i = 1; i < terms.size(); ++i)
        value = plus[i] ? value + terms[i] : value - terms[i];
    return value;
}

// "3的平方", "0.2的立方", "2的4次方".
std::optional<std::string> powerValue(std::string_view text) {
    const auto mark = text.find("的");
    if (mark == std::string_view::npos)
        return std::nullopt;
    const std::string_view base = text.substr(0, mark);
    const std::string_view name = text.substr(mark + std::string_view("的").size());
    int exponent = 0;
    if (name == "平方")
        exponent = 2;
    else if (name == "立方")
        exponent = 3;
    else if (name.size() > 6 && name.ends_with("次方") && isDigits(name.substr(0, name.size() - 6)))
        exponent = name[0] - '0';
    const auto point = base.find('.');
    const std::string digits = point == std::string_view::npos
                                   ? std::string(base)
                                   : std::string(base.substr(0, point)) + std::string(base.substr(point + 1));
    const int places = point == std::string_view::npos ? 0 : static_cast<int>(base.size() - point - 1);
    if (exponent < 2 || exponent > 9 || !isDigits(digits) || digits.size() > 6)
        return std::nullopt;
    Fraction value(1);
    Fraction b(std::stoll(digits), 1);
    for (int i = 0; i < places; ++i)
        b = b / Fraction(10);
    for (int i = 0; i < exponent; ++i)
        value = value * b;
    // Written as a decimal: the denominator is a power of ten.
    std::int64_t scale = 1;
    int decimals = 0;
    while (scale % value.denominator() != 0) {
        scale *= 10;
        ++decimals;
    }
    std::string out = std::to_string(value.numerator() * (scale / value.denominator()));
    if (decimals > 0) {
        if (static_cast<int>(out.size()) <= decimals)
            out.insert(0, static_cast<std::size_t>(decimals) - out.size() + 1, '0');
        out.insert(out.size() - static_cast<std::size_t>(decimals), ".");
    }
    return out;
}

} // namespace

bool answerMatches(std::string_view expected, std::string_view typed) {
    expected = trimmed(expected);
    typed = trimmed(typed);
    if (typed.empty())
        return false;
    if (expected == typed)
        return true;
    if (const auto want = parseRemainderAnswer(expected))
        return parseRemainderAnswer(typed) == want;
    if (expected.find('/') != std::string_view::npos) {
        const auto want = Fraction::parse(expected);
        const auto got = typedFraction(typed);
        return want && got && *want == *got;
    }
    return false;
}

std::optional<std::string> exactAnswer(std::string_view exercise) {
    std::string text(exercise);
    if (const auto equals = text.find('='); equals != std::string::npos)
        text.resize(equals);
    text = std::string(trimmed(text));
    if (auto power = powerValue(text))
        return power;
    // One whole-number division: the quotient and the remainder.
    static const std::string kDivide = "÷";
    const auto divide = text.find(kDivide);
    if (divide != std::string::npos && text.find('/') == std::string::npos) {
        const std::string left = text.substr(0, divide);
        const std::string right = text.substr(divide + kDivide.size());
        if (isDigits(left) && isDigits(right) && left.size() < 16 && right.size() < 16 && std::stoll(right) > 0) {
            const std::int64_t a = std::stoll(left), b = std::stoll(right);
            return a % b == 0 ? std::to_string(a / b) : remainderAnswer(a / b, a % b);
        }
        return std::nullopt;
    }
    if (text.find('/') == std::string::npos)
        return std::nullopt;
    if (const auto value = fractionValue(text))
        return value->text();
    return std::nullopt;
}

} // namespace pellumo::core
