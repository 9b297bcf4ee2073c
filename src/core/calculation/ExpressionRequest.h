#pragma once
// The parameters of one run of the calculation-exercise generator, as the generate command, the
// preset menu or the training ground fill them.

#include "core/calculation/CalculationRequest.h"

namespace pellumo::core {

struct GenerationSettings;

// The formula kinds it serves are 0 "纯数", 1 "方程", 2 "字母" (treated as 0) and 8 "算式填空";
// the parentheses are drawn only with two or more steps.
struct ExpressionRequest : CalculationRequest {
    // ParenthesesMode: Random (about one in three), All; the other modes draw none.
    int parenthesesMode = ParenthesesMode::Random;

    // Ready-made worksheets only (off for runs from the settings panel):
    // every division is built as quotient × divisor, so the number drawn for the dividend becomes
    // the quotient and the division always comes out even (meant for exercises without parentheses,
    // where the number left of "÷" is the dividend).
    bool divisionsFromQuotient = false;
    // Every number of the exercise and every value met while working it out (each product,
    // quotient and partial result) must lie within the result range, and every quotient be whole.
    bool checkWorkingSteps = false;

    // Ready-made worksheets by grade: the ranges of the first and second number when they differ
    // from the operand range (-1: the operand range).
    int firstMinimum = -1;
    int firstMaximum = -1;
    int secondMinimum = -1;
    int secondMaximum = -1;
};

// The request of the generate command: the fields every calculation kind reads
// (readCalculationSettings) and the parentheses mode.
ExpressionRequest expressionRequestFromSettings(const GenerationSettings& settings);

} // namespace pellumo::core
