#include "core/sheet/SheetPlanFile.h"

#include <algorithm>

#include "core/settings/SettingsJson.h"
#include "core/sheet/SheetCode.h"
#include "core/text/JsonValue.h"

namespace pellumo::core {

namespace {

constexpr const char* kFormat = "pellumo-sheet";
// A file that keeps its seed (固定题目) gives the exercises it gave when it was saved, so its
// version says how its sections draw:
// - version 1: the legacy draws;
// - version 2: the fair draws, with the law and simplified-calculation kinds drawing as they first
//   did (DrawRule::FairFirst);
// - version 3: the fair draws as they are now.
// A plan is written back with the version its draws need; a file without a seed, or one whose
// sections draw alike in versions 2 and 3, is written as version 2, which earlier programs read.
constexpr int kLegacyDrawsVersion = 1;
constexpr int kFirstFairDrawsVersion = 2;
constexpr int kVersion = 3;
// Seeds are whole numbers that a JSON number holds exactly.
constexpr double kLargestSeed = 9007199254740991.0; // 2^53 - 1
constexpr const char* kCountKey = "count";

// How a section of a file of `version` that keeps its seed draws.
DrawRule drawRuleOfFile(int version, const GenerationSettings& settings) {
    if (version == kLegacyDrawsVersion)
        return DrawRule::Legacy;
    if (version == kFirstFairDrawsVersion && drawRevisionOf(settings) > 0)
        return DrawRule::FairFirst;
    return DrawRule::Fair;
}

// The version a plan is written with (see kVersion).
int fileVersionOf(const SheetPlan& plan) {
    const auto anySection = [&plan](auto&& holds) {
        return std::any_of(plan.sections.begin(), plan.sections.end(),
                           [&holds](const SheetSection& section) { return holds(section.settings); });
    };
    if (!plan.seed)
        return kFirstFairDrawsVersion;
    if (anySection([](const GenerationSettings& s) { return s.drawRule == DrawRule::Legacy; }))
        return kLegacyDrawsVersion;
    if (anySection([](const GenerationSettings& s) { return s.drawRule == DrawRule::FairFirst; }))
        return kFirstFairDrawsVersion;
    if (anySection([](const GenerationSettings& s) { return drawRevisionOf(s) > 0; }))
        return kVersion;
    return kFirstFairDrawsVersion;
}

// Where in the file a problem is: "第2部分的“count”", or "“title”" outside the sections.
std::string at(int section, const std::string& key) {
    return section > 0 ? "第" + std::to_string(section) + "部分的“" + key + "”" : "“" + key + "”";
}

// Every key of the object among `known`, and every one of `required` there.
std::optional<std::string> checkKeys(const JsonValue& object, const std::vector<std::string>& known,
                                     const std::vector<std::string>& required, const std::string& where) {
    for (const auto& [key, value] : object.members()) {
        if (std::find(known.begin(), known.end(), key) == known.end())
            return where + "有不认识的项“" + key + "”";
    }
    for (const std::string& key : required) {
        if (!object.find(key))
            return where + "缺少" + at(0, key);
    }
    return std::nullopt;
}

struct Reader {
    std::string error;

    bool fail(std::string message) {
        if (error.empty())
            error = std::move(message);
        return false;
    }
    // True when there is no problem; otherwise the problem is kept.
    bool passes(const std::optional<std::string>& problem) { return problem ? fail(*problem) : true; }

    bool readSection(const JsonValue& value, int number, SheetSection& section) {
        if (!value.isObject())
            return fail("第" + std::to_string(number) + "部分应是一个对象");
        const std::vector<std::string> keys{"heading", kCountKey, "settings"};
        if (!passes(checkKeys(value, keys, keys, "第" + std::to_string(number) + "部分")))
            return false;
        const JsonValue& heading = *value.find("heading");
        std::string name = heading.isString() ? heading.toString() : std::string();
        const auto first = name.find_first_not_of(" \t\r\n");
        name = first == std::string::npos ? std::string()
                                          : name.substr(first, name.find_last_not_of(" \t\r\n") + 1 - first);
        if (name.empty())
            return fail(at(number, "heading") + "应是不空的文字");
        section.name = name;
        const JsonValue& settings = *value.find("settings");
        if (!settings.isObject())
            return fail(at(number, "settings") + "应是一个对象");
        int count = 0;
        if (!passes(readWholeNumber(*value.find(kCountKey), at(number, kCountKey), kSmallestSectionCount,
                                    kLargestSectionCount, count)))
            return false;
        // The count stands beside the settings in the file; the settings object holds it.
        if (settings.find(kCountKey))
            return fail("第" + std::to_string(number) + "部分的设置有不认识的项“" + kCountKey + "”");
        JsonValue complete = settings;
        complete.insert(kCountKey, JsonValue::number(count));
        const SettingsPlaces places{[number](const std::string& key) { return at(number, key); },
                                    "第" + std::to_string(number) + "部分的设置"};
        return passes(readSettingsObject(complete, places, section.settings));
    }

