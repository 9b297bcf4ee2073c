/*
 * Converts GenerationSettings to and from a JSON object by walking the shared field table, so each
 * field's key, type and range come from one place. settingsObject writes every non-derived field,
 * gathers the slot fields into one array and adds the chosen kind's own values. readSettingsObject
 * checks the keys first, then reads and range-checks each field into the settings, then checks the
 * kind values, the fit between fields and the generator's refusal, in that order. Derived fields
 * are never written; they are recomputed at the end of a successful read.
 */
#include "core/settings/SettingsJson.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/kinds/KindCatalog.h"
#include "core/settings/SettingsSchema.h"
#include "core/settings/SettingsValidation.h"

namespace pellumo::core {

namespace {

// Key of the array that holds the slot fields; its items follow slot order because the table lists
// slots 0 to 7 in order and both loops walk the table.
constexpr const char* kOperandKindsKey = "operandKinds";
// The own settings of a kind of the kind catalog, by name (optional; missing ones are defaults).
constexpr const char* kKindSettingsKey = "kindSettings";

// A number as the JSON writer writes it ("11", "6.5").
std::string numberWritten(double value) {
    // Used in range messages so the value reads like the JSON text: 11, not the 11.000000 that
    // std::to_string gives for a double.
    return JsonValue::number(value).compactText();
}

} // namespace

JsonValue settingsObject(const GenerationSettings& s) {
    JsonValue object = JsonValue::object();
    JsonValue kinds = JsonValue::array();
    for (const SettingField& field : settingFields()) {
        if (field.derived)
            continue;
        const int value = field.get(s);
        JsonValue written;
        switch (field.type) {
        case SettingType::Flag:
            written = JsonValue::boolean(value != 0);
            break;
        case SettingType::Number:
            written = JsonValue::number(value);
            break;
        case SettingType::Entry: {
            const EntryList& entries = field.entries();
            // A position outside the list is written as its number text instead of an entry.
            written = JsonValue::string(value >= 0 && value < static_cast<int>(entries.size())
                                            ? entries[static_cast<std::size_t>(value)]
                                            : std::to_string(value));
            break;
        }
        }
        if (field.slot >= 0)
            kinds.append(std::move(written));
        else
            object.insert(std::string(field.key), std::move(written));
    }
    object.insert(kOperandKindsKey, std::move(kinds));
    // The kindSettings member appears only when the settings choose a kind that has its own
    // settings.
    if (const Kind* kind = ownSettingsKind(s)) {
        JsonValue values = JsonValue::object();
        for (const auto& [name, value] : completeValues(*kind, s.kindValues))
            values.insert(name, JsonValue::number(value));
        object.insert(kKindSettingsKey, std::move(values));
    }
    return object;
}

// Rejects non-numbers and fractions: 6.5 floors to 6, which differs, so nothing is returned, while
// 7.0 comes back as 7.
std::optional<double> wholeNumber(const JsonValue& value) {
    if (!value.isNumber())
        return std::nullopt;
    const double number = value.toNumber();
    if (std::floor(number) != number)
        return std::nullopt;
    return number;
}

std::optional<std::string> readWholeNumber(const JsonValue& value, const std::string& where, int minimum,
                                           int maximum, int& out) {
    const auto number = wholeNumber(value);
    if (!number)
        return where + "应是一个整数";
    // The range is checked on the double before the cast, so 1e12 is refused instead of
    // overflowing int. With minimum 1, maximum 10 and 11 given, the message ends 应在1到10之间（现在是11）.
    if (*number < minimum || *number > maximum)
        return where + "应在" + std::to_string(minimum) + "到" + std::to_string(maximum) + "之间（现在是" +
               numberWritten(*number) + "）";
    out = static_cast<int>(*number);
    return std::nullopt;
}

std::optional<std::string> readSettingsObject(const JsonValue& object, const SettingsPlaces& places,
                                              GenerationSettings& s) {
    // kindSettings is optional and is not a field, so it is added by hand; operandKinds is known
    // through the slot fields' shared key.
    std::set<std::string> known{kKindSettingsKey};
    for (const SettingField& field : settingFields()) {
        if (!field.derived)
            known.insert(std::string(field.key));
    }
    for (const auto& [key, value] : object.members()) {
        if (!known.count(key))
            return places.whereAll + "有不认识的项“" + key + "”";
    }
    for (const SettingField& field : settingFields()) {
        if (!field.derived && !object.find(field.key))
            return places.whereAll + "缺少“" + std::string(field.key) + "”";
    }
    // It is present here: the slot fields are non-derived and share this key, so the missing-key
    // loop above has already returned if it is absent.
    const JsonValue& kinds = *object.find(kOperandKindsKey);
    if (!kinds.isArray() || kinds.items().size() != s.operandKinds.size())
        return places.where(kOperandKindsKey) + "应是8个整数的列表";
    for (const SettingField& field : settingFields()) {
        if (field.derived)
            continue;
        const std::string key(field.key);
        const JsonValue& value =
            field.slot >= 0 ? kinds.items()[static_cast<std::size_t>(field.slot)] : *object.find(key);
        int read = 0;
        switch (field.type) {
        case SettingType::Flag:
            if (!value.isBool())
                return places.where(key) + "应是 true 或 false";
            read = value.toBool() ? 1 : 0;
            break;
        case SettingType::Number:
            if (auto problem = readWholeNumber(value, places.where(key), field.minimum, field.maximum, read))
                return problem;
            break;
        case SettingType::Entry: {
            const EntryList& entries = field.entries();
            const auto found = value.isString() ? std::find(entries.begin(), entries.end(), value.toString())
                                                : entries.end();
            if (found == entries.end())
                return places.where(key) + "不认识：" +
                       (value.isString() ? value.toString() : "（不是文字）");
            read = static_cast<int>(found - entries.begin());
            break;
        }
        }
        // Each field is set as soon as it is read, so after a later failure s holds a mix of read
        // and earlier values.
        field.set(s, read);
    }
    if (const JsonValue* values = object.find(kKindSettingsKey)) {
        // Each a setting of the kind chosen, a whole number within its range.
        const Kind* kind = ownSettingsKind(s);
        if (!values->isObject() || !kind)
            return places.where(kKindSettingsKey) + "不适合这个题型";
        for (const auto& [name, value] : values->members()) {
            const auto number = wholeNumber(value);
            const std::string problem =
                number ? valueProblem(*kind, name, static_cast<int>(std::clamp(*number, -1e9, 1e9)))
                       : std::string("应是一个整数");
            if (!problem.empty())
                return places.where(kKindSettingsKey) + "：" + name + " " + problem;
            s.kindValues[name] = static_cast<int>(*number);
        }
    }
    // The cross-field checks run only after every field is set, because they compare fields such
    // as the precision against the number type.
    if (const auto mismatch = settingsMismatch(s))
        return places.where(mismatch->key) + mismatch->problem;
    // Derived fields are computed after the mismatch check, so decimalPlacesValue sees a precision
    // that fits the number type.
    completeDerivedSettings(s);
    // Settings that the generate command refuses are refused with its own words.
    if (s.problemClass == ProblemClass::Computation) {
        if (const auto refusal = checkCodeSettings(s).refusal)
            return places.whereAll + "出不了题目：" + refusal->message;
    }
    return std::nullopt;
}

} // namespace pellumo::core
