// pellumo-cli kinds: every kind of exercise, with its name (what generate --kind takes), its
// title and its settings (what generate --kind-settings takes).

#include <iostream>
#include <string>

#include "CliCommand.h"
#include "CommandLine.h"
#include "OptionValues.h"
#include "SheetJson.h"
#include "core/kinds/KindCatalog.h"

namespace pellumo::cli {

namespace {

// Maps a setting type to the word the JSON output uses; a value outside the three enumerators
// falls through the switch and is also written as "number".
const char* typeName(core::KindSettingType type) {
    switch (type) {
    case core::KindSettingType::Number:
        return "number";
    case core::KindSettingType::Choice:
        return "choice";
    case core::KindSettingType::Flag:
        return "flag";
    }
    return "number";
}

std::string settingJson(const core::KindSetting& setting) {
    // Every setting gets a minimum and maximum from lowest() and highest(), whatever its type, so
    // choices and flags carry a range too.
    std::string out = "{\"name\": " + jsonString(setting.name) + ", \"title\": " + jsonString(setting.title) +
                      ", \"type\": " + jsonString(typeName(setting.type)) +
                      ", \"minimum\": " + std::to_string(setting.lowest()) +
                      ", \"maximum\": " + std::to_string(setting.highest());
    // Only Choice settings list their words, in index order, because the setting's value is the
    // position in this list.
    if (setting.type == core::KindSettingType::Choice) {
        out += ", \"choices\": [";
        for (std::size_t i = 0; i < setting.choices.size(); ++i)
            out += (i ? ", " : "") + jsonString(setting.choices[i]);
        out += "]";
    }
    // The default and the closing brace are added after the optional choices, so the object is
    // closed the same way in both branches.
    return out + ", \"default\": " + std::to_string(setting.defaultValue) + "}";
}

std::string kindsJson() {
    std::string out = "[\n";
    const auto& catalog = core::kindCatalog();
    for (std::size_t k = 0; k < catalog.size(); ++k) {
        const core::Kind& kind = catalog[k];
        out += "  {\"id\": " + std::to_string(kind.id) + ", \"name\": " + jsonString(kind.name) +
               ", \"title\": " + jsonString(kind.title) + ", \"settings\": [";
        for (std::size_t i = 0; i < kind.settings.size(); ++i)
            out += (i ? ", " : "") + settingJson(kind.settings[i]);
        out += "]}";
        // Only the last kind goes without a comma, which keeps the array valid: with three kinds,
        // k = 0 and 1 end in ",\n" and k = 2 ends in "\n".
        out += k + 1 < catalog.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

// "  total-max  最大的数  2..20，默认 10" or "  form  题型  0 分 | 1 合 | 2 分与合，默认 2".
std::string settingLine(const core::KindSetting& setting) {
    std::string range;
    // Choice settings are shown as index and word pairs because the value to pass is the index;
    // the others are shown as the closed range lowest..highest.
    if (setting.type == core::KindSettingType::Choice) {
        for (std::size_t i = 0; i < setting.choices.size(); ++i)
            range += (i ? " | " : "") + std::to_string(i) + " " + setting.choices[i];
    } else {
        range = std::to_string(setting.lowest()) + ".." + std::to_string(setting.highest());
    }
    return "    " + setting.name + "  " + setting.title + "  " + range + "，默认 " +
           std::to_string(setting.defaultValue) + "\n";
}

std::string kindsText() {
    std::string out;
    for (const core::Kind& kind : core::kindCatalog()) {
        out += std::to_string(kind.id) + "  " + kind.name + "  " + kind.title + "\n";
        for (const core::KindSetting& setting : kind.settings)
            out += settingLine(setting);
    }
    return out;
}

int runKinds(const CliArgs& args) {
    CommandLine line("pellumo-cli kinds", "[--format text|json]",
                     "列出所有题型：位置、名称（generate --kind 用）、标题和设置。\n"
                     "新题型的设置用 generate --kind-settings 名称=数 给出；算式题型的设置即 generate 的\n"
                     "--steps、--operands 等选项。");
    line.addOption({"--format"}, "text|json", "输出格式（默认 text）");
    if (const auto status = line.parseOrExit(args))
        return *status;
    try {
        // The command takes no positional arguments; the first extra one is named in the usage
        // error.
        if (!line.positional().empty())
            throw UsageError{"多余的参数“" + line.positional().front() + "”"};
        const auto format = choiceValue(line, "--format", {"text", "json"});
        // choiceValue gives the position in {"text", "json"}, so 1 means JSON; an absent --format
        // (empty, read as 0) and "text" both give the text listing.
        std::cout << (format.value_or(0) == 1 ? kindsJson() : kindsText());
        return 0;
    } catch (const UsageError& e) {
        return line.usageError(e.message);
    }
}

// Pairs the command word "kinds" and its one-line help with runKinds.
const CliRegistration reg{"kinds", "列出所有题型（名称、标题、设置）", runKinds};

} // namespace

} // namespace pellumo::cli
