#pragma once
// The ready-made worksheets of the catalog's kinds under "按年级": each a kind with its own
// settings, filed by volume and unit as the textbooks order them ("三年级上册 › 时、分、秒 ›
// 经过时间").

#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/KindRun.h"

namespace pellumo::core {

struct KindPreset {
    std::string_view semester; // "一年级上册" … "六年级下册"
    std::string_view unit;     // the textbook's unit, "时、分、秒"
    std::string_view name;     // the menu entry, "经过时间"
    std::string_view kind;     // the kind's name in the catalog
    KindValues values;         // its own settings (the rest at their defaults)
};

// Every preset, by semester and within it in the order of the units.
const std::vector<KindPreset>& kindPresets();

// "三年级上册/时、分、秒/经过时间", or a name only one preset has; nullptr when there is none.
const KindPreset* findKindPreset(std::string_view name);

// The request of a preset with the panel's count and per-row values.
KindRequest kindPresetRequest(const KindPreset& preset, int exerciseCount, int exercisesPerRow);

// "三年级上册/时、分、秒/经过时间"
std::string kindPresetPath(const KindPreset& preset);

} // namespace pellumo::core
