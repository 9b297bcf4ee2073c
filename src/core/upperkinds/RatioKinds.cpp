/*
 * Generates grade-6 ratio, proportion and percent exercises, each as one SheetItem, and returns
 * nullopt when a random draw is rejected. Four kinds start from simplest(), a pair of different,
 * coprime terms a and b, and differ only in how they disguise it: simplify multiplies it by a
 * whole, decimal or fractional factor, value divides it, share spreads a total over it, and
 * proportion-solve writes two equal ratios and hides one term. percent-of draws its own fraction
 * from a table of denominators instead.
 */
#include "core/upperkinds/RatioKinds.h"

#include <algorithm>
#include <numeric>

#include "core/engine/Fraction.h"
#include "core/engine/RandomSource.h"
#include "core/upperkinds/ExactDecimal.h"

namespace pellumo::core {

namespace {

// The two terms of a simplest ratio, different and coprime.
std::optional<std::pair<std::int64_t, std::int64_t>> simplest(const RatioSettings& settings,
                                                              RandomSource& rng) {
    // The limit is clamped to 2..20, so a setting of 1 still allows the pairs 1:2 and 2:1. A pair
    // that is not simplest is rejected rather than reduced: 4 and 6 give nullopt. Because gcd(1,
    // x) is 1, a 1 pairs with any other term.
    const std::int64_t maximum = std::clamp(settings.maximum, 2, 20);
    const std::int64_t a = rng.uniform(1, maximum);
    const std::int64_t b = rng.uniform(1, maximum);
    if (a == b || std::gcd(a, b) != 1)
        return std::nullopt;
    return std::pair{a, b};
}

std::string ratio(const std::string& a, const std::string& b) {
    return a + ":" + b;
}

} // namespace

std::optional<SheetItem> drawRatioSimplify(const RatioSettings& settings, RandomSource& rng) {
    const auto terms = simplest(settings, rng);
    if (!terms)
        return std::nullopt;
    const auto [a, b] = *terms;
    // The form is never above termForms clamped to 0..2, so a termForms of 0 always shows whole
    // numbers.
    const int form = static_cast<int>(rng.uniform(0, std::clamp(settings.termForms, 0, 2)));
    std::string shown;
    if (form == 0) {
        // The factor is limited so the larger shown term stays near 60. For 2:3 the limit is 60 /
        // 3 = 20, giving at most 40:60. For a term of 20 the limit is 3. The max() keeps the range
        // from falling below 2.
        const std::int64_t k = rng.uniform(2, std::max<std::int64_t>(2, 60 / std::max(a, b)));
        shown = ratio(std::to_string(a * k), std::to_string(b * k));
    } else if (form == 1) {
        // Both terms scaled by a tenth or a hundredth of a whole factor: 0.6:0.9.
        const Fraction k(rng.uniform(1, 9), rng.uniform(0, 1) == 0 ? 10 : 100);
        const auto x = finiteDecimalText(Fraction(a) * k);
        const auto y = finiteDecimalText(Fraction(b) * k);
        if (x->find('.') == std::string::npos && y->find('.') == std::string::npos)
            return std::nullopt;
        shown = ratio(*x, *y);
    } else {
        // Terms a/m and b/m' scaled to fractions: 1/2:1/3 is 3:2.
        const std::int64_t m = rng.uniform(2, 9);
        const std::int64_t n = rng.uniform(2, 9);
        // In this form the answer is x / y and no longer a:b, because m and n change the ratio.
        // For example, a=1, b=2, m=2 and n=3 give 1/2:2/3, whose value 3/4 is answered as 3:4.
        const Fraction x = Fraction(a, 1) / Fraction(m);
        const Fraction y = Fraction(b, 1) / Fraction(n);
        const Fraction r = x / y;
        // A whole term such as 4/2 would not show a fraction, and terms above 60 keep the answer
        // small.
        if (x.isWhole() || y.isWhole() || r.numerator() > 60 || r.denominator() > 60)
            return std::nullopt;
        SheetItem item;
        item.text = "化简比：" + ratio(x.text(), y.text()) + "=";
        item.answer = ratio(std::to_string(r.numerator()), std::to_string(r.denominator()));
        return item;
    }
    SheetItem item;
    item.text = "化简比：" + shown + "=";
    // Scaling both terms by one factor leaves the simplest ratio a:b, so forms 0 and 1 share this
    // answer.
    item.answer = ratio(std::to_string(a), std::to_string(b));
    return item;
}

std::optional<SheetItem> drawRatioValue(const RatioSettings& settings, RandomSource& rng) {
    const auto terms = simplest(settings, rng);
    if (!terms)
        return std::nullopt;
    const auto [a, b] = *terms;
    // Unlike simplify, k may be 1 here, so the shown ratio can already be simplest. The answer
    // depends only on a and b: 12:18 from a=2, b=3 and k=6 answers 2/3.
    const std::int64_t k = rng.uniform(1, std::max<std::int64_t>(1, 60 / std::max(a, b)));
    SheetItem item;
    item.text = "求比值：" + ratio(std::to_string(a * k), std::to_string(b * k)) + "=";
    item.answer = Fraction(a, b).text();
    return item;
}

std::optional<SheetItem> drawRatioShare(const RatioSettings& settings, RandomSource& rng) {
    const auto terms = simplest(settings, rng);
    if (!terms)
        return std::nullopt;
    const auto [a, b] = *terms;
    // The unit keeps the total (a+b)*unit at or under about 200. For 2:3 the unit ranges over
    // 2..40, and a unit of 12 gives 把60按2:3分配 with the answer 24，36.
    const std::int64_t unit = rng.uniform(2, std::max<std::int64_t>(2, 200 / (a + b)));
    SheetItem item;
    item.text =
        "把" + std::to_string((a + b) * unit) + "按" + ratio(std::to_string(a), std::to_string(b)) + "分配：";
    item.answer = std::to_string(a * unit) + "，" + std::to_string(b * unit);
    return item;
}

std::optional<SheetItem> drawProportionSolve(const RatioSettings& settings, RandomSource& rng) {
    const auto terms = simplest(settings, rng);
    if (!terms)
        return std::nullopt;
    const auto [a, b] = *terms;
    const std::int64_t k1 = rng.uniform(1, 9);
    const std::int64_t k2 = rng.uniform(1, 9);
    // Equal factors would write the same ratio on both sides.
    if (k1 == k2)
        return std::nullopt;
    // a*k1 : b*k1 = a*k2 : b*k2, one of the four terms hidden.
    std::string t[4] = {std::to_string(a * k1), std::to_string(b * k1), std::to_string(a * k2),
                        std::to_string(b * k2)};
    // The answer is saved before its term is replaced by "x". For a=1, b=2, k1=3, k2=4 and hidden
    // 0, the problem is x:6=4:8 and the answer is 3.
    const std::size_t hidden = static_cast<std::size_t>(rng.uniform(0, 3));
    SheetItem item;
    item.placement = AnswerPlacement::HiddenNumber;
    item.answer = t[hidden];
    t[hidden] = "x";
    item.text = ratio(t[0], t[1]) + "=" + ratio(t[2], t[3]);
    return item;
}

std::optional<SheetItem> drawPercentOf(const RatioSettings& settings, RandomSource& rng) {
    // Every entry divides 100, so n/d*100 is a whole percent. For example, d=25 and n=3 give 12%.
    static constexpr std::int64_t kDenominators[] = {2, 4, 5, 10, 20, 25, 50};
    const std::int64_t d = kDenominators[rng.uniform(0, 6)];
    // The numerator reaches 1.5*d, so percents above 100 appear: d=4 allows up to 6, which is
    // 150%. 100% itself is rejected below.
    const std::int64_t n = rng.uniform(1, d + d / 2);
    // The whole d*scale stays near maximum*10. With a maximum of 12 and d=5, scale ranges over
    // 1..24, so the whole is at most 120. With d=50 and a maximum of 2, 20/50 is 0, and the max()
    // keeps the scale at 1.
    const std::int64_t scale =
        rng.uniform(1, std::max<std::int64_t>(1, std::clamp(settings.maximum, 2, 20) * 10 / d));
    if (n == d)
        return std::nullopt;
    const Fraction share(n, d);
    SheetItem item;
    item.text = std::to_string(n * scale) + "是" + std::to_string(d * scale) + "的百分之几？";
    item.answer = *finiteDecimalText(share * Fraction(100)) + "%";
    return item;
}

} // namespace pellumo::core
