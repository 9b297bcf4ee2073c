#pragma once
// One kind of exercise in the catalog: its stable name, its Chinese title, its settings, and for
// the kinds built on the catalog the function that draws one exercise and the judge of the
// training ground. The formula kinds served by the calculation generators (the first twelve) have
// no draw function here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/items/SheetItem.h"
#include "core/kinds/KindSetting.h"

namespace pellumo::core {

class RandomSource;

// Draws one exercise for complete values (every setting present); nothing when this draw does not
// meet the settings (the run loop counts it as an attempt and draws again).
using KindDraw = std::optional<SheetItem> (*)(const KindValues& values, RandomSource& rng);

// Whether `typed` (already half-width and trimmed) answers the item: forms equal in value are
// accepted, anything else is refused.
using KindJudge = bool (*)(const SheetItem& item, std::string_view typed);

struct Kind {
    int id = -1;       // its position in the kind list: what codes, sheet files and items hold
    std::string name;  // "number-split"
    std::string title; // "数的分与合"
    std::vector<KindSetting> settings;
    KindDraw draw = nullptr;
    KindJudge judge = nullptr; // nullptr: the training ground's general judge
};

} // namespace pellumo::core
