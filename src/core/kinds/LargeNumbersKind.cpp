// Large numbers with 万 and 亿 as units: rewriting a whole number of 万 or 亿
// ("360000=(  )万", answered "36"), rounding to 万 or 亿 ("369800≈(  )万", answered "37"), and
// rewriting as a decimal of 万 or 亿 ("36500=(  )万", answered "3.65").

#include <array>

#include "core/engine/RandomSource.h"
#include "core/kinds/KindText.h"
#include "core/kinds/LowerGradeKinds.h"

namespace pellumo::core {

namespace large_numbers_kind {

enum Unit { TenThousand = 0, HundredMillion = 1, AnyUnit = 2 };
enum Form { Rewrite = 0, Round = 1, AsDecimal = 2, AnyForm = 3 };

std::optional<SheetItem> drawLargeNumber(const KindValues& values, RandomSource& rng) {
    int unit = values.at("unit");
    if (unit == AnyUnit)
        unit = static_cast<int>(rng.uniform(TenThousand, HundredMillion));
    int form = values.at("form");
    if (form == AnyForm)
        form = static_cast<int>(rng.uniform(Rewrite, AsDecimal));
    const std::int64_t size = unit == TenThousand ? 10000 : 100000000;
    const std::string unitName = unit == TenThousand ? "万" : "亿";
    SheetItem item;
    item.placement = AnswerPlacement::HiddenNumber;
    const std::int64_t units = rng.uniform(1, 9999);
    if (form == Rewrite) {
        item.text = joined(num(units * size), "=", kBlankMark, unitName);
        item.answer = num(units);
        return item;
    }
    if (form == Round) {
        // A number that is no whole number of units, rounded half up to the units.
        const std::int64_t number = units * size + rng.uniform(1, size - 1) - (rng.uniform(0, 1) ? size : 0);
        if (number <= size / 2)
            return std::nullopt;
        item.text = joined(num(number), "≈", kBlankMark, unitName);
        item.answer = num((number + size / 2) / size);
        return item;
    }
    // One to four decimal places of the unit: whole hundreds or thousands below the unit.
    const int places = static_cast<int>(rng.uniform(1, 4));
    std::int64_t step = size;
    for (int i = 0; i < places; ++i)
        step /= 10;
    const std::int64_t number = units * size + rng.uniform(1, 9) * step;
    item.text = joined(num(number), "=", kBlankMark, unitName);
    item.answer = scaledDecimalText(number / step, places);
    return item;
}

} // namespace large_numbers_kind

Kind largeNumbersKind() {
    using namespace large_numbers_kind;
    Kind kind;
    kind.name = "wan-yi";
    kind.title = "用万、亿作单位";
    kind.settings = {
        choiceSetting("unit", "单位", {"万", "亿", "混合"}, AnyUnit),
        choiceSetting("form", "题型", {"改写成整万、整亿", "四舍五入到万位、亿位", "改写成小数", "混合"},
                      AnyForm),
    };
    kind.draw = drawLargeNumber;
    return kind;
}

} // namespace pellumo::core
