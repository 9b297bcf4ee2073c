#include "core/generation/GradePresets.h"

#include <algorithm>
#include <functional>

#include "core/engine/ColumnArithmetic.h"
#include "core/generation/FractionExercise.h"
#include "core/generation/PowerExercise.h"
#include "core/settings/CurriculumChoices.h"
#include "core/settings/SettingsTables.h"

namespace pellumo::core {

namespace {

GradePreset preset(std::string_view semester, std::string_view name, std::string_view operators, int minimum,
                   int maximum, const std::function<void(GradePreset&)>& more = {}) {
    GradePreset p;
    p.semester = semester;
    p.name = name;
    p.operators = operators;
    p.operandMinimum = minimum;
    p.operandMaximum = maximum;
    if (more)
        more(p);
    return p;
}

void firstAndSecond(GradePreset& p, int firstMinimum, int firstMaximum, int secondMinimum,
                    int secondMaximum) {
    p.firstMinimum = firstMinimum;
    p.firstMaximum = firstMaximum;
    p.secondMinimum = secondMinimum;
    p.secondMaximum = secondMaximum;
}

std::vector<GradePreset> buildPresets() {
    using G = GradePreset;
    return {
        preset("一年级上册", "10以内加减法", "+-", 0, 10, [](G& p) { p.resultMaximum = 10; }),
        preset("一年级上册", "10以内连加连减", "+-", 0, 10,
               [](G& p) {
                   p.stepCount = 2;
                   p.resultMaximum = 10;
                   p.checkWorkingSteps = true;
               }),
        preset("一年级上册", "十几加几（不进位）", "+", 0, 20,
               [](G& p) {
                   firstAndSecond(p, 10, 19, 1, 9);
                   p.resultMaximum = 20;
                   p.carryRule = ColumnRule::Excluded;
               }),
        preset("一年级上册", "20以内进位加法", "+", 2, 9,
               [](G& p) {
                   p.resultMaximum = 20;
                   p.carryRule = ColumnRule::Required;
               }),
        preset("一年级下册", "十几减九", "-", 0, 20,
               [](G& p) {
                   firstAndSecond(p, 11, 18, 9, 9);
                   p.borrowRule = ColumnRule::Required;
               }),
        preset("一年级下册", "20以内退位减法", "-", 0, 20,
               [](G& p) {
                   firstAndSecond(p, 11, 18, 2, 9);
                   p.borrowRule = ColumnRule::Required;
               }),
        preset("一年级下册", "两位数加减一位数（不进位、不退位）", "+-", 0, 100,
               [](G& p) {
                   firstAndSecond(p, 10, 99, 1, 9);
                   p.resultMaximum = 100;
                   p.carryRule = ColumnRule::Excluded;
                   p.borrowRule = ColumnRule::Excluded;
               }),
        preset("一年级下册", "两位数加减一位数（进位、退位）", "+-", 0, 100,
               [](G& p) {
                   firstAndSecond(p, 10, 99, 1, 9);
                   p.resultMaximum = 100;
                   p.carryRule = ColumnRule::Required;
                   p.borrowRule = ColumnRule::Required;
               }),
        preset("二年级上册", "100以内两位数加减（不进位、不退位）", "+-", 10, 99,
               [](G& p) {
                   p.resultMaximum = 100;
                   p.carryRule = ColumnRule::Excluded;
                   p.borrowRule = ColumnRule::Excluded;
               }),
        preset("二年级上册", "100以内两位数加减（进位、退位）", "+-", 10, 99,
               [](G& p) {
                   p.resultMaximum = 100;
                   p.carryRule = ColumnRule::Required;
                   p.borrowRule = ColumnRule::Required;
               }),
        preset("二年级上册", "100以内连加连减", "+-", 0, 100,
               [](G& p) {
                   p.stepCount = 2;
                   p.resultMaximum = 100;
                   p.checkWorkingSteps = true;
               }),
        preset("二年级上册", "表内乘法", "*", 1, 9),
        preset("二年级下册", "表内除法", "/", 1, 9, [](G& p) { p.divisionsFromQuotient = true; }),
        preset("二年级下册", "有余数除法", "/", 0, 89,
               [](G& p) {
                   firstAndSecond(p, 3, 89, 2, 9);
                   p.divisionMode = DivisionMode::Remainder;
                   p.resultMinimum = 1;
                   p.resultMaximum = 9; // the quotient, as in the multiplication table
               }),
        preset("二年级下册", "100以内混合运算", "+-*/", 0, 100,
               [](G& p) {
                   p.stepCount = 2;
                   p.resultMaximum = 100;
                   p.divisionsFromQuotient = true;
                   p.checkWorkingSteps = true;
               }),
        preset("三年级上册", "万以内加减法（三位数）", "+-", 100, 999, [](G& p) { p.resultMaximum = 2000; }),
        preset("三年级上册", "多位数乘一位数", "*", 0, 999, [](G& p) { firstAndSecond(p, 10, 999, 2, 9); }),
        preset("三年级上册", "同分母分数加减法", "+-", 0, 10,
               [](G& p) {
                   p.numberType = NumberType::Fraction;
                   p.precision = FractionDenominators::Same;
                   p.resultMaximum = 1;
               }),
        preset("三年级下册", "除数是一位数的除法", "/", 0, 999,
               [](G& p) {
                   firstAndSecond(p, 10, 999, 2, 9);
                   p.divisionMode = DivisionMode::Exact;
               }),
        preset("三年级下册", "两位数乘两位数", "*", 10, 99),
        preset("三年级下册", "一位小数加减法", "+-", 0, 20,
               [](G& p) {
                   p.decimalPlaces = 1;
                   p.resultMaximum = 100;
               }),
        preset("四年级上册", "三位数乘两位数", "*", 10, 999,
               [](G& p) { firstAndSecond(p, 100, 999, 10, 99); }),
        preset("四年级上册", "除数是两位数的除法", "/", 10, 999,
               [](G& p) {
                   firstAndSecond(p, 100, 999, 10, 99);
                   p.divisionMode = DivisionMode::Exact;
               }),
        preset("四年级上册", "除数是两位数的有余数除法", "/", 10, 999,
               [](G& p) {
                   firstAndSecond(p, 100, 999, 10, 99);
                   p.divisionMode = DivisionMode::Remainder;
               }),
        preset("四年级下册", "小数加减法", "+-", 0, 100,
               [](G& p) {
                   p.decimalPlaces = 2;
                   p.resultMaximum = 1000;
               }),
        preset("四年级下册", "四则混合运算", "+-*/", 0, 100,
               [](G& p) {
                   p.stepCount = 2;
                   p.resultMaximum = 1000;
                   p.divisionsFromQuotient = true;
                   p.checkWorkingSteps = true;
               }),
        preset("五年级上册", "小数乘法", "*", 0, 20, [](G& p) { p.decimalPlaces = 1; }),
        preset("五年级上册", "小数除法", "/", 0, 20,
               [](G& p) {
                   p.decimalPlaces = 1;
                   p.divisionsFromQuotient = true;
               }),
        preset("五年级上册", "数的平方", "+", 0, 20,
               [](G& p) {
                   p.numberType = NumberType::Power;
                   p.precision = 0;
               }),
        preset("五年级下册", "异分母分数加减法", "+-", 0, 12,
               [](G& p) {
                   p.numberType = NumberType::Fraction;
                   p.precision = FractionDenominators::Different;
               }),
        preset("五年级下册", "分数加减混合运算", "+-", 0, 10,
               [](G& p) {
                   p.numberType = NumberType::Fraction;
                   p.precision = FractionDenominators::Different;
                   p.stepCount = 2;
               }),
        preset("六年级上册", "分数乘法", "*", 0, 10,
               [](G& p) {
                   p.numberType = NumberType::Fraction;
                   p.precision = FractionDenominators::Different;
               }),
        preset("六年级上册", "分数除法", "/", 0, 10,
               [](G& p) {
                   p.numberType = NumberType::Fraction;
                   p.precision = FractionDenominators::Different;
               }),
        preset("六年级下册", "分数四则混合运算", "+-*/", 0, 10,
               [](G& p) {
                   p.numberType = NumberType::Fraction;
                   p.precision = FractionDenominators::Different;
                   p.stepCount = 2;
               }),
        preset("六年级下册", "数的立方", "+", 0, 10,
               [](G& p) {
                   p.numberType = NumberType::Power;
                   p.precision = 1;
               }),
        preset("六年级下册", "10的n次方", "+", 0, 10,
               [](G& p) {
                   p.numberType = NumberType::Power;
                   p.precision = kPowersOfTenPrecision;
               }),
    };
}

} // namespace

const std::vector<std::string_view>& gradeSemesters() {
    static const std::vector<std::string_view> semesters{
        "一年级上册", "一年级下册", "二年级上册", "二年级下册", "三年级上册", "三年级下册",
        "四年级上册", "四年级下册", "五年级上册", "五年级下册", "六年级上册", "六年级下册"};
    return semesters;
}

const std::vector<GradePreset>& gradePresets() {
    static const std::vector<GradePreset> presets = buildPresets();
    return presets;
}

const GradePreset* findGradePreset(std::string_view name) {
    const GradePreset* found = nullptr;
    for (const GradePreset& p : gradePresets()) {
        const std::string full = std::string(p.semester) + "/" + std::string(p.name);
        if (full == name)
            return &p;
        if (p.name == name) {
            if (found)
                return nullptr; // the name alone is not enough
            found = &p;
        }
    }
    return found;
}

ExpressionRequest gradePresetRequest(const GradePreset& preset, int exerciseCount, int exercisesPerRow,
                                     const RunChoices& choices) {
    ExpressionRequest request;
    request.allowOperators(preset.operators);
    request.stepCount = preset.stepCount;
    request.operandMinimum = preset.operandMinimum;
    request.operandMaximum = preset.operandMaximum;
    request.resultMinimum = preset.resultMinimum;
    request.resultMaximum = preset.resultMaximum;
    request.exerciseCount = exerciseCount;
    request.exercisesPerRow = exercisesPerRow;
    request.decimalPlaces = preset.decimalPlaces;
    request.divisionsFromQuotient = preset.divisionsFromQuotient;
    request.checkWorkingSteps = preset.checkWorkingSteps;
    request.carryRule = preset.carryRule;
    request.borrowRule = preset.borrowRule;
    request.divisionMode = preset.divisionMode;
    request.integerQuotient = preset.divisionMode == DivisionMode::Exact;
    // The preset's number form replaces the panel's; the other choices stay the panel's.
    request.choices = choices;
    request.choices.numberType = preset.numberType;
    if (preset.precision >= 0)
        request.choices.precisionIndex = preset.precision;
    request.firstMinimum = preset.firstMinimum;
    request.firstMaximum = preset.firstMaximum;
    request.secondMinimum = preset.secondMinimum;
    request.secondMaximum = preset.secondMaximum;
    // Wide enough for the longest numbers of the preset, with four spaces between exercises.
    const int largest = std::max({preset.operandMaximum, preset.firstMaximum, preset.secondMaximum});
    const int width = columnWidth(largest, preset.decimalPlaces, preset.stepCount, 4);
    request.columnWidth = std::max(preset.numberType == NumberType::Fraction ? 13 : 12, width);
    return request;
}

RunSummary runGradePreset(GenerationHost& host, RandomSource& rng, const GradePreset& preset,
                          int exerciseCount, int exercisesPerRow, std::int64_t stallLimit,
                          const RunChoices& choices) {
    GenerationRun run(host, rng);
    run.setStallLimit(stallLimit);
    return run.run(gradePresetRequest(preset, exerciseCount, exercisesPerRow, choices));
}

} // namespace pellumo::core
