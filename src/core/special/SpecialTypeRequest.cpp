#include "core/special/SpecialTypeRequest.h"

#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

SpecialTypeRequest specialRequestFromSettings(const GenerationSettings& settings) {
    SpecialTypeRequest request;
    request.formulaKind = settings.formulaKind;
    request.parentheses = settings.parentheses;
    request.brackets = settings.brackets;
    request.stepCount = settings.stepCount;
    request.operandMinimum = settings.operandMinimum;
    request.operandMaximum = settings.operandMaximum;
    request.resultMinimum = settings.resultMinimum;
    request.resultMaximum = settings.resultMaximum;
    request.exerciseCount = settings.exerciseCount;
    request.exercisesPerRow = settings.exercisesPerRow;
    request.decimalPlaces = settings.decimalPlaces;
    request.integerQuotient = settings.integerQuotient;
    request.columnWidth = settings.columnWidth;
    request.difficulty = settings.difficulty;
    request.addition = settings.addition;
    request.subtraction = settings.subtraction;
    request.multiplication = settings.multiplication;
    request.division = settings.division;
    request.carryRule = settings.carryRule;
    request.borrowRule = settings.borrowRule;
    request.divisionMode = settings.divisionMode;
    request.excludeEasy = settings.excludeEasy;
    return request;
}

} // namespace pellumo::core
