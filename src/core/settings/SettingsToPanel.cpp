#include "core/settings/SettingsToPanel.h"

#include <optional>
#include <string>

#include "core/settings/SettingsTables.h"

namespace pellumo::core {

namespace {

using C = Control;

// The position of a range list whose table value is `value`, or nothing.
std::optional<int> tablePosition(int (*valueAt)(int), std::size_t entries, int value) {
    for (std::size_t i = 0; i < entries; ++i) {
        if (valueAt(static_cast<int>(i)) == value)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

bool operandRangeChecked(const GenerationSettings& s) {
    return !(s.operandMinimum == kUncheckedOperandMinimum && s.operandMaximum == kUncheckedOperandMaximum);
}

bool resultRangeChecked(const GenerationSettings& s) {
    return s.resultMinimum != 0 || s.resultMaximum != 0;
}

struct RangeBound {
    Control list;
    int (*valueAt)(int);
    std::size_t entries;
    int value;
};

std::vector<RangeBound> rangeBounds(const GenerationSettings& s) {
    std::vector<RangeBound> bounds;
    if (operandRangeChecked(s)) {
        bounds.push_back(
            {C::OperandMinimum, operandMinimumValue, operandMinimumEntries().size(), s.operandMinimum});
        bounds.push_back({C::OperandMaximum, maximumValue, maximumEntries().size(), s.operandMaximum});
    }
    if (resultRangeChecked(s)) {
        bounds.push_back(
            {C::ResultMinimum, resultMinimumValue, resultMinimumEntries().size(), s.resultMinimum});
        bounds.push_back({C::ResultMaximum, maximumValue, maximumEntries().size(), s.resultMaximum});
    }
    return bounds;
}

} // namespace

PanelValues panelValuesFor(const GenerationSettings& s) {
    PanelValues values;
    auto put = [&values](Control c, int value) { values[std::string(controlName(c))] = value; };
    const bool words = s.problemClass == ProblemClass::WordProblems;
    put(C::ComputationRadio, words ? 0 : 1);
    put(C::WordProblemsRadio, words ? 1 : 0);
    put(C::FormulaKind, s.formulaKind);
    for (const auto& [name, value] : s.kindValues)
        values[std::string(kKindValuePrefix) + name] = value;
    put(C::NumberType, s.numberType);
    put(C::Precision, s.precisionIndex);
    put(C::StepCount, s.stepCount - 1);
    put(C::OperandRangeCheck, operandRangeChecked(s) ? 1 : 0);
    put(C::ResultRangeCheck, resultRangeChecked(s) ? 1 : 0);
    for (const RangeBound& bound : rangeBounds(s)) {
        if (const auto position = tablePosition(bound.valueAt, bound.entries, bound.value))
            put(bound.list, *position);
    }
    put(C::ParenthesesCheck, s.parentheses ? 1 : 0);
    put(C::ParenthesesMode, s.parenthesesMode);
    put(C::BracketsCheck, s.brackets ? 1 : 0);
    if (s.difficulty >= 0)
        put(C::Difficulty, s.difficulty);
    // The panel's count list holds tens; another count stays with the section that asks for it.
    if (s.exerciseCount % 10 == 0 && s.exerciseCount >= 10)
        put(C::ExerciseCount, s.exerciseCount / 10 - 1);
    put(C::PerRow, s.exercisesPerRow - 1);
    if (s.spacing > 0)
        put(C::Spacing, spacingIndex(s.spacing));
    put(C::AdditionCheck, s.addition ? 1 : 0);
    put(C::SubtractionCheck, s.subtraction ? 1 : 0);
    put(C::MultiplicationCheck, s.multiplication ? 1 : 0);
    put(C::DivisionCheck, s.division ? 1 : 0);
    const auto kinds = operandKindControls();
    for (std::size_t slot = 0; slot < kinds.size(); ++slot)
        put(kinds[slot], s.operandKinds[slot]);
    put(C::IntegerQuotientCheck, s.integerQuotient ? 1 : 0);
    put(C::DivisionMode, s.divisionMode);
    put(C::CarryRule, s.carryRule);
    put(C::BorrowRule, s.borrowRule);
    put(C::ExcludeEasyCheck, s.excludeEasy ? 1 : 0);
    put(C::BlankLines, s.blankLineMode);
    put(C::Grade, s.gradeIndex);
    put(C::Semester, s.semesterIndex);
    put(C::Method, s.methodIndex);
    put(C::ProblemType, s.problemTypeIndex);
    return values;
}

void applySettingsToPanel(PanelModel& model, const GenerationSettings& s,
                          const std::function<void(Control)>& afterUserEvent) {
    PanelValues values = panelValuesFor(s);
    // "自动复制" is the teacher's own choice, not part of a sheet.
    values.erase(std::string(controlName(C::AutoCopyCheck)));
    // Word problems are chosen last, after the computation controls they disable; switching back
    // to calculations first lets those controls take their values.
    if (s.problemClass == ProblemClass::Computation && model.isChecked(C::WordProblemsRadio)) {
        model.click(C::ComputationRadio);
        if (afterUserEvent)
            afterUserEvent(C::ComputationRadio);
    }
    restorePanel(model, values, afterUserEvent);
    // Bounds between the list entries are typed, as a teacher types them.
    for (const RangeBound& bound : rangeBounds(s)) {
        if (!tablePosition(bound.valueAt, bound.entries, bound.value))
            model.typeText(bound.list, std::to_string(bound.value));
    }
}

} // namespace pellumo::core
