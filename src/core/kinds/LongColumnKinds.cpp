// The vertical forms of grade 4: 三位数乘两位数 (the factor with more digits on top, a partial
// product for each digit of the two-digit factor) and 除数是两位数的除法 with its 试商 levels:
// 四舍 (the divisor's ones 1 to 4, estimated down), 五入 (ones 5 to 9, estimated up) and 同头
// (the dividend begins with the divisor's tens digit but is smaller than it there: the first
// quotient digit is 9 or 8, "同头无除商九、八").

#include "core/engine/RandomSource.h"
#include "core/kinds/KindJudge.h"
#include "core/kinds/KindText.h"
#include "core/kinds/LowerGradeKinds.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

namespace long_column_kinds {

enum Zeros { AnyZeros = 0, ZeroInside = 1, ZeroAtEnd = 2 };

std::optional<SheetItem> drawMultiplication(const KindValues& values, RandomSource& rng) {
    const int topDigits = values.at("top-digits") + 2; // 两位数 or 三位数
    const std::int64_t top = rng.uniform(topDigits == 2 ? 11 : 101, topDigits == 2 ? 99 : 999);
    // 乘数是整十数: 20 to 90, laid out shortened (its 0 outside the alignment, VerticalFigure.h).
    const bool tens = values.count("tens-multiplier") && values.at("tens-multiplier") != 0;
    const std::int64_t multiplier = tens ? 10 * rng.uniform(2, 9) : rng.uniform(11, 99);
    const int zeros = values.at("zeros");
    const std::string topText = num(top);
    const bool inside = topDigits == 3 && topText[1] == '0';
    const bool atEnd = top % 10 == 0;
    if ((zeros == ZeroInside && !inside) || (zeros == ZeroAtEnd && !atEnd))
        return std::nullopt;
    // A multiplier with a zero at its end is worked as a one-digit one: only when asked for.
    if (multiplier % 10 == 0 && !tens)
        return std::nullopt;
    SheetItem item;
    item.placement = AnswerPlacement::VerticalForm;
    item.text = joined(topText, kTimesSign, num(multiplier), "=");
    item.answer = num(top * multiplier);
    item.operands = {topText, num(multiplier)};
    item.operators = {std::string(kTimesSign)};
    // A partial product for each digit of the multiplier before its zeros (none for 整十数).
    std::int64_t rest = multiplier;
    while (rest % 10 == 0)
        rest /= 10;
    if (rest >= 10) {
        for (; rest > 0; rest /= 10)
            item.partialProducts.push_back(num(top * (rest % 10)));
    }
    return item;
}

enum TrialLevel { AnyTrial = 0, RoundDown = 1, RoundUp = 2, SameHead = 3 };
enum Remainder { AnyRemainder = 0, Exact = 1, WithRemainder = 2 };

std::int64_t leadingDigit(std::int64_t number) {
    while (number >= 10)
        number /= 10;
    return number;
}

std::optional<SheetItem> drawDivision(const KindValues& values, RandomSource& rng) {
    const int dividendDigits = values.at("dividend-digits") + 2; // 两位数, 三位数 or 四位数
    std::int64_t low = 1, high = 9;
    for (int i = 1; i < dividendDigits; ++i) {
        low *= 10;
        high = high * 10 + 9;
    }
    // The divisor by the 试商 level: its ones decide whether it is estimated down or up.
    const int level = values.at("trial");
    const std::int64_t tens = rng.uniform(1, 9);
    const std::int64_t ones = level == RoundDown ? rng.uniform(1, 4)
                              : level == RoundUp ? rng.uniform(5, 9)
                                                 : rng.uniform(1, 9);
    const std::int64_t divisor = 10 * tens + ones;
    // The remainder first, then a quotient that gives a dividend of the digits asked.
    const int remainderRule = values.at("remainder");
    const std::int64_t remainder = remainderRule == Exact           ? 0
                                   : remainderRule == WithRemainder ? rng.uniform(1, divisor - 1)
                                                                    : rng.uniform(0, divisor - 1);
    const std::int64_t fewest = std::max<std::int64_t>(1, (low - remainder + divisor - 1) / divisor);
    const std::int64_t most = (high - remainder) / divisor;
    if (fewest > most)
        return std::nullopt;
    const std::int64_t quotient = rng.uniform(fewest, most);
    const std::int64_t dividend = quotient * divisor + remainder;
    if (level == SameHead) {
        // The first partial dividend: the dividend's first two digits, which begin with the
        // divisor's tens digit and are smaller than the divisor; its quotient digit is 9 or 8.
        const std::string text = num(dividend);
        if (text.size() < 3)
            return std::nullopt;
        const std::int64_t firstTwo = std::stoll(text.substr(0, 2));
        const std::int64_t firstThree = std::stoll(text.substr(0, 3));
        if (leadingDigit(dividend) != tens || firstTwo >= divisor || firstThree / divisor < 8)
            return std::nullopt;
    }
    SheetItem item;
    item.placement = AnswerPlacement::VerticalDivision;
    item.text = joined(num(dividend), kDivideSign, num(divisor), "=");
    item.answer = remainder == 0 ? num(quotient) : joined(num(quotient), "……", num(remainder));
    item.operands = {num(dividend), num(divisor)};
    return item;
}

// "12……5", also typed "12...5", "12…5" or "12余5", part by part.
bool judgeDivision(const SheetItem& item, std::string_view typed) {
    std::string text(typed);
    for (const std::string_view mark : {"……", "…", "...", "余"})
        text = replaceAll(text, mark, " ");
    SheetItem parts = item;
    parts.answer = replaceAll(item.answer, "……", " ");
    return sameValues(parts, text);
}

} // namespace long_column_kinds

Kind columnMultiplicationKind() {
    using namespace long_column_kinds;
    Kind kind;
    kind.name = "multiply-two-digit";
    kind.title = "乘数是两位数的乘法（竖式）";
    kind.settings = {
        choiceSetting("top-digits", "另一个因数", {"两位数", "三位数"}, 1),
        choiceSetting("zeros", "因数中的0", {"不限", "中间有0", "末尾有0"}, AnyZeros),
        flagSetting("tens-multiplier", "乘数是整十数", false),
    };
    kind.draw = drawMultiplication;
    return kind;
}

Kind columnDivisionKind() {
    using namespace long_column_kinds;
    Kind kind;
    kind.name = "divide-two-digit";
    kind.title = "除数是两位数的除法（竖式）";
    kind.settings = {
        choiceSetting("dividend-digits", "被除数", {"两位数", "三位数", "四位数"}, 1),
        choiceSetting("trial", "试商", {"不限", "四舍（往小估）", "五入（往大估）", "同头商九、八"},
                      AnyTrial),
        choiceSetting("remainder", "余数", {"不限", "整除", "有余数"}, AnyRemainder),
    };
    kind.draw = drawDivision;
    kind.judge = judgeDivision;
    return kind;
}

} // namespace pellumo::core
