// 估算: each number rounded (四舍五入) to its highest place, then worked out: "298＋403≈"
// answered "700" with the working "298≈300，403≈400，300＋400=700"; "49×6≈" answered "300";
// a three-digit dividend near a multiple of the divisor's tens: "317÷8≈" answered "40"
// (320÷8=40). Grade 4: a three-digit number times a two-digit number, "298×21≈" answered "6000"
// (300×20), and a three-digit number divided by a two-digit one, "183÷31≈" answered "6"
// (180÷30): the divisor rounded to whole tens, the dividend to the nearest multiple of it. Each
// factor is rounded to its highest place, or (as set) every number to whole tens: "347×28≈"
// 350×30=10500. Numbers already round are not drawn (a dividend may be, as in 420÷58≈).

#include "core/engine/RandomSource.h"
#include "core/kinds/KindText.h"
#include "core/kinds/LowerGradeKinds.h"

namespace pellumo::core {

namespace estimation_kind {

enum Operation {
    AddSubtract = 0,
    Multiply = 1,
    Divide = 2,
    AnyOperation = 3, // one of the three above
    MultiplyTwoDigit = 4,
    DivideTwoDigit = 5
};
enum Rounding { HighestPlace = 0, WholeTens = 1 };

std::int64_t powerOfTen(int exponent) {
    std::int64_t p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

// The number rounded half up to the place `unit` (10, 100 …).
std::int64_t roundedTo(std::int64_t number, std::int64_t unit) {
    return (number + unit / 2) / unit * unit;
}

// A number of `digits` digits.
std::int64_t unroundNumber(RandomSource& rng, int digits) {
    return rng.uniform(powerOfTen(digits - 1), powerOfTen(digits) - 1);
}

// 三位数乘两位数: both factors rounded, neither already round, the rounded three-digit factor
// below a thousand.
std::optional<SheetItem> drawTwoDigitProduct(RandomSource& rng, bool wholeTens) {
    const std::int64_t a = unroundNumber(rng, 3);
    const std::int64_t b = unroundNumber(rng, 2);
    const std::int64_t roundA = roundedTo(a, wholeTens ? 10 : 100);
    const std::int64_t roundB = roundedTo(b, 10);
    if (roundA == a || roundB == b || roundA >= 1000)
        return std::nullopt;
    SheetItem item;
    item.placement = AnswerPlacement::AfterEquals;
    item.text = joined(num(a), kTimesSign, num(b), "≈");
    item.answer = num(roundA * roundB);
    item.working = {joined(num(a), "≈", num(roundA)), joined(num(b), "≈", num(roundB)),
                    joined(num(roundA), kTimesSign, num(roundB), "=", item.answer)};
    return item;
}

// 三位数除以两位数: the divisor (not whole tens) rounded to whole tens, the dividend within 4 of a
// multiple of it (2 to 9 times), so that it rounds to that multiple.
std::optional<SheetItem> drawTwoDigitQuotient(RandomSource& rng) {
    const std::int64_t divisor = unroundNumber(rng, 2);
    const std::int64_t roundDivisor = roundedTo(divisor, 10);
    const std::int64_t quotient = rng.uniform(2, 9);
    const std::int64_t near = roundDivisor * quotient;
    const std::int64_t dividend = near + rng.uniform(-4, 4);
    if (roundDivisor == divisor || roundDivisor >= 100 || dividend < 100 || dividend > 999)
        return std::nullopt;
    SheetItem item;
    item.placement = AnswerPlacement::AfterEquals;
    item.text = joined(num(dividend), kDivideSign, num(divisor), "≈");
    item.answer = num(quotient);
    if (dividend != near)
        item.working.push_back(joined(num(dividend), "≈", num(near)));
    item.working.push_back(joined(num(divisor), "≈", num(roundDivisor)));
    item.working.push_back(joined(num(near), kDivideSign, num(roundDivisor), "=", item.answer));
    return item;
}

std::optional<SheetItem> drawEstimate(const KindValues& values, RandomSource& rng) {
    int operation = values.at("operation");
    const bool wholeTens = values.at("rounding") == WholeTens;
    if (operation == MultiplyTwoDigit)
        return drawTwoDigitProduct(rng, wholeTens);
    if (operation == DivideTwoDigit)
        return drawTwoDigitQuotient(rng);
    if (operation == AnyOperation)
        operation = static_cast<int>(rng.uniform(AddSubtract, Divide));
    const int digits = values.at("digits") + 2; // "两位数" or "三位数"
    const std::int64_t unit = wholeTens ? 10 : powerOfTen(digits - 1);
    SheetItem item;
    item.placement = AnswerPlacement::AfterEquals;
    if (operation == Divide) {
        // A three-digit dividend a little off a multiple of the divisor's tens: (8 × 40 − 3) ÷ 8.
        const std::int64_t divisor = rng.uniform(2, 9);
        const std::int64_t estimate = 10 * rng.uniform(2, 99);
        const std::int64_t near = divisor * estimate;
        const std::int64_t offset = rng.uniform(-4, 4);
        const std::int64_t dividend = near + offset;
        if (offset == 0 || dividend < 100 || dividend > 999)
            return std::nullopt;
        item.text = joined(num(dividend), kDivideSign, num(divisor), "≈");
        item.answer = num(estimate);
        item.working = {joined(num(dividend), "≈", num(near)),
                        joined(num(near), kDivideSign, num(divisor), "=", num(estimate))};
        return item;
    }
    const std::int64_t a = unroundNumber(rng, digits);
    const std::int64_t roundA = roundedTo(a, unit);
    if (roundA == a)
        return std::nullopt;
    if (operation == Multiply) {
        const std::int64_t b = rng.uniform(2, 9);
        item.text = joined(num(a), kTimesSign, num(b), "≈");
        item.answer = num(roundA * b);
        item.working = {joined(num(a), "≈", num(roundA)),
                        joined(num(roundA), kTimesSign, num(b), "=", item.answer)};
        return item;
    }
    const std::int64_t b = unroundNumber(rng, digits);
    const std::int64_t roundB = roundedTo(b, unit);
    const bool add = rng.uniform(0, 1) == 0;
    if (roundB == b || (!add && roundA <= roundB))
        return std::nullopt;
    const std::string sign(add ? kPlusSign : kMinusSign);
    const std::int64_t estimate = add ? roundA + roundB : roundA - roundB;
    item.text = joined(num(a), sign, num(b), "≈");
    item.answer = num(estimate);
    item.working = {joined(num(a), "≈", num(roundA)), joined(num(b), "≈", num(roundB)),
                    joined(num(roundA), sign, num(roundB), "=", item.answer)};
    return item;
}

} // namespace estimation_kind

Kind estimationKind() {
    using namespace estimation_kind;
    Kind kind;
    kind.name = "estimate";
    kind.title = "估算";
    kind.settings = {
        choiceSetting(
            "operation", "运算",
            {"加减", "乘（乘一位数）", "除（除以一位数）", "混合", "三位数乘两位数", "三位数除以两位数"},
            AddSubtract),
        choiceSetting("digits", "加减乘的数", {"两位数", "三位数"}, 1),
        choiceSetting("rounding", "取近似数", {"四舍五入到最高位", "四舍五入到整十数"}, HighestPlace),
    };
    kind.draw = drawEstimate;
    return kind;
}

} // namespace pellumo::core
