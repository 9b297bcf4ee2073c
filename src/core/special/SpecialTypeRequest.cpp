/*
 * Builds the special-kind request from the panel settings: the shared calculation fields first,
 * then the brackets and difficulty.
 */
#include "core/special/SpecialTypeRequest.h"

#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

SpecialTypeRequest specialRequestFromSettings(const GenerationSettings& settings) {
    SpecialTypeRequest request;
    readCalculationSettings(request, settings);
    request.brackets = settings.brackets;
    request.difficulty = settings.difficulty;
    return request;
}

} // namespace pellumo::core
