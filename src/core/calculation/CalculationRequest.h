#pragma once
// What every run of calculation exercises asks for, whichever generator makes them: the formula
// kind, the operators, the steps, the ranges, the layout of the rows, the number form, the
// curriculum choices and the run's limits. ExpressionRequest and SpecialTypeRequest add what only
// their own generator reads; both are filled from the settings panel the same way through
// readCalculationSettings.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/engine/DrawRule.h"
#include "core/settings/SettingsTables.h"

namespace pellumo::core {

struct GenerationSettings;

// The number form and layout choices of the panel that a run takes when it starts and keeps for
// its whole length (the panel may change while it goes on). The defaults are the panel's when the
// window opens.
struct RunChoices {
    int numberType = NumberType::Whole; // see NumberType
    int precisionIndex = -1;            // position in the precision list, -1 while it is empty
    std::array<int, 8> operandKinds{-1, -1, -1, -1, -1, -1, -1, -1}; // by OperandKindSlot, -1 empty
    int blankLineMode = 6;                                           // position in the blank-line list
    int spacingIndex = 2; // position in the spacing list, -1 with no selection

    bool operator==(const RunChoices&) const = default;
};

// The choices held by the settings (a panel's, a sheet code's, a section's).
RunChoices runChoicesOf(const GenerationSettings& settings);

struct CalculationRequest {
    int formulaKind = FormulaKind::Plain; // position in `formulaKindList` (see FormulaKind)

    // Which operators may appear; at least one must be set.
    bool addition = true;
    bool subtraction = false;
    bool multiplication = false;
    bool division = false;

    bool parentheses = false; // "小括号"

    int stepCount = 1; // number of operators; an exercise has stepCount + 1 numbers
    int operandMinimum = 0;
    int operandMaximum = 10;
    int resultMinimum = 0;
    int resultMaximum = 0; // 0 or less switches the result check off

    int exerciseCount = 40;
    int exercisesPerRow = 4;
    int columnWidth = 12;         // bytes of code page 936
    int decimalPlaces = 0;        // 0 whole numbers, n places, -1 a random count of 1 to 6 places
    bool integerQuotient = false; // "商为整数"

    // Curriculum choices (CurriculumChoices.h, ColumnArithmetic.h): every + step carries or none
    // does, likewise every - step borrows; divisions exact or one division with a remainder
    // ("17÷5=" with the answer "3……2"); the easy steps (×0, ×1, ÷1, +0, -0, a-a) left out.
    int carryRule = 0;
    int borrowRule = 0;
    int divisionMode = 0;
    bool excludeEasy = false;

    // How the numbers and operators are drawn (DrawRule.h).
    DrawRule drawRule = DrawRule::Fair;

    // Number form and layout, fixed for the run.
    RunChoices choices;

    // Headless safety valve: the run ends after this many attempts even if the count is not
    // reached. 0 means no limit.
    std::int64_t maxAttempts = 0;

    // Allows exactly the operators whose signs stand in `signs` (any of "+-*/").
    void allowOperators(std::string_view signs);
    // The signs of the allowed operators in the order "+-*/" (empty when none is allowed).
    std::string operatorSigns() const;
};

// The fields the generate command reads from the settings panel for every calculation kind: the
// formula kind, the operation flags, parentheses (false while its box is disabled), steps,
// operand and result ranges, count, per row, column width, decimal places, integer quotient (its
// checked state even while disabled), the curriculum choices and the run choices.
void readCalculationSettings(CalculationRequest& request, const GenerationSettings& settings);

} // namespace pellumo::core
