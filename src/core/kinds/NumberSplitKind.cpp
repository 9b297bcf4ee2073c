// 数的分与合: "8分成3和(  )", "8分成(  )和5", "3和5组成(  )".

#include "core/engine/RandomSource.h"
#include "core/kinds/KindText.h"
#include "core/kinds/LowerGradeKinds.h"

namespace pellumo::core {

namespace number_split_kind {

// Both is only a setting value; the draw replaces it with Split or Join before building any text.
enum Form { Split = 0, Join = 1, Both = 2 };

std::optional<SheetItem> drawNumberSplit(const KindValues& values, RandomSource& rng) {
    const int most = values.at("total-max");
    const int least = values.at("total-min");
    // The two number settings are independent and can cross; then this draw yields no item.
    if (least > most)
        return std::nullopt;
    const auto total = rng.uniform(least, most);
    // Both parts are at least 1, so a total of 2 splits only as 1 and 1; a total below 2 would
    // leave an empty range, which the settings' minimum of 2 keeps out.
    const auto first = rng.uniform(1, total - 1);
    const auto second = total - first;
    int form = values.at("form");
    if (form == Both)
        form = static_cast<int>(rng.uniform(Split, Join));
    SheetItem item;
    item.placement = AnswerPlacement::HiddenNumber;
    if (form == Join) {
        item.text = joined(num(first), "和", num(second), "组成", kBlankMark);
        item.answer = num(total);
    } else if (rng.uniform(0, 1) == 0) {
        item.text = joined(num(total), "分成", num(first), "和", kBlankMark);
        item.answer = num(second);
    } else {
        item.text = joined(num(total), "分成", kBlankMark, "和", num(second));
        item.answer = num(first);
    }
    return item;
}

} // namespace number_split_kind

Kind numberSplitKind() {
    using namespace number_split_kind;
    Kind kind;
    kind.name = "number-split";
    kind.title = "数的分与合";
    kind.settings = {
        numberSetting("total-min", "最小的数", 2, 20, 2),
        numberSetting("total-max", "最大的数", 2, 20, 10),
        choiceSetting("form", "题型", {"分", "合", "分与合"}, Both),
    };
    kind.draw = drawNumberSplit;
    return kind;
}

} // namespace pellumo::core
