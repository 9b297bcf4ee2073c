/*
 * Covers the checks run on GenerationSettings before a sheet is made. Each check returns an
 * optional refusal that says how to present it (a message box or output text), with title,
 * message, icon, status text and a panel correction. applyCorrection carries that correction out
 * on a PanelModel and settleEqualOperandBounds adjusts two equal operand positions, so both are
 * checked by reading the panel's settings back through checkOperandRange.
 */
#include <gtest/gtest.h>

#include "core/kinds/KindCatalog.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsValidation.h"

using namespace pellumo::core;

namespace {

TEST(OperationCheck, refusesOnlyWhenNoOperationIsChecked) {
    GenerationSettings s;
    // This refuses only if every operation is off in the default settings once addition is
    // cleared, so the default has addition on and the other three off.
    s.addition = false;
    const auto refusal = checkOperationChosen(s);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->presentation, RefusalPresentation::MessageBox);
    EXPECT_EQ(refusal->title, "重要提示");
    EXPECT_EQ(refusal->message, "我不知道干什么");
    EXPECT_EQ(refusal->icon, RefusalIcon::Information);
    EXPECT_EQ(refusal->statusText, "");
    EXPECT_EQ(refusal->correction, PanelCorrection::None);

    // Pointer-to-member loop: turning on any one of the four operations alone is enough to pass.
    for (bool GenerationSettings::*flag :
         {&GenerationSettings::addition, &GenerationSettings::subtraction,
          &GenerationSettings::multiplication, &GenerationSettings::division}) {
        GenerationSettings one = s;
        one.*flag = true;
        EXPECT_FALSE(checkOperationChosen(one));
    }
}

TEST(FormulaKindCheck, onlyAPositionPastTheCatalogHasNoGenerator) {
    const int catalogSize = static_cast<int>(kindCatalog().size());
    // The loop runs one past the catalog. Positions 0 to size−1 each have a generator and pass,
    // and only the position equal to the catalog size is refused, as output text rather than a
    // message box.
    for (int kind = 0; kind <= catalogSize; ++kind) {
        GenerationSettings s;
        s.formulaKind = kind;
        const auto refusal = checkFormulaKindAvailable(s);
        ASSERT_EQ(refusal.has_value(), kind == catalogSize) << kind;
        if (refusal) {
            EXPECT_EQ(refusal->presentation, RefusalPresentation::OutputText);
            EXPECT_EQ(refusal->message, "暂时没有这项功能");
        }
    }
}

// A word-problem sheet skips the formula-kind check, so a kind left out of range in the disabled
// list does not block it.
TEST(FormulaKindCheck, wordProblemsIgnoreTheKindLeftInTheDisabledList) {
    GenerationSettings s;
    s.formulaKind = static_cast<int>(kindCatalog().size());
    s.problemClass = ProblemClass::WordProblems;
    EXPECT_FALSE(checkFormulaKindAvailable(s));
}

TEST(OperandRangeCheck, refusesMaximumBelowMinimumAndResetsMinimum) {
    // Only a maximum strictly below the minimum is refused. Equal bounds, including 1000000000 on
    // both sides, and a wide range pass.
    const std::tuple<int, int, bool> cases[] = {{10, 9, true},
                                                {0, 10, false},
                                                {100, 100, false},
                                                {1000000000, 1000000000, false},
                                                {1, 999999999, false}};
    for (const auto& [minimum, maximum, refused] : cases) {
        GenerationSettings s;
        s.operandMinimum = minimum;
        s.operandMaximum = maximum;
        EXPECT_EQ(checkOperandRange(s).has_value(), refused) << minimum << " " << maximum;
    }

    PanelModel panel;
    panel.select(Control::OperandMaximum, 3);
    panel.select(Control::OperandMinimum, 2);
    panel.select(Control::OperandMaximum, 0); // "10至" to "9"
    const auto refusal = checkOperandRange(panel.settings());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, "一般错误");
    EXPECT_EQ(refusal->message, "运算数据起止设置错误，请重新设置");
    EXPECT_EQ(refusal->icon, RefusalIcon::Error);
    EXPECT_EQ(refusal->statusText, "设置错误");
    // The correction sets the minimum list to "0至", which makes the range valid again, as the
    // second check confirms.
    applyCorrection(panel, refusal->correction);
    EXPECT_EQ(panel.currentText(Control::OperandMinimum), "0至");
    EXPECT_FALSE(checkOperandRange(panel.settings()));
}

TEST(SettleOperandBounds, equalPositionsMoveTheMaximumUp) {
    PanelModel panel;
    // Both lists are put at position 3. Settling moves the maximum on to "1000", so the range
    // stays valid.
    panel.setCurrentIndex(Control::OperandMinimum, 3);
    panel.setCurrentIndex(Control::OperandMaximum, 3);
    settleEqualOperandBounds(panel);
    EXPECT_EQ(panel.currentText(Control::OperandMaximum), "1000");
    EXPECT_FALSE(checkOperandRange(panel.settings()));

    // Small equal positions stay ("10至" with "10" is a valid range of one number).
    panel.setCurrentIndex(Control::OperandMinimum, 1);
    panel.setCurrentIndex(Control::OperandMaximum, 1);
    settleEqualOperandBounds(panel);
    EXPECT_EQ(panel.currentIndex(Control::OperandMaximum), 1);
}

} // namespace
