// Ready-made sheets are lines of field values read through the settings table: the names, types
// and ranges of sheet files and codes. A line that the table does not allow is refused loudly.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/generation/PresetValues.h"
#include "core/settings/CurriculumChoices.h"

using namespace pellumo::core;

TEST(PresetValues, aLineSetsItsFieldsAndTheRequestFollows) {
    const PresetValues v = readPresetValues(
        "numberType=整数 subtraction operandMaximum=20 first=11:18 second=9:9 borrow=1 checkWorkingSteps");
    EXPECT_EQ(v.operators(), "-");
    EXPECT_EQ(v.settings.operandMinimum, 0);
    EXPECT_EQ(v.settings.operandMaximum, 20);
    EXPECT_EQ(v.settings.resultMaximum, 0);
    EXPECT_EQ(v.settings.borrowRule, 1);
    EXPECT_EQ(std::pair(v.firstMinimum, v.firstMaximum), std::pair(11, 18));
    EXPECT_EQ(std::pair(v.secondMinimum, v.secondMaximum), std::pair(9, 9));
    EXPECT_TRUE(v.checkWorkingSteps);
    EXPECT_TRUE(v.fixesNumberForm);

    RunChoices panelChoices;
    panelChoices.numberType = NumberType::Decimal;
    panelChoices.blankLineMode = 3;
    const ExpressionRequest request = presetValuesRequest(v, 30, 5, panelChoices);
    EXPECT_EQ(request.operatorSigns(), "-");
    EXPECT_EQ(request.exerciseCount, 30);
    EXPECT_EQ(request.exercisesPerRow, 5);
    EXPECT_EQ(request.choices.numberType, NumberType::Whole); // the sheet's number form
    EXPECT_EQ(request.choices.blankLineMode, 3);              // the panel's other choices
    EXPECT_EQ(request.firstMinimum, 11);
    EXPECT_EQ(request.secondMaximum, 9);
    EXPECT_TRUE(request.checkWorkingSteps);
    EXPECT_EQ(request.columnWidth, 12);

    // Without a number type the panel's is drawn; a named width is kept; 整除 is "商为整数".
    const ExpressionRequest panels =
        presetValuesRequest(readPresetValues("division divisionMode=1 columnWidth=17"), 10, 4, panelChoices);
    EXPECT_EQ(panels.choices.numberType, NumberType::Decimal);
    EXPECT_EQ(panels.columnWidth, 17);
    EXPECT_TRUE(panels.integerQuotient);
}

TEST(PresetValues, linesTheTableDoesNotAllowAreRefused) {
    for (const char* line :
         {"addition stepz=2", "addition steps=11", "addition steps=two", "addition kind=猜谜", "steps=2",
          "addition first=10", "addition=true", "addition numberType=整数 precision=3"}) {
        EXPECT_THROW(readPresetValues(line), std::invalid_argument) << line;
    }
}
