#pragma once
// Puts generation settings back on the panel, as a teacher would set the controls by hand: the
// list positions and check boxes that give those settings (each field through its binding,
// PanelBindings.h), replayed through the user events
// (restorePanel), then range bounds that no list entry holds typed into their lists. Reading the
// panel afterwards gives the same settings again (the count, "自动复制" and the column width
// aside, which are the panel's own).

#include <functional>

#include "core/settings/GenerationSettings.h"
#include "core/settings/PanelMemory.h"
#include "core/settings/PanelModel.h"

namespace pellumo::core {

// The panel values (positions, checked states) of the settings; range bounds that no table
// entry holds are left out (applySettingsToPanel types them).
PanelValues panelValuesFor(const GenerationSettings& settings);

// The settings on the panel. `afterUserEvent` runs after every accepted event, as for
// restorePanel (the window fills the word-problem lists there).
void applySettingsToPanel(PanelModel& model, const GenerationSettings& settings,
                          const std::function<void(Control)>& afterUserEvent = {});

} // namespace pellumo::core
