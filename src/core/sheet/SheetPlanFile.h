#pragma once
// A sheet of sections as a small readable file (".pellumo", JSON in UTF-8): the title, each
// section's heading words, count and generation settings (settings, not exercises), and the
// starting number when the teacher keeps the same exercises ("固定题目"). Each section's settings
// are the object of SettingsJson.h, its count beside them.
//
// Reading is strict: broken JSON, a file of another kind, a missing or unknown field, a value of
// the wrong type or out of range, or settings the generate command refuses are reported in
// Chinese with the place of the problem ("第2部分：缺少“count”"), and no plan comes back.
//
//   {
//     "format": "pellumo-sheet", "version": 2, "title": "三年级数学练习", "seed": 3761045,
//     "sections": [ { "heading": "口算", "count": 40, "settings": { "kind": "纯数", … } }, … ]
//   }

#include <optional>
#include <string>
#include <string_view>

#include "core/sheet/SheetPlan.h"

namespace pellumo::core {

inline constexpr const char* kSheetPlanSuffix = "pellumo";

struct SheetPlanRead {
    std::optional<SheetPlan> plan;
    std::string error; // why the file was refused; empty with a plan
};

// The file's text; the starting number is written when the plan holds one.
std::string sheetPlanText(const SheetPlan& plan);
SheetPlanRead readSheetPlanText(std::string_view text);

} // namespace pellumo::core
