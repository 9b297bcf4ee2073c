/*
 * Builds practice requests from panel settings or from a sheet plan, and tells whether two
 * requests are the same practice.
 */
#include "core/practice/PracticeRequest.h"

#include "core/settings/PanelModel.h"

namespace pellumo::core {

PracticeRequest practiceRequestFor(const GenerationSettings& settings) {
    return PracticeRequest{settings, requestForSettings(settings), std::nullopt};
}

PracticeRequest practiceRequestForPlan(const SheetPlan& plan) {
    // A plan's request carries default settings and an unavailable generator request. The plan
    // alone says what runs.
    PracticeRequest practice{{}, UnavailableRequest{}, plan};
    return practice;
}

bool isSamePractice(const PracticeRequest& a, const PracticeRequest& b) {
    // The generator request follows from the settings, so only the settings and the plan are
    // compared.
    return a.settings == b.settings && a.plan == b.plan;
}

PracticeRequest practiceRequestFromPanel(const PanelModel& panel) {
    return practiceRequestFor(panel.settings());
}

} // namespace pellumo::core
