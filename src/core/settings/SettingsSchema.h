#pragma once
// The one table of the generation settings: every field's name (its key in sheet files and in
// pellumo-cli's JSON), its number in sheet codes, its type, the values it may take and its
// default (what GenerationSettings{} holds, the panel's start state). The sheet code, the sheet
// file, the JSON output, the ready-made sheets and the panel's restore all read this table, so a
// range is written down once.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/GenerationSettings.h"
#include "core/settings/SettingsTables.h"

namespace pellumo::core {

enum class SettingType {
    Flag,   // true or false (0 or 1)
    Number, // a whole number within [minimum, maximum]
    Entry,  // a list position, written as the entry's text
};

struct SettingField {
    std::string_view key; // "steps", "operandMaximum" …; the eight operand kinds share "operandKinds"
    int slot = -1;        // the position within a shared key's list (0 … 7), -1 for a single value
    int codeId = 0;       // the setting's number in sheet codes of versions 1 and 2
    SettingType type = SettingType::Number;
    int minimum = 0;
    int maximum = 0;                         // for Entry: the last position of entries()
    const EntryList& (*entries)() = nullptr; // Entry only
    int (*get)(const GenerationSettings&) = nullptr;
    void (*set)(GenerationSettings&, int) = nullptr;
    // Computed from other fields (the decimal places, the column width): sheet files and the JSON
    // leave it out and it is computed again when settings are read.
    bool derived = false;

    int defaultValue() const { return get(GenerationSettings{}); }
    bool accepts(int value) const { return value >= minimum && value <= maximum; }
};

// Every field, in the order sheet files write them.
const std::vector<SettingField>& settingFields();

// The field of a key (and slot), or nullptr.
const SettingField* settingField(std::string_view key, int slot = -1);

// The range bounds a range field may hold: a list entry (up to "10亿") or a typed whole number.
inline constexpr int kLowestBound = -999999999;
inline constexpr int kHighestBound = 1000000000;
// How many exercises one run of settings may ask for (pellumo-cli's --count).
inline constexpr int kMostExercises = 100000;

// The derived fields of `s` computed from the others, as the panel computes them.
void completeDerivedSettings(GenerationSettings& s);

// Values that each lie in their range but do not fit together: a precision the number type has
// no entry for, an odd spacing. `key` names the field, `problem` says why in Chinese.
struct SettingsMismatch {
    std::string key;
    std::string problem; // "不适合数的类型“整数”", "应是0到20之间的双数"
};
std::optional<SettingsMismatch> settingsMismatch(const GenerationSettings& s);

} // namespace pellumo::core
