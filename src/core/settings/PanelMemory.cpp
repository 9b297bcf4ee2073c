#include "core/settings/PanelMemory.h"

#include <array>

namespace pellumo::core {

namespace {

using C = Control;

// The order of the replay: a handler may change controls that come after it, never a control
// that comes before it and was already put back.
constexpr std::array kRestoreOrder{
    C::FormulaKind,
    C::NumberType,
    C::Precision,
    C::StepCount,
    C::OperandRangeCheck,
    C::OperandMinimum,
    C::OperandMaximum,
    C::ResultRangeCheck,
    C::ResultMinimum,
    C::ResultMaximum,
    C::ParenthesesCheck,
    C::ParenthesesMode,
    C::BracketsCheck,
    C::Difficulty,
    C::ExerciseCount,
    C::PerRow,
    C::Spacing,
    C::AdditionCheck,
    C::FirstAddendKind,
    C::SecondAddendKind,
    C::SubtractionCheck,
    C::MinuendKind,
    C::SubtrahendKind,
    C::MultiplicationCheck,
    C::FirstFactorKind,
    C::SecondFactorKind,
    C::DivisionCheck,
    C::DividendKind,
    C::DivisorKind,
    C::IntegerQuotientCheck,
    C::DivisionMode,
    C::CarryRule,
    C::BorrowRule,
    C::ExcludeEasyCheck,
    C::BlankLines,
    C::AutoCopyCheck,
    C::ComputationRadio,
    C::WordProblemsRadio,
    C::Grade,
    C::Semester,
    C::Method,
    C::ProblemType,
};

// A handler can move a control that was put back earlier in the same pass (a formula kind moves
// the ranges); a second pass puts those back too. More passes than this only happen with values
// the handlers do not accept together, which then stay as the handlers left them.
constexpr int kPasses = 3;

int valueOf(const PanelModel& model, Control c) {
    return controlInfo(c).kind == ControlKind::List ? model.currentIndex(c) : (model.isChecked(c) ? 1 : 0);
}

// One control back to `wanted`; true when it changed.
bool putBack(PanelModel& model, Control c, int wanted, const std::function<void(Control)>& after) {
    if (valueOf(model, c) == wanted)
        return false;
    const ControlKind kind = controlInfo(c).kind;
    bool accepted = false;
    if (kind == ControlKind::List) {
        if (wanted < 0 || wanted >= static_cast<int>(model.entries(c).size()))
            return false;
        accepted = model.select(c, wanted);
        if (!accepted)
            model.setCurrentIndex(c, wanted);
    } else if (kind == ControlKind::CheckBox) {
        accepted = model.setCheckedByUser(c, wanted != 0);
        if (!accepted)
            model.setChecked(c, wanted != 0);
    } else if (kind == ControlKind::RadioButton) {
        // A radio button is put back by clicking the one that was chosen; its partner follows.
        if (wanted == 0)
            return false;
        accepted = model.click(c);
        if (!accepted)
            model.setChecked(c, true);
    }
    if (accepted && after)
        after(c);
    return true;
}

} // namespace

PanelValues capturePanel(const PanelModel& model) {
    PanelValues values;
    for (Control c : kRestoreOrder)
        values.emplace(std::string(controlName(c)), valueOf(model, c));
    for (const auto& [name, value] : model.currentKindValues())
        values.emplace(std::string(kKindValuePrefix) + name, value);
    return values;
}

void restorePanel(PanelModel& model, const PanelValues& values,
                  const std::function<void(Control)>& afterUserEvent) {
    for (int pass = 0; pass < kPasses; ++pass) {
        bool changed = false;
        for (Control c : kRestoreOrder) {
            const auto found = values.find(std::string(controlName(c)));
            if (found != values.end())
                changed = putBack(model, c, found->second, afterUserEvent) || changed;
        }
        if (!changed)
            break;
    }
    KindValues kindValues;
    for (const auto& [name, value] : values) {
        if (name.starts_with(kKindValuePrefix))
            kindValues[name.substr(kKindValuePrefix.size())] = value;
    }
    if (!kindValues.empty())
        model.setCurrentKindValues(kindValues);
}

void resetPanel(PanelModel& model) {
    const PanelModel start;
    for (const ControlInfo& info : allControls()) {
        const Control c = info.id;
        model.setEntries(c, start.entries(c), start.currentIndex(c));
        model.setEnabled(c, start.isEnabled(c));
        // Checking a radio button unchecks its partner; the one checked at start is set last.
        if (!start.isChecked(c))
            model.setChecked(c, false);
    }
    for (const ControlInfo& info : allControls())
        if (start.isChecked(info.id))
            model.setChecked(info.id, true);
}

} // namespace pellumo::core
