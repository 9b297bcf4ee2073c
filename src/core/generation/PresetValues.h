#pragma once
// A ready-made worksheet ("常用" and its "按年级" submenu) is data: a line of field values such as
//   "subtraction steps=2 operandMaximum=100 resultMaximum=100 columnWidth=12"
// read through the settings table (SettingsSchema.h: the same names, types and ranges as sheet
// files and codes), plus the few request fields that only ready-made sheets set:
//   first=MIN:MAX, second=MIN:MAX  the ranges of the first and second number ("十几减九")
//   divisionsFromQuotient          every division built as quotient × divisor, so it comes out even
//   checkWorkingSteps              every partial result within the result range, quotients whole
// A flag is named alone to set it. Fields not named keep a ready-made sheet's start: no
// operation, one step, numbers 0 to 10, no result check, whole numbers. A sheet that names
// "numberType" draws that number form; one that does not takes the panel's. A sheet that names no
// "columnWidth" gets one wide enough for its largest numbers, with four spaces between exercises.

#include <string>
#include <string_view>

#include "core/calculation/ExpressionRequest.h"
#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

struct PresetValues {
    GenerationSettings settings;                // the fields of the settings table
    int firstMinimum = -1, firstMaximum = -1;   // -1: the operand range
    int secondMinimum = -1, secondMaximum = -1; // -1: the operand range
    bool divisionsFromQuotient = false;
    bool checkWorkingSteps = false;
    bool fixesNumberForm = false;  // "numberType" was named
    bool fixesColumnWidth = false; // "columnWidth" was named

    // The signs of the operations, in the order "+-*/".
    std::string operators() const;
};

// The values of a line; a line that names an unknown field or a value out of its range is a fault
// of the program's own data and throws std::invalid_argument with the reason.
PresetValues readPresetValues(std::string_view line);

// The request of a ready-made sheet with the panel's count, per-row values and run choices; a sheet
// that names its number form puts it in place of the panel's.
ExpressionRequest presetValuesRequest(const PresetValues& values, int exerciseCount, int exercisesPerRow,
                                      const RunChoices& choices = {});

} // namespace pellumo::core
