/*
 * Copies the settings panel's values into a word-problem request field by field, leaving maxDraws
 * at its default of 0, so the run has no draw limit.
 */
#include "core/wordproblems/WordProblemRequest.h"

#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

WordProblemRequest wordProblemRequestFrom(const GenerationSettings& settings) {
    WordProblemRequest request;
    // The panel's grade index starts at 0 while the request's grade starts at 1: index 2 becomes
    // grade 3.
    request.grade = settings.gradeIndex + 1;
    request.semester = settings.semesterIndex;
    request.problemCount = settings.exerciseCount;
    request.stepCount = settings.stepCount;
    request.blankLineMode = settings.blankLineMode;
    request.operandMinimum = settings.operandMinimum;
    request.operandMaximum = settings.operandMaximum;
    request.decimalPlaces = settings.decimalPlaces;
    request.resultMinimum = settings.resultMinimum;
    request.resultMaximum = settings.resultMaximum;
    request.difficulty = settings.difficulty;
    return request;
}

} // namespace pellumo::core
