/*
 * Checks generation settings before a run and builds the refusal to show when they fail. Each
 * check takes the settings and returns an optional Refusal, empty when they pass.
 * checkGenerateCommand runs the checks on a live panel in a fixed order: it first settles equal
 * operand bounds, then reads the settings, stops at the first refusal and applies that refusal's
 * panel correction. checkCodeSettings runs the checks that need no panel on the settings it is
 * given. Small helpers turn a message into either a notice or a setting-error refusal.
 */
#include "core/settings/SettingsValidation.h"

#include <utility>

#include "core/kinds/KindCatalog.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"

namespace pellumo::core {

namespace {

Refusal messageBoxRefusal(const char* title, std::string message, RefusalIcon icon, const char* statusText) {
    Refusal r;
    r.presentation = RefusalPresentation::MessageBox;
    r.title = title;
    r.message = std::move(message);
    r.icon = icon;
    r.statusText = statusText;
    return r;
}

// A notice ("重要提示"): nothing is wrong with the settings, there is just nothing the run could
// make of them. The status label is left alone.
Refusal importantNotice(std::string message) {
    return messageBoxRefusal("重要提示", std::move(message), RefusalIcon::Information, "");
}

// A setting that is wrong: "一般错误" and the status "设置错误".
Refusal settingError(std::string message) {
    return messageBoxRefusal("一般错误", std::move(message), RefusalIcon::Error, "设置错误");
}

} // namespace

const Kind* ownSettingsKind(const GenerationSettings& settings) {
    const Kind* kind = kindById(settings.formulaKind);
    // A kind counts only for calculations whose catalog entry exists and has a draw function. For
    // word problems, unknown positions or drawless kinds the result is nullptr, so the operation
    // and operand checks apply.
    return settings.problemClass == ProblemClass::Computation && kind && kind->draw ? kind : nullptr;
}

std::optional<Refusal> checkOperationChosen(const GenerationSettings& settings) {
    if (ownSettingsKind(settings))
        return std::nullopt;
    if (settings.addition || settings.subtraction || settings.multiplication || settings.division)
        return checkVerticalFormOperations(settings);
    return importantNotice("我不知道干什么");
}

std::optional<Refusal> checkVerticalFormOperations(const GenerationSettings& settings) {
    if (settings.problemClass != ProblemClass::Computation ||
        settings.formulaKind != FormulaKind::VerticalForm || settings.addition || settings.subtraction ||
        settings.multiplication || settings.division)
        return std::nullopt;
    return importantNotice("竖式计算请至少勾选加法、减法、乘法、除法中的一种");
}

std::optional<Refusal> checkFormulaKindAvailable(const GenerationSettings& settings) {
    if (settings.problemClass != ProblemClass::Computation)
        return std::nullopt;
    // Starts as a bare output-box refusal with no title, icon or status; it is returned only when
    // the kind lookup fails.
    Refusal r;
    r.presentation = RefusalPresentation::OutputText;
    // Every kind of the catalog has a generator; a position past it (a code or a sheet file of a
    // later version) has none here.
    if (kindById(settings.formulaKind))
        return std::nullopt;
    r.message = "暂时没有这项功能";
    return r;
}

std::optional<Refusal> checkOperandRange(const GenerationSettings& settings) {
    if (ownSettingsKind(settings))
        return std::nullopt;
    // Equal bounds pass. A minimum of 10 with a maximum of 5 is refused, and the refusal carries
    // the correction that resets the minimum.
    if (settings.operandMaximum >= settings.operandMinimum)
        return std::nullopt;
    Refusal r = settingError("运算数据起止设置错误，请重新设置");
    r.correction = PanelCorrection::OperandMinimumToZero;
    return r;
}

std::optional<Refusal> checkResultRange(const GenerationSettings& settings) {
    const int kind = settings.formulaKind;
    // Kind positions are compared as ints, so every position from AdditionLaws through
    // SimplifiedFourOps is strict, plus VerticalForm.
    const bool strictKind = (kind >= FormulaKind::AdditionLaws && kind <= FormulaKind::SimplifiedFourOps) ||
                            kind == FormulaKind::VerticalForm;
    // A result maximum of 0 or below skips the check. A minimum of 50 with a maximum of 50 is
    // refused, while 10 with 100 passes.
    if (settings.problemClass != ProblemClass::Computation || !strictKind || settings.resultMaximum <= 0 ||
        settings.resultMinimum < settings.resultMaximum)
        return std::nullopt;
    return settingError(
        "得数范围设置错误：这类题目的得数要大于起始值、小于终止值，起始值必须小于终止值，请重新设置");
}

std::optional<Refusal> checkTypedRanges(const GenerationSettings& settings) {
    if (settings.rangeProblem.empty() || ownSettingsKind(settings))
        return std::nullopt;
    return settingError(settings.rangeProblem);
}

void settleEqualOperandBounds(PanelModel& panel) {
    // Compares list positions, not numeric values, and calls the handler only when both lists
    // stand on the same entry.
    if (panel.currentIndex(Control::OperandMinimum) == panel.currentIndex(Control::OperandMaximum))
        panel.onOperandMinimumChanged();
}

GenerateCheck checkGenerateCommand(PanelModel& panel) {
    GenerateCheck check;
    // When no operation is chosen, the panel is neither settled nor checked further; only the
    // correction step and the final read follow.
    check.refusal = checkOperationChosen(panel.settings());
    if (!check.refusal) {
        settleEqualOperandBounds(panel);
        // Read after settling, so the checks see the bounds the handler produced.
        check.settings = panel.settings();
        for (auto checkOne :
             {checkFormulaKindAvailable, checkTypedRanges, checkOperandRange, checkResultRange}) {
            check.refusal = checkOne(check.settings);
            if (check.refusal)
                break;
        }
    }
    if (check.refusal)
        applyCorrection(panel, check.refusal->correction);
    // Read again so the returned settings include any correction just made to the panel.
    check.settings = panel.settings();
    return check;
}

GenerateCheck checkCodeSettings(const GenerationSettings& settings) {
    GenerateCheck check;
    check.settings = settings;
    for (auto checkOne :
         {checkOperationChosen, checkFormulaKindAvailable, checkOperandRange, checkResultRange}) {
        check.refusal = checkOne(check.settings);
        if (check.refusal)
            break;
    }
    return check;
}

void applyCorrection(PanelModel& panel, PanelCorrection correction) {
    switch (correction) {
    case PanelCorrection::OperandMinimumToZero:
        panel.setCurrentIndex(Control::OperandMinimum, OperandMinimumPosition::Zero);
        break;
    case PanelCorrection::None:
        break;
    }
}

} // namespace pellumo::core
