#pragma once
// The parameters of one run of the special exercise kinds (laws, simplified calculation,
// comparison, vertical form, decomposition), as the generate command or the training ground
// fills them.

#include <cstdint>

namespace pellumo::core {

struct SpecialTypeRequest {
    int formulaKind = 3;
    bool parentheses = false; // carried for the callers; no special kind uses it
    bool brackets = false;    // likewise
    int stepCount = 1;
    int operandMinimum = 0;
    int operandMaximum = 10;
    int resultMinimum = 0;
    int resultMaximum = 0; // 0 or less: no result check
    int exerciseCount = 40;
    int exercisesPerRow = 4;
    int decimalPlaces = 0; // 0 whole numbers, n places, -1 a random count
    bool integerQuotient = false;
    int columnWidth = 12; // bytes of code page 936
    int difficulty = -1;  // -1 list disabled, 0 mixed, 1..4 "普通难度" … "超级难度"
    bool addition = true;
    bool subtraction = false;
    bool multiplication = false;
    bool division = false;

    // Curriculum choices of the vertical form (see ExpressionRequest): carrying, borrowing, the
    // division mode of vertical divisions, and leaving out the easy steps.
    int carryRule = 0;
    int borrowRule = 0;
    int divisionMode = 0;
    bool excludeEasy = false;

    // Headless safety valve: the run ends after this many attempts even if the count is not
    // reached. 0 means no limit.
    std::int64_t maxAttempts = 0;
    // The stall rule: the run gives up after this many attempts in a row without a new exercise.
    // 0 means never.
    std::int64_t stallLimit = 0;
};

struct GenerationSettings;

// The request that the generate command passes for the settings read from the panel.
SpecialTypeRequest specialRequestFromSettings(const GenerationSettings& settings);

} // namespace pellumo::core
