// Decimals of grade 4: moving the point (小数点移动, "3.5×10=", "0.42÷100=") and approximate
// numbers (近似数): a decimal kept to a number of places ("3.1416≈(  )（保留两位小数）", answered
// "3.14"; "2.996" kept to two places is "3.00", and "3" is not that answer), or a whole number
// rounded to a place ("48360≈(  )（精确到千位）", answered "48000").

#include <array>

#include "core/engine/RandomSource.h"
#include "core/kinds/KindJudge.h"
#include "core/kinds/KindText.h"
#include "core/kinds/LowerGradeKinds.h"

namespace pellumo::core {

namespace decimal_kinds {

std::int64_t tenTo(int exponent) {
    std::int64_t p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

enum Operation { Times = 0, Divide = 1, AnyOperation = 2 };

std::optional<SheetItem> drawPointShift(const KindValues& values, RandomSource& rng) {
    int operation = values.at("operation");
    if (operation == AnyOperation)
        operation = static_cast<int>(rng.uniform(Times, Divide));
    const int exponent = static_cast<int>(rng.uniform(1, values.at("most-zeros")));
    // A number of up to three decimal places and four digits in all: scaled by 1000.
    // Whole numbers only among the quotients: ×10 of a whole number is no point moved.
    const int places = static_cast<int>(rng.uniform(operation == Times ? 1 : 0, 3));
    const std::int64_t digits = rng.uniform(1, 9999);
    const std::int64_t scaled = digits * tenTo(3 - places);
    const std::string power = num(tenTo(exponent));
    SheetItem item;
    item.placement = AnswerPlacement::AfterEquals;
    const std::string number = scaledDecimalText(scaled, 3);
    if (operation == Times) {
        item.text = joined(number, kTimesSign, power, "=");
        item.answer = scaledDecimalText(scaled * tenTo(exponent), 3);
    } else {
        item.text = joined(number, kDivideSign, power, "=");
        item.answer = scaledDecimalText(scaled, 3 + exponent);
    }
    return item;
}

enum ApproximateForm { KeepPlaces = 0, RoundWhole = 1, AnyForm = 2 };

std::string placesName(int places) {
    static constexpr std::array<const char*, 3> kNames{"一", "两", "三"};
    return kNames[static_cast<std::size_t>(places - 1)];
}

std::string placeName(int exponent) {
    static constexpr std::array<const char*, 5> kNames{"", "十", "百", "千", "万"};
    return kNames[static_cast<std::size_t>(exponent)];
}

std::optional<SheetItem> drawApproximation(const KindValues& values, RandomSource& rng) {
    int form = values.at("form");
    if (form == AnyForm)
        form = static_cast<int>(rng.uniform(KeepPlaces, RoundWhole));
    SheetItem item;
    item.placement = AnswerPlacement::HiddenNumber;
    if (form == KeepPlaces) {
        const int keep = static_cast<int>(rng.uniform(1, 3));
        const int shown = keep + static_cast<int>(rng.uniform(1, 2)); // the places the number has
        const std::int64_t scaled = rng.uniform(1, 99 * tenTo(shown));
        if (scaled % 10 == 0)
            return std::nullopt; // it would have fewer places than it shows
        const std::int64_t step = tenTo(shown - keep);
        const std::int64_t rounded = (scaled + step / 2) / step;
        item.text =
            joined(scaledDecimalText(scaled, shown), "≈", kBlankMark, "（保留", placesName(keep), "位小数）");
        // The places kept are all written, zeros at the end included: "3.00".
        std::string answer = scaledDecimalText(rounded, keep);
        const auto point = answer.find('.');
        const int written = point == std::string::npos ? 0 : static_cast<int>(answer.size() - point - 1);
        if (written < keep)
            answer += (written == 0 ? "." : "") + std::string(static_cast<std::size_t>(keep - written), '0');
        item.answer = answer;
        return item;
    }
    const int exponent = static_cast<int>(rng.uniform(1, 4));
    const std::int64_t number = rng.uniform(tenTo(exponent) + 1, 999999);
    const std::int64_t step = tenTo(exponent);
    if (number % step == 0)
        return std::nullopt;
    item.text = joined(num(number), "≈", kBlankMark, "（精确到", placeName(exponent), "位）");
    item.answer = num((number + step / 2) / step * step);
    return item;
}

// An approximate decimal keeps its places: "3.00" is right, "3" and "3.0" are not.
bool judgeApproximation(const SheetItem& item, std::string_view typed) {
    if (item.answer.find('.') != std::string::npos)
        return typed == item.answer;
    return sameValues(item, typed);
}

} // namespace decimal_kinds

Kind pointShiftKind() {
    using namespace decimal_kinds;
    Kind kind;
    kind.name = "decimal-point-shift";
    kind.title = "小数点移动";
    kind.settings = {
        choiceSetting("operation", "运算", {"乘10、100、1000", "除以10、100、1000", "混合"}, AnyOperation),
        numberSetting("most-zeros", "最多几个0", 1, 3, 3),
    };
    kind.draw = drawPointShift;
    return kind;
}

Kind approximationKind() {
    using namespace decimal_kinds;
    Kind kind;
    kind.name = "approximate";
    kind.title = "近似数";
    kind.settings = {
        choiceSetting("form", "题型", {"小数保留几位", "整数精确到某位", "混合"}, KeepPlaces),
    };
    kind.draw = drawApproximation;
    kind.judge = judgeApproximation;
    return kind;
}

} // namespace pellumo::core
