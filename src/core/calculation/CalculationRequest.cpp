#include "core/calculation/CalculationRequest.h"

#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

// Every flag is reassigned, so a sign absent from `signs` switches its operator off. Other
// characters are ignored, a repeated sign counts once, and an empty string allows no operator at
// all.
void CalculationRequest::allowOperators(std::string_view signs) {
    addition = signs.find('+') != std::string_view::npos;
    subtraction = signs.find('-') != std::string_view::npos;
    multiplication = signs.find('*') != std::string_view::npos;
    division = signs.find('/') != std::string_view::npos;
}

// Appending in the fixed order makes the result independent of how the flags were set, so two
// requests with the same operators give the same text.
std::string CalculationRequest::operatorSigns() const {
    std::string signs;
    if (addition)
        signs += '+';
    if (subtraction)
        signs += '-';
    if (multiplication)
        signs += '*';
    if (division)
        signs += '/';
    return signs;
}

RunChoices runChoicesOf(const GenerationSettings& settings) {
    RunChoices choices;
    choices.numberType = settings.numberType;
    choices.precisionIndex = settings.precisionIndex;
    choices.operandKinds = settings.operandKinds;
    choices.blankLineMode = settings.blankLineMode;
    // The settings hold the spacing in spaces; the panel's list counts from two spaces up.
    choices.spacingIndex = spacingIndex(settings.spacing);
    return choices;
}

// maxAttempts is not copied, so the request keeps whatever limit the caller set before or after
// this call.
void readCalculationSettings(CalculationRequest& request, const GenerationSettings& settings) {
    request.formulaKind = settings.formulaKind;
    request.addition = settings.addition;
    request.subtraction = settings.subtraction;
    request.multiplication = settings.multiplication;
    request.division = settings.division;
    request.parentheses = settings.parentheses;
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
    request.carryRule = settings.carryRule;
    request.borrowRule = settings.borrowRule;
    request.divisionMode = settings.divisionMode;
    request.excludeEasy = settings.excludeEasy;
    request.drawRule = settings.drawRule;
    // The choices go through runChoicesOf rather than a plain copy, so the spacing is stored as a
    // list position and not as a count of spaces.
    request.choices = runChoicesOf(settings);
}

} // namespace pellumo::core
