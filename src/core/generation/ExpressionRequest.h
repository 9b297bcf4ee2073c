#pragma once
// The parameters of one run of the calculation-exercise generator, as the generate command, the
// preset menu or the training ground fill them. Values the generator reads live from the panel
// (number type, precision, operand kinds, blank-line mode, auto copy) come from the host instead.

#include <cstdint>

namespace pellumo::core {

struct GenerationSettings;

struct ExpressionRequest {
    // Which operators may appear; at least one must be set.
    bool addition = true;
    bool subtraction = false;
    bool multiplication = false;
    bool division = false;

    bool parentheses = false; // draw a pair of parentheses (only with two or more steps)
    int parenthesesMode = 0;  // 0 "随机添加" (about one in three), 1 "全部添加", 2 and 3 draw none

    int stepCount = 1; // number of operators; an exercise has stepCount + 1 numbers
    int operandMinimum = 0;
    int operandMaximum = 10;
    int resultMinimum = 0;
    int resultMaximum = 0; // 0 or less switches the result check off

    int exerciseCount = 40;
    int exercisesPerRow = 4;
    int columnWidth = 12;         // bytes of code page 936
    int decimalPlaces = 0;        // 0 whole numbers, n places, -1 a random count of 1 to 6 places
    bool integerQuotient = false; // "商为整数": the first division comes out even
    int formulaKind = 0;          // 0 "纯数", 1 "方程", 2 "字母" (treated as 0), 8 "算式填空"

    // Ready-made worksheets only (off for runs from the settings panel):
    // every division is built as quotient × divisor, so the number drawn for the dividend becomes
    // the quotient and the division always comes out even (meant for exercises without parentheses,
    // where the number left of "÷" is the dividend).
    bool divisionsFromQuotient = false;
    // Every number of the exercise and every value met while working it out (each product,
    // quotient and partial result) must lie within the result range, and every quotient be whole.
    bool checkWorkingSteps = false;

    // Curriculum choices (CurriculumChoices.h, ColumnArithmetic.h): every + step carries or none
    // does, likewise every - step borrows; divisions exact or one division with a remainder
    // ("17÷5=" with the answer "3……2"); the easy steps (×0, ×1, ÷1, +0, -0, a-a) left out.
    int carryRule = 0;
    int borrowRule = 0;
    int divisionMode = 0;
    bool excludeEasy = false;

    // Ready-made worksheets by grade: the number type and precision position to use instead of
    // the panel's (-1: the panel's), and the ranges of the first and second number when they
    // differ from the operand range (-1: the operand range).
    int fixedNumberType = -1;
    int fixedPrecision = -1;
    int firstMinimum = -1;
    int firstMaximum = -1;
    int secondMinimum = -1;
    int secondMaximum = -1;

    // Headless safety valve: the run ends after this many attempts even if the count is not
    // reached. 0 means no limit.
    std::int64_t maxAttempts = 0;
    // The stall rule: the run gives up after this many attempts in a row without a new exercise
    // (the settings admit no more distinct exercises). 0 means never.
    std::int64_t stallLimit = 0;
};

// The request of the generate command: the operation flags, parentheses (false while its box is
// disabled) and mode, steps, operand and result ranges, count, per row, column width, decimal
// places, integer quotient (its checked state even while disabled) and the formula kind.
ExpressionRequest expressionRequestFromSettings(const GenerationSettings& settings);

} // namespace pellumo::core
