#pragma once
// A setting of one kind, described as data: its name (a word for the CLI, the JSON and the sheet
// file), its caption on the panel, its type and range or choices, and its default. The panel
// builds its form for a kind from these, the CLI lists and checks them, and the kind's draw
// function reads the values by name.

#include <map>
#include <string>
#include <vector>

namespace pellumo::core {

enum class KindSettingType {
    Number, // a whole number from `minimum` to `maximum`
    Choice, // a position in `choices`
    Flag,   // 0 or 1
};

struct KindSetting {
    std::string name;  // "total-max"
    std::string title; // "最大的数"
    KindSettingType type = KindSettingType::Number;
    int minimum = 0;
    int maximum = 0;
    std::vector<std::string> choices; // Choice: the entries, in order
    int defaultValue = 0;

    int lowest() const { return type == KindSettingType::Number ? minimum : 0; }
    int highest() const {
        switch (type) {
        case KindSettingType::Number:
            return maximum;
        case KindSettingType::Choice:
            return static_cast<int>(choices.size()) - 1;
        case KindSettingType::Flag:
            return 1;
        }
        return 0;
    }
};

// The values of a kind's settings by name. A value missing from the map is the setting's default.
using KindValues = std::map<std::string, int>;

// Convenience constructors for the catalog's tables.
inline KindSetting numberSetting(std::string name, std::string title, int minimum, int maximum,
                                 int defaultValue) {
    return {std::move(name), std::move(title), KindSettingType::Number, minimum, maximum, {}, defaultValue};
}
inline KindSetting choiceSetting(std::string name, std::string title, std::vector<std::string> choices,
                                 int defaultValue = 0) {
    return {std::move(name),    std::move(title), KindSettingType::Choice, 0, 0,
            std::move(choices), defaultValue};
}
inline KindSetting flagSetting(std::string name, std::string title, bool defaultValue) {
    return {std::move(name), std::move(title), KindSettingType::Flag, 0, 1, {}, defaultValue ? 1 : 0};
}

} // namespace pellumo::core
