#pragma once
// The ready-made worksheets by grade and semester (the submenu "按年级" of "常用"): for every
// semester from 一年级上册 to 六年级下册 the calculation exercises a teacher of its units sets,
// each a line of field values (PresetValues.h): operators, steps, ranges (the first and second
// number may have their own, as in "十几减九" or "三位数乘两位数"), carrying and borrowing, the
// division mode, the number type. Like the other presets, a run appends to the worksheet shown.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculation/ExpressionRequest.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/PresetValues.h"
#include "core/generation/RunSummary.h"

namespace pellumo::core {

class HeadlessHost;
class RandomSource;

struct GradePreset {
    std::string_view semester; // "一年级上册" … "六年级下册"
    std::string_view name;     // the menu entry, e.g. "20以内进位加法"
    PresetValues values;       // what the preset sets, its number form included
};

// The semesters in menu order, and every preset in menu order (grouped by semester).
const std::vector<std::string_view>& gradeSemesters();
const std::vector<GradePreset>& gradePresets();

// "二年级上册/表内乘法", or a name that only one grade preset has; nullptr when there is none.
const GradePreset* findGradePreset(std::string_view name);

// The request of a preset with the panel's count, per-row values and run choices, its number form
// replaced by the preset's (presetValuesRequest).
ExpressionRequest gradePresetRequest(const GradePreset& preset, int exerciseCount, int exercisesPerRow,
                                     const RunChoices& choices = {});

// Runs the preset on a headless client, appending to its sheet.
RunSummary runGradePreset(HeadlessHost& host, RandomSource& rng, const GradePreset& preset, int exerciseCount,
                          int exercisesPerRow, std::int64_t stallLimit = kStallAttempts,
                          const RunChoices& choices = {});

} // namespace pellumo::core
