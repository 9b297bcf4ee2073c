/*
 * Draws the fraction exercises of grades 5 and 6 as sheet items, each holding a question text and
 * its recorded answer. Every draw takes its numbers from the random source, mostly through the
 * proper-fraction and two-place-decimal helpers below. It works the answer with exact Fraction
 * arithmetic and writes decimals through finiteDecimalText. A draw that lands on an unsuitable
 * case returns nothing instead of drawing again. The settings choose the denominator range, the
 * operations, the number of terms and which way a conversion goes.
 */
#include "core/upperkinds/FractionKinds.h"

#include <algorithm>
#include <numeric>

#include "core/engine/Fraction.h"
#include "core/engine/RandomSource.h"
#include "core/upperkinds/ExactDecimal.h"

namespace pellumo::core {

namespace {

// Settings outside 3 to 30 are pulled into that range, so drawProper always has at least the
// denominators 2 and 3 to pick from.
std::int64_t maxDenominatorOf(const FractionSettings& settings) {
    return std::clamp(settings.maxDenominator, 3, 30);
}

// A proper fraction in lowest terms with a denominator of 2 to the maximum.
Fraction drawProper(const FractionSettings& settings, RandomSource& rng) {
    const std::int64_t d = rng.uniform(2, maxDenominatorOf(settings));
    // The numerator runs from 1 to d − 1, so the value lies between 0 and 1; with d = 2 it is
    // always 1/2.
    return {rng.uniform(1, d - 1), d};
}

// Fractions whose decimal ends within two places: denominators that divide 100.
Fraction drawTerminating(RandomSource& rng) {
    // 8 divides 1000 rather than 100, so its fractions end within three places, as 3/8 = 0.375;
    // uniform(0, 8) picks among all nine entries.
    static constexpr std::int64_t kDenominators[] = {2, 4, 5, 10, 20, 25, 50, 100, 8};
    const std::int64_t d = kDenominators[rng.uniform(0, 8)];
    return {rng.uniform(1, d - 1), d};
}

std::string percentText(const Fraction& value) {
    // Multiplying by 100 turns 7/20 into 35, so the text is "35%"; the dereference needs a value
    // whose decimal ends.
    return *finiteDecimalText(value * Fraction(100)) + "%";
}

} // namespace

std::optional<SheetItem> drawFractionReduce(const FractionSettings& settings, RandomSource& rng) {
    const Fraction reduced = drawProper(settings, rng);
    // k scales the reduced fraction back up into the question, and k ≤ 60 / denominator keeps the
    // shown denominator at 60 or less: 2/3 takes k from 2 to 20, 40/60 at most.
    const std::int64_t k = rng.uniform(2, std::max<std::int64_t>(2, 60 / reduced.denominator()));
    SheetItem item;
    item.text =
        std::to_string(reduced.numerator() * k) + "/" + std::to_string(reduced.denominator() * k) + "=";
    item.answer = reduced.text();
    return item;
}

std::optional<SheetItem> drawCommonDenominator(const FractionSettings& settings, RandomSource& rng) {
    const Fraction a = drawProper(settings, rng);
    const Fraction b = drawProper(settings, rng);
    const std::int64_t l = std::lcm(a.denominator(), b.denominator());
    // Equal denominators leave nothing to make common, and an lcm above 60 is refused; 2/3 and 3/4
    // give l = 12 and "8/12，9/12".
    if (a.denominator() == b.denominator() || l > 60)
        return std::nullopt;
    // Each numerator is multiplied by l over its own denominator, and the text is built by hand so
    // the result stays unreduced.
    auto over = [l](const Fraction& f) {
        return std::to_string(f.numerator() * (l / f.denominator())) + "/" + std::to_string(l);
    };
    SheetItem item;
    item.text = a.text() + "和" + b.text() + "通分：";
    item.answer = over(a) + "，" + over(b);
    return item;
}

std::optional<SheetItem> drawFractionDecimal(const FractionSettings& settings, RandomSource& rng) {
    // When uniform(0, 3) gives 0, a whole part of 1 to 3 is added, e.g. 3/4 + 2 = 11/4, shown as
    // 2.75.
    const Fraction value = drawTerminating(rng) + Fraction(rng.uniform(0, 3) == 0 ? rng.uniform(1, 3) : 0);
    // direction 1 always goes to a decimal and 0 tosses a coin; 2 or any other value goes to a
    // fraction.
    const bool toDecimal = settings.direction == 1 || (settings.direction == 0 && rng.uniform(0, 1) == 0);
    SheetItem item;
    item.text = (toDecimal ? value.text() : *finiteDecimalText(value)) + "=";
    item.answer = toDecimal ? *finiteDecimalText(value) : value.text();
    return item;
}

std::optional<SheetItem> drawUnlikeFractionSum(const FractionSettings& settings, RandomSource& rng) {
    const int terms = settings.threeTerms ? 3 : 2;
    std::vector<Fraction> numbers;
    for (int i = 0; i < terms; ++i)
        numbers.push_back(drawProper(settings, rng));
    // Neighbouring terms must differ in denominator so that each step needs a common one; the
    // first and third of three terms may still share one.
    if (numbers[0].denominator() == numbers[1].denominator() ||
        (terms == 3 && numbers[1].denominator() == numbers[2].denominator()))
        return std::nullopt;
    Fraction value = numbers[0];
    std::string text = numbers[0].text();
    for (int i = 1; i < terms; ++i) {
        // operations 2 subtracts at every step, 0 decides each step at random, and any other value
        // adds.
        const bool minus = settings.operations == 2 || (settings.operations == 0 && rng.uniform(0, 1) == 0);
        value = minus ? value - numbers[static_cast<std::size_t>(i)]
                      : value + numbers[static_cast<std::size_t>(i)];
        // Every step stays at or above 0, as pupils of grade 5 have no negative numbers yet.
        if (value < Fraction(0))
            return std::nullopt;
        text += (minus ? "－" : "＋") + numbers[static_cast<std::size_t>(i)].text();
    }
    SheetItem item;
    item.text = text + "=";
    item.answer = value.text();
    return item;
}

std::optional<SheetItem> drawReciprocal(const FractionSettings& settings, RandomSource& rng) {
    Fraction value;
    std::string shown;
    // The four cases give a whole number from 2 to 20, a decimal below 2, a mixed number and a
    // proper fraction, each above 0, so 1 / value is defined; 1.25 = 5/4 gives 4/5.
    switch (rng.uniform(0, 3)) {
    case 0:
        value = Fraction(rng.uniform(2, 20));
        shown = value.text();
        break;
    case 1:
        value = drawTerminating(rng) + Fraction(rng.uniform(0, 1));
        shown = *finiteDecimalText(value);
        break;
    case 2:
        value = drawProper(settings, rng) + Fraction(rng.uniform(1, 3));
        shown = value.mixedText();
        break;
    default:
        value = drawProper(settings, rng);
        shown = value.text();
        break;
    }
    SheetItem item;
    item.text = shown + "的倒数是";
    item.answer = (Fraction(1) / value).text();
    return item;
}

std::optional<SheetItem> drawPercentConvert(const FractionSettings& settings, RandomSource& rng) {
    // A whole 1 is added when uniform(0, 4) gives 0, so a percent may pass 100: 1 + 1/4 gives
    // 125%.
    const Fraction value = drawTerminating(rng) + Fraction(rng.uniform(0, 4) == 0 ? 1 : 0);
    const bool toPercent = settings.direction == 1 || (settings.direction == 0 && rng.uniform(0, 1) == 0);
    // viaFraction picks whether the side that is not a percent is a fraction or a decimal; from a
    // percent it also picks the heading 化成分数 or 化成小数.
    const bool viaFraction = rng.uniform(0, 1) == 0;
    SheetItem item;
    if (toPercent) {
        item.text = (viaFraction ? value.text() : *finiteDecimalText(value)) + "=";
        item.answer = percentText(value);
    } else {
        item.text = std::string(viaFraction ? "化成分数：" : "化成小数：") + percentText(value) + "=";
        item.answer = viaFraction ? value.text() : *finiteDecimalText(value);
    }
    return item;
}

} // namespace pellumo::core
