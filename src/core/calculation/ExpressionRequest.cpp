/*
 * Fills an expression request from the settings: the shared calculation fields, then the
 * parentheses mode; the worksheet-only fields keep their defaults.
 */
#include "core/calculation/ExpressionRequest.h"

#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

ExpressionRequest expressionRequestFromSettings(const GenerationSettings& settings) {
    ExpressionRequest request;
    readCalculationSettings(request, settings);
    request.parenthesesMode = settings.parenthesesMode;
    return request;
}

} // namespace pellumo::core
