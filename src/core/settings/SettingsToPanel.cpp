#include "core/settings/SettingsToPanel.h"

#include <optional>
#include <string>

#include "core/settings/PanelBindings.h"

namespace pellumo::core {

namespace {

using C = Control;

// The list position that shows a value, or nothing when no entry does.
std::optional<int> positionFor(const PanelBinding& binding, int value) {
    return binding.positionOf ? binding.positionOf(value) : std::optional<int>(value);
}

int fieldValue(const GenerationSettings& s, const PanelBinding& binding) {
    return settingField(binding.key, binding.slot)->get(s);
}

} // namespace

PanelValues panelValuesFor(const GenerationSettings& s) {
    PanelValues values;
    auto put = [&values](Control c, int value) { values[std::string(controlName(c))] = value; };
    for (const PanelBinding& binding : panelBindings()) {
        const int value = fieldValue(s, binding);
        switch (binding.kind) {
        case PanelBindingKind::Check:
            put(binding.control, value != 0 ? 1 : 0);
            if (binding.partner)
                put(*binding.partner, value != 0 ? 0 : 1);
            break;
        case PanelBindingKind::RangeBound: {
            const bool on = rangeCheckedFor(s, binding.rangeCheck);
            put(binding.rangeCheck, on ? 1 : 0);
            if (const auto position = positionFor(binding, value); on && position)
                put(binding.control, *position);
            break;
        }
        case PanelBindingKind::List:
            // A value the panel shows by disabling the list (no difficulty) is left to the panel.
            if (binding.whileDisabled && value == *binding.whileDisabled)
                break;
            if (const auto position = positionFor(binding, value))
                put(binding.control, *position);
            break;
        }
    }
    for (const auto& [name, value] : s.kindValues)
        values[kindValueKey(s.formulaKind, name)] = value;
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
    for (const PanelBinding& binding : panelBindings()) {
        const int value = fieldValue(s, binding);
        if (binding.kind == PanelBindingKind::RangeBound && rangeCheckedFor(s, binding.rangeCheck) &&
            !positionFor(binding, value))
            model.typeText(binding.control, std::to_string(value));
    }
}

} // namespace pellumo::core
