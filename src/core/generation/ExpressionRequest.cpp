/*
 * Builds a calculation request from the panel's settings by copying the matching fields one by
 * one.
 */
#include "core/generation/ExpressionRequest.h"

#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

ExpressionRequest expressionRequestFromSettings(const GenerationSettings& settings) {
    // Only the fields copied below change. divisionsFromQuotient, checkWorkingSteps, the fixed
    // number type and precision, the first and second ranges, maxAttempts and stallLimit keep
    // their defaults (off, -1 or 0).
    ExpressionRequest request;
    request.addition = settings.addition;
    request.subtraction = settings.subtraction;
    request.multiplication = settings.multiplication;
    request.division = settings.division;
    request.parentheses = settings.parentheses;
    request.parenthesesMode = settings.parenthesesMode;
    request.stepCount = settings.stepCount;
    request.operandMinimum = settings.operandMinimum;
    request.operandMaximum = settings.operandMaximum;
    request.resultMinimum = settings.resultMinimum;
    request.resultMaximum = settings.resultMaximum;
    request.exerciseCount = settings.exerciseCount;
    request.exercisesPerRow = settings.exercisesPerRow;
    request.columnWidth = settings.columnWidth;
    request.decimalPlaces = settings.decimalPlaces;
    request.integerQuotient = settings.integerQuotient;
    request.formulaKind = settings.formulaKind;
    request.carryRule = settings.carryRule;
    request.borrowRule = settings.borrowRule;
    request.divisionMode = settings.divisionMode;
    request.excludeEasy = settings.excludeEasy;
    return request;
}

} // namespace pellumo::core
