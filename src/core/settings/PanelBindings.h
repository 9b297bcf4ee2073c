#pragma once
// Which control of the settings panel shows each field of the settings table, and how the
// control's state stands for the field's value. Reading the panel into settings
// (PanelModel::settings) and putting settings back on it (panelValuesFor, applySettingsToPanel)
// both go through this one table, so a new panel setting is one line here besides its line in the
// settings table. Derived fields (decimal places, column width) have no control: they are
// computed from the others.

#include <optional>
#include <string_view>
#include <vector>

#include "core/settings/GenerationSettings.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsSchema.h"

namespace pellumo::core {

enum class PanelBindingKind {
    Check,      // a check box or radio button: checked for a flag that is on
    List,       // a list: its position stands for the value
    RangeBound, // one bound of a range list behind its check box ("运算数", "得数"); typed bounds
                // between the list's entries are kept as typed
};

struct PanelBinding {
    std::string_view key; // the settings-table field (key and slot)
    int slot = -1;
    Control control = Control::ComputationRadio;
    PanelBindingKind kind = PanelBindingKind::List;
    // List: the value of a position (nullptr: the position is the value) and the position of a
    // value (nullptr: the value is the position; nothing: no entry shows it, the panel keeps its
    // own position).
    int (*valueAt)(int position) = nullptr;
    std::optional<int> (*positionOf)(int value) = nullptr;
    // The value read while the control is not effectively enabled (a disabled "小括号" is off, a
    // disabled difficulty list is -1); nothing: the control's state is read as it stands.
    std::optional<int> whileDisabled;
    // Check: the radio button checked for a flag that is off (计算题 for 解决问题).
    std::optional<Control> partner;
    // RangeBound: the check box of the range, the value while it is unchecked, the value of a
    // typed bound that is no number, and the range's name in the message that names it.
    Control rangeCheck = Control::OperandRangeCheck;
    int unchecked = 0;
    int fallback = 0;
    std::string_view rangeName;
};

// Every binding, in the order the settings are read.
const std::vector<PanelBinding>& panelBindings();

// The binding of a settings-table field, or nullptr when the panel shows none (derived fields).
const PanelBinding* panelBinding(const SettingField& field);

// Whether the range behind `check` is on for the settings: some bound differs from its unchecked
// value.
bool rangeCheckedFor(const GenerationSettings& settings, Control check);

// The value a binding reads from the panel; a typed bound that is no number reads as its fallback
// and sets `problem` (when empty) to the message that names it.
int readBinding(const PanelModel& model, const PanelBinding& binding, std::string& problem);

} // namespace pellumo::core
