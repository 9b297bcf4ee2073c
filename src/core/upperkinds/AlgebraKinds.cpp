/*
 * Draws grade-5 letter and equation items with whole-number answers. Each draw picks its numbers
 * from the RandomSource, writes the text with full-width signs and works out the answer in
 * integers. A draw whose answer fails the form's sign rule returns nothing, so the caller draws
 * again.
 */
#include "core/upperkinds/AlgebraKinds.h"

#include <algorithm>

#include "core/engine/RandomSource.h"

namespace pellumo::core {

namespace {

constexpr const char* kLetters[] = {"a", "b", "x", "y", "n", "m"};

// "5a", "a" for a coefficient of 1.
std::string term(std::int64_t k, const std::string& letter) {
    // term(5, "x") is "5x" and term(1, "x") is "x"; no other coefficient is dropped.
    return (k == 1 ? std::string() : std::to_string(k)) + letter;
}

} // namespace

std::optional<SheetItem> drawLetters(const LetterSettings& settings, RandomSource& rng) {
    const std::int64_t maximum = std::clamp(settings.maximum, 5, 20);
    const std::string letter = kLetters[rng.uniform(0, 5)];
    // Form 0 picks 1 or 2 anew on every draw.
    const int form =
        settings.form == 0 ? static_cast<int>(rng.uniform(1, 2)) : std::clamp(settings.form, 1, 2);
    const std::int64_t k = rng.uniform(2, maximum);
    const std::int64_t b = rng.uniform(1, maximum);
    SheetItem item;
    if (form == 1) {
        const std::int64_t a = rng.uniform(1, maximum);
        std::string expression;
        std::int64_t value = 0;
        switch (rng.uniform(0, 3)) {
        case 0:
            expression = term(k, letter) + "＋" + std::to_string(b);
            value = k * a + b;
            break;
        case 1:
            expression = term(k, letter) + "－" + std::to_string(b);
            value = k * a - b;
            break;
        case 2:
            expression = std::to_string(k) + "(" + letter + "＋" + std::to_string(b) + ")";
            value = k * (a + b);
            break;
        default:
            expression = letter + "²＋" + std::to_string(b);
            value = a * a + b;
            break;
        }
        // Only the subtraction shape can go negative: k=2, a=1, b=5 gives 2a－5 = -3 and is
        // dropped, while 2a－4 at a=2 gives 0 and is kept.
        if (value < 0)
            return std::nullopt;
        item.text = "当" + letter + "=" + std::to_string(a) + "时，" + expression + "=";
        item.answer = std::to_string(value);
        return item;
    }
    const bool minus = rng.uniform(0, 1) == 0;
    const std::int64_t second = rng.uniform(1, maximum);
    const std::int64_t sum = minus ? k - second : k + second;
    // A difference of zero or less is dropped, as in 3x－5x; 5x－4x gives a sum of 1, written x.
    if (sum <= 0)
        return std::nullopt;
    item.text = term(k, letter) + (minus ? "－" : "＋") + term(second, letter) + "=";
    item.answer = term(sum, letter);
    return item;
}

std::optional<SheetItem> drawTwoStepEquation(const EquationSettings& settings, RandomSource& rng) {
    const std::int64_t x = rng.uniform(1, std::clamp(settings.maximum, 5, 100));
    const std::int64_t a = rng.uniform(2, 9);
    const std::int64_t b = rng.uniform(1, 30);
    const bool minus = rng.uniform(0, 1) == 0;
    const std::string sign = minus ? "－" : "＋";
    const int form =
        settings.forms == 0 ? static_cast<int>(rng.uniform(1, 3)) : std::clamp(settings.forms, 1, 3);
    std::string left;
    std::int64_t c = 0;
    if (form == 1) {
        left = std::to_string(a) + "x" + sign + std::to_string(b);
        // With a=3, x=5, b=5 this gives 3x＋5=20; subtracting a b of at least ax, as 2x－7 at x=3,
        // gives c ≤ 0 and the draw is dropped.
        c = minus ? a * x - b : a * x + b;
    } else if (form == 2) {
        left = std::to_string(a) + "(x" + sign + std::to_string(b) + ")";
        c = minus ? a * (x - b) : a * (x + b);
    } else {
        // ax±bx with b below a when subtracting, b up to 9.
        const std::int64_t k = rng.uniform(1, minus ? a - 1 : 9);
        left = std::to_string(a) + "x" + sign + term(k, "x");
        // With k below a, a−k stays positive, so this form always passes the c check; 4x－x=27
        // solves to x=9.
        c = minus ? (a - k) * x : (a + k) * x;
    }
    if (c <= 0)
        return std::nullopt;
    SheetItem item;
    // The text is the whole equation with no trailing "=", and the answer is the value of x alone.
    item.placement = AnswerPlacement::HiddenNumber;
    item.text = left + "=" + std::to_string(c);
    item.answer = std::to_string(x);
    return item;
}

} // namespace pellumo::core
