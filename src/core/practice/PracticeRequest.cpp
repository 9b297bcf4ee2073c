#include "core/practice/PracticeRequest.h"

#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"

namespace pellumo::core {

namespace {

bool runsOnExpressionGenerator(int kind) {
    return kind == FormulaKind::Plain || kind == FormulaKind::Equation || kind == FormulaKind::Letters ||
           kind == FormulaKind::FillInBlank;
}

} // namespace

PracticeRequest practiceRequestFromPanel(const PanelModel& panel) {
    const int kind = panel.currentIndex(Control::FormulaKind);
    const bool operandRange = panel.isChecked(Control::OperandRangeCheck);
    const bool resultRange = panel.isChecked(Control::ResultRangeCheck);
    // Typed bounds count as typed; one that is no number counts as 0, as an empty list would.
    auto bound = [&](bool on, Control c) { return on ? panel.rangeValue(c).value_or(0) : 0; };
    const int operandMinimum = bound(operandRange, Control::OperandMinimum);
    const int operandMaximum = bound(operandRange, Control::OperandMaximum);
    const int resultMinimum = bound(resultRange, Control::ResultMinimum);
    const int resultMaximum = bound(resultRange, Control::ResultMaximum);
    const int steps = stepCountValue(panel.currentIndex(Control::StepCount));
    const int perRow = perRowValue(panel.currentIndex(Control::PerRow));

    PracticeRequest request;
    request.special = !runsOnExpressionGenerator(kind);
    if (!request.special) {
        ExpressionRequest& e = request.expression;
        e.formulaKind = kind; // "字母" goes on as it is; the generator treats it as "纯数"
        e.addition = panel.isChecked(Control::AdditionCheck);
        e.subtraction = panel.isChecked(Control::SubtractionCheck);
        e.multiplication = panel.isChecked(Control::MultiplicationCheck);
        e.division = panel.isChecked(Control::DivisionCheck);
        e.parentheses = panel.isChecked(Control::ParenthesesCheck);
        e.parenthesesMode = panel.currentIndex(Control::ParenthesesMode);
        e.stepCount = steps;
        e.operandMinimum = operandMinimum;
        e.operandMaximum = operandMaximum;
        e.resultMinimum = resultMinimum;
        e.resultMaximum = resultMaximum;
        e.exerciseCount = 1;
        e.exercisesPerRow = perRow;
        e.columnWidth = 1;
        e.decimalPlaces = panel.currentIndex(Control::Precision) + 1; // 0 while the list is empty
        e.integerQuotient = panel.isChecked(Control::IntegerQuotientCheck);
        return request;
    }
    SpecialTypeRequest& s = request.specialKind;
    s.formulaKind = kind;
    s.parentheses = panel.isChecked(Control::ParenthesesCheck);
    s.brackets = panel.isChecked(Control::BracketsCheck);
    s.stepCount = steps;
    s.operandMinimum = operandMinimum;
    s.operandMaximum = operandMaximum;
    s.resultMinimum = resultMinimum;
    s.resultMaximum = resultMaximum;
    s.exerciseCount = 1;
    s.exercisesPerRow = perRow;
    s.decimalPlaces = 0;
    s.integerQuotient = panel.isChecked(Control::IntegerQuotientCheck);
    s.columnWidth = 1;
    s.difficulty = panel.currentIndex(Control::Difficulty);
    s.addition = panel.isChecked(Control::AdditionCheck);
    s.subtraction = panel.isChecked(Control::SubtractionCheck);
    s.multiplication = panel.isChecked(Control::MultiplicationCheck);
    s.division = panel.isChecked(Control::DivisionCheck);
    return request;
}

} // namespace pellumo::core
