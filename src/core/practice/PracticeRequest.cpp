#include "core/practice/PracticeRequest.h"

#include "core/generation/ExpressionGenerator.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"

namespace pellumo::core {

namespace {

// The controls both generators read alike: one exercise of column width 1, the parentheses box
// taken even while disabled, and the bounds of a range that is unchecked read as 0.
void readSharedControls(CalculationRequest& request, const PanelModel& panel, int kind) {
    const bool operandRange = panel.isChecked(Control::OperandRangeCheck);
    const bool resultRange = panel.isChecked(Control::ResultRangeCheck);
    // Typed bounds count as typed; one that is no number counts as 0, as an empty list would.
    auto bound = [&](bool on, Control c) { return on ? panel.rangeValue(c).value_or(0) : 0; };
    request.formulaKind = kind; // "字母" goes on as it is; the generator treats it as "纯数"
    request.addition = panel.isChecked(Control::AdditionCheck);
    request.subtraction = panel.isChecked(Control::SubtractionCheck);
    request.multiplication = panel.isChecked(Control::MultiplicationCheck);
    request.division = panel.isChecked(Control::DivisionCheck);
    request.parentheses = panel.isChecked(Control::ParenthesesCheck);
    request.stepCount = stepCountValue(panel.currentIndex(Control::StepCount));
    request.operandMinimum = bound(operandRange, Control::OperandMinimum);
    request.operandMaximum = bound(operandRange, Control::OperandMaximum);
    request.resultMinimum = bound(resultRange, Control::ResultMinimum);
    request.resultMaximum = bound(resultRange, Control::ResultMaximum);
    request.exerciseCount = 1;
    request.exercisesPerRow = perRowValue(panel.currentIndex(Control::PerRow));
    request.columnWidth = 1;
    request.integerQuotient = panel.isChecked(Control::IntegerQuotientCheck);
}

} // namespace

PracticeRequest practiceRequestFromPanel(const PanelModel& panel) {
    const int kind = panel.currentIndex(Control::FormulaKind);
    PracticeRequest request;
    request.special = !isExpressionKind(kind);
    if (!request.special) {
        ExpressionRequest& e = request.expression;
        readSharedControls(e, panel, kind);
        e.parenthesesMode = panel.currentIndex(Control::ParenthesesMode);
        e.decimalPlaces = panel.currentIndex(Control::Precision) + 1; // 0 while the list is empty
        return request;
    }
    SpecialTypeRequest& s = request.specialKind;
    readSharedControls(s, panel, kind);
    s.brackets = panel.isChecked(Control::BracketsCheck);
    s.difficulty = panel.currentIndex(Control::Difficulty);
    s.decimalPlaces = 0;
    return request;
}

} // namespace pellumo::core
