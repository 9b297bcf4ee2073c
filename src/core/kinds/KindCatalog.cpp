/*
 * Builds the list of every kind once and answers lookups and setting checks against it. The first
 * twelve entries are written out in place; the lower-grade list and then the upper-grade list are
 * appended after them, and each kind's id is set to its final position. kindById and kindByName
 * return pointers into that one static vector. completeValues and valueProblem both test a value
 * against the setting's lowest() and highest() range.
 */
#include "core/kinds/KindCatalog.h"

#include <algorithm>

#include "core/kinds/LowerGradeKinds.h"
#include "core/kinds/UpperGradeKinds.h"

namespace pellumo::core {

namespace {

// The settings of the formula kinds: the panel's own (steps, ranges, operations …), which
// pellumo-cli generate sets with its flags of the same names.
std::vector<KindSetting> formulaSettings() {
    // A fresh vector is returned on each call, so every formula kind holds its own copy of these
    // settings.
    return {
        numberSetting("steps", "步数", 1, 10, 1),
        numberSetting("operand-min", "运算数（起）", 0, 999999999, 0),
        numberSetting("operand-max", "运算数（止）", 0, 999999999, 10),
        numberSetting("result-min", "得数（起）", -100000000, 999999999, 0),
        numberSetting("result-max", "得数（止）", 0, 999999999, 0),
        choiceSetting("number-type", "数的类型", {"整数", "小数", "次方", "分数"}),
        flagSetting("addition", "加法", true),
        flagSetting("subtraction", "减法", false),
        flagSetting("multiplication", "乘法", false),
        flagSetting("division", "除法", false),
    };
}

// draw and judge stay nullptr, so drawKindItems returns an empty result for these kinds and
// judgeKindAnswer returns nothing for their items.
Kind formulaKind(std::string name, std::string title) {
    Kind kind;
    kind.name = std::move(name);
    kind.title = std::move(title);
    kind.settings = formulaSettings();
    return kind;
}

std::vector<Kind> buildCatalog() {
    std::vector<Kind> kinds{
        formulaKind("plain", "纯数"),
        formulaKind("equation", "方程"),
        // Position 2 was "字母", which made nothing: it is now 用字母表示数.
        lettersKind(),
        formulaKind("addition-laws", "加法交换、结合律"),
        formulaKind("multiplication-laws", "乘法交换、结合律"),
        formulaKind("distributive-law", "乘法分配律"),
        formulaKind("simplified-add-sub", "简便运算-加减"),
        formulaKind("simplified-four-ops", "简便运算-四则"),
        formulaKind("fill-in-blank", "算式填空"),
        formulaKind("comparison", "比大小"),
        formulaKind("vertical-form", "竖式"),
        // Position 11 was "分解与组成", which made nothing: it is now 数的分与合.
        numberSplitKind(),
    };
    // The lower-grade list is appended before the upper-grade one, so the order of these two lists
    // and of the entries inside them decides every id after the twelfth.
    for (auto&& list : {lowerGradeKinds(), upperGradeKinds()})
        kinds.insert(kinds.end(), list.begin(), list.end());
    // Ids are set only after everything has been appended, so each id equals its index, which is
    // what kindById relies on.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        kinds[i].id = static_cast<int>(i);
    return kinds;
}

// A linear search that returns the first setting with this name.
const KindSetting* settingNamed(const Kind& kind, std::string_view name) {
    for (const KindSetting& setting : kind.settings) {
        if (setting.name == name)
            return &setting;
    }
    return nullptr;
}

} // namespace

const std::vector<Kind>& kindCatalog() {
    // The function-local static is built on the first call and kept from then on, so pointers
    // handed out by the lookups below stay valid.
    static const std::vector<Kind> catalog = buildCatalog();
    return catalog;
}

const Kind* kindById(int id) {
    const auto& catalog = kindCatalog();
    // A negative id, such as KindRequest's default of -1, or an id past the end gives nullptr
    // instead of indexing out of range.
    if (id < 0 || id >= static_cast<int>(catalog.size()))
        return nullptr;
    return &catalog[static_cast<std::size_t>(id)];
}

const Kind* kindByName(std::string_view name) {
    // A linear search that returns the first kind with this name.
    for (const Kind& kind : kindCatalog()) {
        if (kind.name == name)
            return &kind;
    }
    return nullptr;
}

KindValues completeValues(const Kind& kind, const KindValues& given) {
    KindValues values;
    // Only the kind's own settings are walked, so each one gets a value and any extra names in
    // `given` are never copied over.
    for (const KindSetting& setting : kind.settings) {
        const auto found = given.find(setting.name);
        const bool usable =
            found != given.end() && found->second >= setting.lowest() && found->second <= setting.highest();
        values[setting.name] = usable ? found->second : setting.defaultValue;
    }
    return values;
}

// Three outcomes: a message for an unknown setting name, an empty string when the value is within
// the setting's range, or a message giving that range.
std::string valueProblem(const Kind& kind, std::string_view name, int value) {
    const KindSetting* setting = settingNamed(kind, name);
    if (!setting)
        return "“" + kind.title + "”没有叫“" + std::string(name) + "”的设置";
    if (value >= setting->lowest() && value <= setting->highest())
        return {};
    return "“" + setting->title + "”应为 " + std::to_string(setting->lowest()) + " 到 " +
           std::to_string(setting->highest());
}

} // namespace pellumo::core
