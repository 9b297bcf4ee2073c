#pragma once
// The settings panel remembered between runs: the value of every control a user can set (a
// list's position, a check box's or radio button's checked state), keyed by the control's name,
// and put back by replaying them as user events, so every interlock handler runs as it does for
// a click and the panel ends in a state the user could have reached.
//
// Values that no longer fit (a position past the end of a list, an unknown name) are skipped;
// a remembered panel from an older program never leaves the panel half set or inconsistent.

#include <functional>
#include <map>
#include <string>

#include "core/settings/PanelModel.h"

namespace pellumo::core {

// Control name -> list position, or 1/0 for a checked/unchecked box or radio button.
using PanelValues = std::map<std::string, int>;

// The own settings of the kind chosen are kept among the controls as "kind:" and their names.
inline constexpr std::string_view kKindValuePrefix = "kind:";

// The values of every list, check box and radio button of the panel.
PanelValues capturePanel(const PanelModel& model);

// Puts the values back through the user events (select, click) in an order in which no handler
// undoes an earlier value: the formula kind and number type before the lists they fill, the
// computation controls before the switch to word problems, the grade before the problem type.
// `afterUserEvent` runs after every accepted event, as the window's reaction to a click does
// (the word-problem lists are filled there). A control the model holds disabled keeps the
// remembered value without its handler, as the panel showed it.
void restorePanel(PanelModel& model, const PanelValues& values,
                  const std::function<void(Control)>& afterUserEvent = {});

// Puts every control back exactly as the panel opens at the first start (entries, position,
// checked, enabled), through the code setters, so the change listener shows each control.
void resetPanel(PanelModel& model);

} // namespace pellumo::core
