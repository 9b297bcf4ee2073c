#pragma once
// Generation settings as a JSON object, written and read through the settings table
// (SettingsSchema.h): a sheet file's sections and pellumo-cli's JSON output carry the same object.
//   {"wordProblems": false, "kind": "纯数", "steps": 1, "operandMinimum": 0, …,
//    "operandKinds": [-1, -1, -1, -1, -1, -1, -1, -1], "count": 40}
// Kinds and number types are written as the panel's entry texts; the derived fields (decimal
// places, column width) are left out and computed again when the object is read.

#include <functional>
#include <optional>
#include <string>

#include "core/settings/GenerationSettings.h"
#include "core/text/JsonValue.h"

namespace pellumo::core {

JsonValue settingsObject(const GenerationSettings& settings);

// Reads every field of the object (all are required, no other key is allowed), checks each
// against its range and the values against each other, and refuses settings the generate
// command refuses. `where(key)` names a field in a message ("第2部分的“steps”"), `whereAll` the
// object ("第2部分的设置"). The message of the first problem, or nothing when `settings` was filled.
struct SettingsPlaces {
    std::function<std::string(const std::string& key)> where;
    std::string whereAll;
};
std::optional<std::string> readSettingsObject(const JsonValue& object, const SettingsPlaces& places,
                                              GenerationSettings& settings);

// A whole number of a JSON value, or nothing.
std::optional<double> wholeNumber(const JsonValue& value);

// "…应在1到10之间（现在是11）" or "…应是一个整数" for a number field; nothing when it is in range.
std::optional<std::string> readWholeNumber(const JsonValue& value, const std::string& where, int minimum,
                                           int maximum, int& out);

} // namespace pellumo::core
