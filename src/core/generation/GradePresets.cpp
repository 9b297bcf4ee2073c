/*
 * Holds the grade presets as text lines, parses them once into GradePreset values and finds one by
 * name. readPresetValues parses each line, and a bad line throws std::invalid_argument at the
 * first call of gradePresets. findGradePreset accepts "semester/name" or a bare name that is
 * unique. runGradePreset turns a preset into an ExpressionRequest and runs it through a
 * GenerationRun, appending to the host's sheet.
 */
#include "core/generation/GradePresets.h"

#include "core/generation/HeadlessHost.h"

namespace pellumo::core {

namespace {

// Each line names its number type: a preset by grade draws its own number form, not the panel's.
// carry and borrow: 1 进位/退位 required, 2 不进位/不退位; divisionMode: 1 整除, 2 有余数.
// Fractions: precision 0 同分母, 1 异分母; powers: precision 0 平方, 1 立方, 4 10的n次方.
struct Line {
    // Must match a semester string of gradeSemesters for the preset to sit in that group.
    std::string_view semester;
    // Shared by some presets of different semesters is allowed; findGradePreset then needs the
    // semester.
    std::string_view name;
    // Space-separated key or key=value words, read by readPresetValues against the settings
    // schema.
    std::string_view values;
};

// clang-format off
constexpr Line kLines[] = {
    {"一年级上册", "10以内加减法", "numberType=整数 addition subtraction operandMaximum=10 resultMaximum=10"},
    {"一年级上册", "10以内连加连减", "numberType=整数 addition subtraction steps=2 operandMaximum=10 resultMaximum=10 checkWorkingSteps"},
    {"一年级上册", "十几加几（不进位）", "numberType=整数 addition operandMaximum=20 first=10:19 second=1:9 resultMaximum=20 carry=2"},
    {"一年级上册", "20以内进位加法", "numberType=整数 addition operandMinimum=2 operandMaximum=9 resultMaximum=20 carry=1"},
    {"一年级下册", "十几减九", "numberType=整数 subtraction operandMaximum=20 first=11:18 second=9:9 borrow=1"},
    {"一年级下册", "20以内退位减法", "numberType=整数 subtraction operandMaximum=20 first=11:18 second=2:9 borrow=1"},
    {"一年级下册", "两位数加减一位数（不进位、不退位）", "numberType=整数 addition subtraction operandMaximum=100 first=10:99 second=1:9 resultMaximum=100 carry=2 borrow=2"},
    {"一年级下册", "两位数加减一位数（进位、退位）", "numberType=整数 addition subtraction operandMaximum=100 first=10:99 second=1:9 resultMaximum=100 carry=1 borrow=1"},
    {"二年级上册", "100以内两位数加减（不进位、不退位）", "numberType=整数 addition subtraction operandMinimum=10 operandMaximum=99 resultMaximum=100 carry=2 borrow=2"},
    {"二年级上册", "100以内两位数加减（进位、退位）", "numberType=整数 addition subtraction operandMinimum=10 operandMaximum=99 resultMaximum=100 carry=1 borrow=1"},
    {"二年级上册", "100以内连加连减", "numberType=整数 addition subtraction steps=2 operandMaximum=100 resultMaximum=100 checkWorkingSteps"},
    {"二年级上册", "表内乘法", "numberType=整数 multiplication operandMinimum=1 operandMaximum=9"},
    {"二年级下册", "表内除法", "numberType=整数 division operandMinimum=1 operandMaximum=9 divisionsFromQuotient"},
    // The result range bounds the quotient, as in the multiplication table.
    {"二年级下册", "有余数除法", "numberType=整数 division operandMaximum=89 first=3:89 second=2:9 divisionMode=2 resultMinimum=1 resultMaximum=9"},
    {"二年级下册", "100以内混合运算", "numberType=整数 addition subtraction multiplication division steps=2 operandMaximum=100 resultMaximum=100 divisionsFromQuotient checkWorkingSteps"},
    {"三年级上册", "万以内加减法（三位数）", "numberType=整数 addition subtraction operandMinimum=100 operandMaximum=999 resultMaximum=2000"},
    {"三年级上册", "多位数乘一位数", "numberType=整数 multiplication operandMaximum=999 first=10:999 second=2:9"},
    {"三年级上册", "同分母分数加减法", "numberType=分数 precision=0 addition subtraction operandMaximum=10 resultMaximum=1"},
    {"三年级下册", "除数是一位数的除法", "numberType=整数 division operandMaximum=999 first=10:999 second=2:9 divisionMode=1"},
    {"三年级下册", "两位数乘两位数", "numberType=整数 multiplication operandMinimum=10 operandMaximum=99"},
    {"三年级下册", "一位小数加减法", "numberType=整数 decimalPlaces=1 addition subtraction operandMaximum=20 resultMaximum=100"},
    {"四年级上册", "三位数乘两位数", "numberType=整数 multiplication operandMinimum=10 operandMaximum=999 first=100:999 second=10:99"},
    {"四年级上册", "除数是两位数的除法", "numberType=整数 division operandMinimum=10 operandMaximum=999 first=100:999 second=10:99 divisionMode=1"},
    {"四年级上册", "除数是两位数的有余数除法", "numberType=整数 division operandMinimum=10 operandMaximum=999 first=100:999 second=10:99 divisionMode=2"},
    {"四年级下册", "小数加减法", "numberType=整数 decimalPlaces=2 addition subtraction operandMaximum=100 resultMaximum=1000"},
    {"四年级下册", "四则混合运算", "numberType=整数 addition subtraction multiplication division steps=2 operandMaximum=100 resultMaximum=1000 divisionsFromQuotient checkWorkingSteps"},
    {"五年级上册", "小数乘法", "numberType=整数 decimalPlaces=1 multiplication operandMaximum=20"},
    {"五年级上册", "小数除法", "numberType=整数 decimalPlaces=1 division operandMaximum=20 divisionsFromQuotient"},
    {"五年级上册", "数的平方", "numberType=次方 precision=0 addition operandMaximum=20"},
    {"五年级下册", "异分母分数加减法", "numberType=分数 precision=1 addition subtraction operandMaximum=12"},
    {"五年级下册", "分数加减混合运算", "numberType=分数 precision=1 addition subtraction steps=2 operandMaximum=10"},
    {"六年级上册", "分数乘法", "numberType=分数 precision=1 multiplication operandMaximum=10"},
    {"六年级上册", "分数除法", "numberType=分数 precision=1 division operandMaximum=10"},
    {"六年级下册", "分数四则混合运算", "numberType=分数 precision=1 addition subtraction multiplication division steps=2 operandMaximum=10"},
    {"六年级下册", "数的立方", "numberType=次方 precision=1 addition operandMaximum=10"},
    {"六年级下册", "10的n次方", "numberType=次方 precision=4 addition operandMaximum=10"},
};
// clang-format on

} // namespace

// Written out apart from kLines and not derived from the lines; a new semester is added in both
// places.
const std::vector<std::string_view>& gradeSemesters() {
    static const std::vector<std::string_view> semesters{
        "一年级上册", "一年级下册", "二年级上册", "二年级下册", "三年级上册", "三年级下册",
        "四年级上册", "四年级下册", "五年级上册", "五年级下册", "六年级上册", "六年级下册"};
    return semesters;
}

const std::vector<GradePreset>& gradePresets() {
    // Built on the first call. If a line throws, the static is not initialised, and the next call
    // parses again and throws again.
    static const std::vector<GradePreset> presets = [] {
        std::vector<GradePreset> all;
        for (const Line& line : kLines)
            all.push_back({line.semester, line.name, readPresetValues(line.values)});
        return all;
    }();
    return presets;
}

// A full "semester/name" match returns at once. A bare name is remembered, and a second bare match
// gives nullptr. For example, "表内乘法" occurs once and is found by itself.
const GradePreset* findGradePreset(std::string_view name) {
    const GradePreset* found = nullptr;
    for (const GradePreset& p : gradePresets()) {
        // The full name is built fresh for each preset compared.
        const std::string full = std::string(p.semester) + "/" + std::string(p.name);
        if (full == name)
            return &p;
        if (p.name == name) {
            // Returns at the second match, without looking at later presets for a full-name match.
            if (found)
                return nullptr; // the name alone is not enough
            found = &p;
        }
    }
    return found;
}

// Count, per-row value and choices come from the caller; the rest, number form included, comes
// from the preset.
ExpressionRequest gradePresetRequest(const GradePreset& preset, int exerciseCount, int exercisesPerRow,
                                     const RunChoices& choices) {
    return presetValuesRequest(preset.values, exerciseCount, exercisesPerRow, choices);
}

// Uses the default stall advice and no word-problem source, which a calculation request does not
// need.
RunSummary runGradePreset(HeadlessHost& host, RandomSource& rng, const GradePreset& preset, int exerciseCount,
                          int exercisesPerRow, std::int64_t stallLimit, const RunChoices& choices) {
    GenerationRun run(host, rng);
    run.setStallLimit(stallLimit);
    return run.run(gradePresetRequest(preset, exerciseCount, exercisesPerRow, choices));
}

} // namespace pellumo::core
