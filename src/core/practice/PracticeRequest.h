#pragma once
// What the training ground practises: the sheet that the generate command would make, from the
// panel's settings read as the generate command reads them, or from the sections of the sheet
// being put together. Every setting (ranges, curriculum choices, the easy steps left out,
// remainders) holds in practice as on the sheet.

#include <optional>

#include "core/generation/GeneratorRequest.h"
#include "core/settings/GenerationSettings.h"
#include "core/sheet/SheetPlan.h"

namespace pellumo::core {

class PanelModel;

struct PracticeRequest {
    GenerationSettings settings; // what the panel held; practice starts afresh when it changes
    GeneratorRequest request;
    std::optional<SheetPlan> plan; // the sections practised instead, when there are any
};

// The same practice: made from the same settings or the same sections.
bool isSamePractice(const PracticeRequest& a, const PracticeRequest& b);

PracticeRequest practiceRequestFromPanel(const PanelModel& panel);
PracticeRequest practiceRequestFor(const GenerationSettings& settings);
PracticeRequest practiceRequestForPlan(const SheetPlan& plan);

} // namespace pellumo::core