    std::optional<SheetPlan> read(std::string_view text) {
        const JsonRead json = readJson(text);
        if (!json.value) {
            fail("文件不是完整的JSON（" + json.error + "）");
            return std::nullopt;
        }
        const JsonValue& root = *json.value;
        if (!root.isObject()) {
            fail("文件不是试卷文件");
            return std::nullopt;
        }
        const JsonValue* format = root.find("format");
        if (!format || !format->isString() || format->toString() != kFormat) {
            fail(std::string("文件不是试卷文件（缺少“format”: \"") + kFormat + "\"）");
            return std::nullopt;
        }
        if (!passes(checkKeys(root, {"format", "version", "title", "seed", "sections"},
                              {"format", "version", "sections"}, "文件")))
            return std::nullopt;
        int version = 0;
        if (!passes(readWholeNumber(*root.find("version"), at(0, "version"), 1, 1000, version)))
            return std::nullopt;
        if (version > kVersion) {
            fail("试卷文件来自更新的版本（" + std::to_string(version) + "），请升级本程序");
            return std::nullopt;
        }
        SheetPlan plan;
        if (const JsonValue* title = root.find("title")) {
            if (!title->isString()) {
                fail("“title”应是文字");
                return std::nullopt;
            }
            plan.title = title->toString();
        }
        if (const JsonValue* seed = root.find("seed")) {
            const auto number = wholeNumber(*seed);
            if (!number || *number < 0 || *number > kLargestSeed) {
                fail("“seed”应是0到9007199254740991之间的整数");
                return std::nullopt;
            }
            plan.seed = static_cast<std::uint64_t>(*number);
        }
        const JsonValue& sections = *root.find("sections");
        if (!sections.isArray()) {
            fail("“sections”应是各部分的列表");
            return std::nullopt;
        }
        const auto count = static_cast<int>(sections.items().size());
        if (count == 0 || count > kMostSections) {
            fail("试卷应有1到" + std::to_string(kMostSections) + "个部分（现在是" + std::to_string(count) +
                 "个）");
            return std::nullopt;
        }
        for (int i = 0; i < count; ++i) {
            SheetSection section;
            if (!readSection(sections.items()[static_cast<std::size_t>(i)], i + 1, section))
                return std::nullopt;
            if (plan.seed)
                section.settings.drawRule = drawRuleOfFile(version, section.settings);
            plan.sections.push_back(std::move(section));
        }
        return plan;
    }
};

} // namespace

std::string sheetPlanText(const SheetPlan& plan) {
    JsonValue root = JsonValue::object();
    root.insert("format", JsonValue::string(kFormat));
    root.insert("version", JsonValue::number(fileVersionOf(plan)));
    if (!plan.title.empty())
        root.insert("title", JsonValue::string(plan.title));
    if (plan.seed)
        root.insert("seed", JsonValue::number(static_cast<double>(*plan.seed)));
    JsonValue sections = JsonValue::array();
    for (const SheetSection& section : plan.sections) {
        JsonValue object = JsonValue::object();
        object.insert("heading", JsonValue::string(section.name));
        object.insert(kCountKey, JsonValue::number(section.count()));
        JsonValue settings = settingsObject(section.settings);
        settings = [&] {
            // The count is written beside the settings, where a teacher edits it.
            JsonValue without = JsonValue::object();
            for (const auto& [key, value] : settings.members()) {
                if (key != kCountKey)
                    without.insert(key, value);
            }
            return without;
        }();
        object.insert("settings", std::move(settings));
        sections.append(std::move(object));
    }
    root.insert("sections", std::move(sections));
    return root.text();
}

SheetPlanRead readSheetPlanText(std::string_view text) {
    Reader reader;
    SheetPlanRead result;
    result.plan = reader.read(text);
    if (!result.plan)
        result.error = reader.error;
    return result;
}

} // namespace pellumo::core
