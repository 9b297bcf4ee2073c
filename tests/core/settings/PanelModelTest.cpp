/*
 * Checks the panel model that stands behind the generator window: how each control opens, how
 * controls are named, and how the handlers a user event runs chain enabled states, list entries
 * and positions together. Every test starts from a fresh PanelModel. select, click and
 * setCheckedByUser act as user events: they run handlers and are refused on disabled controls or
 * positions outside the list. setCurrentIndex and setChecked change a control from code and run no
 * handler. Results are read through currentIndex, entries, isEnabled, isEffectivelyEnabled and
 * settings(), which turns the panel into the GenerationSettings record.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/kinds/KindCatalog.h"
#include "core/settings/PanelModel.h"

using namespace pellumo::core;

namespace {

using C = Control;

// ---- Start state --------------------------------------------------------------------------------

struct StartCase {
    // The control whose start state this case describes.
    Control control;
    // "" also stands for a list opened with no selection, such as the empty operand-kind lists.
    const char* text; // current entry, "" for no selection or a box
    bool enabled;
    bool checked;
    // Number of list entries; 0 for boxes, radio buttons and lists that open empty.
    std::size_t entryCount;
};

// Each case describes one control of the panel as it is on opening.
class StartState : public ::testing::TestWithParam<StartCase> {};

// SCOPED_TRACE adds the control's name to any failure, since the case name only holds the enum
// number.
TEST_P(StartState, controlOpensAsDesigned) {
    const StartCase& c = GetParam();
    const PanelModel panel;
    SCOPED_TRACE(std::string(controlName(c.control)));
    EXPECT_EQ(panel.currentText(c.control), c.text);
    EXPECT_EQ(panel.isEnabled(c.control), c.enabled);
    EXPECT_EQ(panel.isChecked(c.control), c.checked);
    EXPECT_EQ(panel.entries(c.control).size(), c.entryCount);
}

// Precision and the eight operand-kind lists open empty and disabled until a number type fills
// them. The result lists stay disabled until their box is checked. ResultMinimum has twelve
// entries against ResultMaximum's eleven. Each case is named after the control's enum number.
INSTANTIATE_TEST_SUITE_P(
    EveryControl, StartState,
    ::testing::Values(
        StartCase{C::ComputationRadio, "", true, true, 0},
        StartCase{C::WordProblemsRadio, "", true, false, 0},
        StartCase{C::StepCount, "1步运算", true, false, 10},
        StartCase{C::OperandRangeCheck, "", true, true, 0},
        StartCase{C::OperandMinimum, "0至", true, false, 11},
        StartCase{C::OperandMaximum, "10", true, false, 11},
        StartCase{C::ResultRangeCheck, "", true, false, 0},
        StartCase{C::ResultMinimum, "0至", false, false, 12},
        StartCase{C::ResultMaximum, "10", false, false, 11}, StartCase{C::NumberType, "整数", true, false, 4},
        StartCase{C::Precision, "", false, false, 0},
        StartCase{C::FormulaKind, "纯数", true, false, kindCatalog().size()},
        StartCase{C::ParenthesesCheck, "", false, false, 0},
        StartCase{C::ParenthesesMode, "随机添加", false, false, 4},
        StartCase{C::BracketsCheck, "", false, false, 0},
        StartCase{C::Difficulty, "普通难度", false, false, 5}, StartCase{C::AdditionCheck, "", true, true, 0},
        StartCase{C::SubtractionCheck, "", true, false, 0},
        StartCase{C::MultiplicationCheck, "", true, false, 0},
        StartCase{C::DivisionCheck, "", true, false, 0}, StartCase{C::FirstAddendKind, "", false, false, 0},
        StartCase{C::SecondAddendKind, "", false, false, 0}, StartCase{C::MinuendKind, "", false, false, 0},
        StartCase{C::SubtrahendKind, "", false, false, 0}, StartCase{C::FirstFactorKind, "", false, false, 0},
        StartCase{C::SecondFactorKind, "", false, false, 0}, StartCase{C::DividendKind, "", false, false, 0},
        StartCase{C::DivisorKind, "", false, false, 0},
        StartCase{C::IntegerQuotientCheck, "", false, false, 0},
        StartCase{C::ExerciseCount, "40道", true, false, 10}, StartCase{C::PerRow, "4个", true, false, 10},
        StartCase{C::Spacing, "6字符间隔", true, false, 10},
        StartCase{C::BlankLines, "不空行", true, false, 7}, StartCase{C::AutoCopyCheck, "", true, true, 0},
        StartCase{C::Grade, "一年级", false, false, 6}, StartCase{C::Semester, "上册", false, false, 2},
        StartCase{C::Method, "", false, false, 0}, StartCase{C::ProblemType, "", false, false, 0},
        StartCase{C::AdditionGroup, "", true, false, 0}, StartCase{C::SubtractionGroup, "", true, false, 0},
        StartCase{C::MultiplicationGroup, "", true, false, 0},
        StartCase{C::DivisionGroup, "", true, false, 0}),
    [](const auto& info) { return "control" + std::to_string(static_cast<int>(info.param.control)); });

TEST(StartState, settingsAreTheDefaultsOfTheRecord) {
    // The record's defaults document the opening panel; both must agree.
    EXPECT_EQ(PanelModel().settings(), GenerationSettings{});
}

// ---- Control names ------------------------------------------------------------------------------

TEST(ControlNames, everyNameIsUniqueAndMapsBack) {
    // insert reports false for a name already seen, which flags a duplicate.
    std::set<std::string_view> seen;
    for (const ControlInfo& info : allControls()) {
        EXPECT_TRUE(seen.insert(info.name).second) << info.name;
        // controlByName must be the exact inverse of the name table.
        EXPECT_EQ(controlByName(info.name), info.id) << info.name;
        // A control that sits inside a container must have a group box as that container.
        if (info.container) {
            EXPECT_EQ(controlInfo(*info.container).kind, ControlKind::GroupBox) << info.name;
        }
    }
    // With every name unique, this count shows allControls lists each control exactly once.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kControlCount));
    EXPECT_EQ(controlByName("operandMinimumList"), C::OperandMinimum);
    EXPECT_EQ(controlByName("perRowList"), C::PerRow);
    EXPECT_EQ(controlByName("operandRangeCheck"), C::OperandRangeCheck);
    // A name that no panel control has gives nullopt instead of some control.
    EXPECT_EQ(controlByName("fontList"), std::nullopt);
}

// The widgets are named by their role in lowerCamelCase ASCII, ending in their kind, so that a
// name says what the control is and a test or a remembered setting can find it on any system.
TEST(ControlNames, lowerCamelCaseEndingInTheKind) {
    // Maps each control kind to the suffix its name must end in.
    auto suffix = [](ControlKind kind) -> std::string_view {
        switch (kind) {
        case ControlKind::List:
            return "List";
        case ControlKind::CheckBox:
            return "Check";
        case ControlKind::RadioButton:
            return "Radio";
        case ControlKind::GroupBox:
            return "Group";
        }
        // Reached only by a value outside the enum; the empty suffix then passes ends_with for any
        // name.
        return {};
    };
    for (const ControlInfo& info : allControls()) {
        const std::string_view name = info.name;
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(name.front() >= 'a' && name.front() <= 'z') << name;
        for (char ch : name)
            EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
                << name;
        EXPECT_TRUE(name.ends_with(suffix(info.kind))) << name;
    }
}

TEST(ControlNames, operandKindListsInGeneratorOrder) {
    // This order is also the index order of settings().operandKinds: in the derivation test the
    // minuend kind lands at index 2 and the divisor kind at index 7.
    const std::vector<std::string_view> expected{
        "firstAddendKindList", "secondAddendKindList", "minuendKindList",  "subtrahendKindList",
        "firstFactorKindList", "secondFactorKindList", "dividendKindList", "divisorKindList"};
    std::vector<std::string_view> names;
    for (Control c : operandKindControls())
        names.push_back(controlName(c));
    EXPECT_EQ(names, expected);
}

// ---- User events --------------------------------------------------------------------------------

TEST(UserEvents, refusedOnDisabledControlsAndOutsideTheList) {
    PanelModel panel;
    // ResultMinimum keeps its opening position 1 ("0至") after the refused event.
    EXPECT_FALSE(panel.select(C::ResultMinimum, 0)); // disabled until "得数" is checked
    EXPECT_EQ(panel.currentIndex(C::ResultMinimum), 1);
    // StepCount has ten entries, so 10 and −1 both fall outside the list and the position stays 0.
    EXPECT_FALSE(panel.select(C::StepCount, 10));
    EXPECT_FALSE(panel.select(C::StepCount, -1));
    EXPECT_EQ(panel.currentIndex(C::StepCount), 0);
    // A click is not an event a list takes, and a selection is not one a check box takes.
    EXPECT_FALSE(panel.click(C::StepCount));
    EXPECT_FALSE(panel.select(C::AdditionCheck, 0));
    EXPECT_FALSE(panel.click(C::ParenthesesCheck)); // disabled with one step
    EXPECT_FALSE(panel.isChecked(C::ParenthesesCheck));

    // Word problems disable the four operation group boxes.
    panel.click(C::WordProblemsRadio);
    // A list inside a disabled group box takes no user event, though its own flag is set.
    panel.select(C::NumberType, NumberType::Decimal);
    EXPECT_TRUE(panel.isEnabled(C::FirstAddendKind));
    // isEnabled reports the control's own flag, while isEffectivelyEnabled also counts the
    // disabled group box that contains it.
    EXPECT_FALSE(panel.isEffectivelyEnabled(C::FirstAddendKind));
    EXPECT_FALSE(panel.select(C::FirstAddendKind, 1));
    EXPECT_FALSE(panel.click(C::SubtractionCheck));
}

TEST(UserEvents, codeSettersRunNoHandler) {
    PanelModel panel;
    // Position 2 is three steps; a user selection would enable the parentheses box, but a code
    // setter leaves it disabled.
    panel.setCurrentIndex(C::StepCount, 2);
    EXPECT_FALSE(panel.isEnabled(C::ParenthesesCheck));
    panel.setCurrentIndex(C::NumberType, NumberType::Decimal);
    EXPECT_TRUE(panel.entries(C::Precision).empty());
    panel.setCurrentIndex(C::OperandMaximum, 0);
    // Through select this minimum would push the maximum above it; through setCurrentIndex the
    // maximum stays at 0.
    panel.setCurrentIndex(C::OperandMinimum, 5);
    EXPECT_EQ(panel.currentIndex(C::OperandMaximum), 0);
    // Unlike select, which refuses a position outside the list, setCurrentIndex accepts it and
    // leaves the list with no selection (−1).
    panel.setCurrentIndex(C::Spacing, 42);
    EXPECT_EQ(panel.currentIndex(C::Spacing), -1);
}

TEST(UserEvents, radioButtonsExcludeEachOther) {
    PanelModel panel;
    EXPECT_TRUE(panel.click(C::WordProblemsRadio));
    EXPECT_TRUE(panel.isChecked(C::WordProblemsRadio));
    EXPECT_FALSE(panel.isChecked(C::ComputationRadio));
    // Clearing word problems from code checks computation again, so one of the two radio buttons
    // is always checked.
    panel.setChecked(C::WordProblemsRadio, false);
    EXPECT_TRUE(panel.isChecked(C::ComputationRadio));
}

TEST(UserEvents, listenerHearsEveryControlAHandlerChanges) {
    PanelModel panel;
    panel.select(C::OperandMaximum, 3);
    std::vector<Control> heard;
    // Installed after the first selection, so only the changes that follow are heard.
    panel.setChangeListener([&](Control c) { heard.push_back(c); });
    panel.select(C::OperandMinimum, 3); // "100至" with "100": the maximum moves too
    // Both changes are reported, in the order the handler makes them: first the chosen control,
    // then the one it moved.
    EXPECT_EQ(heard, (std::vector<Control>{C::OperandMinimum, C::OperandMaximum}));
    heard.clear();
    panel.select(C::StepCount, 0); // already on "1步运算", nothing changes
    // Selecting the position a list already shows reports no change.
    EXPECT_TRUE(heard.empty());
}

// ---- Handlers 1 to 4: enabling ------------------------------------------------------------------

TEST(StepCountHandler, parenthesesFollowOneOrMoreSteps) {
    PanelModel panel;
    // Position 2 is three steps.
    panel.select(C::StepCount, 2);
    EXPECT_TRUE(panel.isEnabled(C::ParenthesesCheck));
    EXPECT_FALSE(panel.isEnabled(C::BracketsCheck)); // never enabled by the step count
    panel.click(C::ParenthesesCheck);
    EXPECT_TRUE(panel.isEnabled(C::ParenthesesMode));

    panel.select(C::StepCount, 0);
    EXPECT_FALSE(panel.isEnabled(C::ParenthesesCheck));
    // Going back to one step disables both boxes again.
    EXPECT_FALSE(panel.isEnabled(C::BracketsCheck));
    // Neither the check state nor the mode list is touched.
    EXPECT_TRUE(panel.isChecked(C::ParenthesesCheck));
    EXPECT_TRUE(panel.isEnabled(C::ParenthesesMode));
    // A checked box reads as false while it is disabled.
    EXPECT_FALSE(panel.settings().parentheses);
}

TEST(ParenthesesHandler, modeListEnabledExactlyWhenChecked) {
    PanelModel panel;
    // Position 1 is two steps, which enables the parentheses box.
    panel.select(C::StepCount, 1);
    panel.click(C::ParenthesesCheck);
    EXPECT_TRUE(panel.isEnabled(C::ParenthesesMode));
    EXPECT_TRUE(panel.settings().parentheses);
    panel.click(C::ParenthesesCheck);
    EXPECT_FALSE(panel.isEnabled(C::ParenthesesMode));
    EXPECT_FALSE(panel.settings().parentheses);
}

TEST(RangeCheckHandlers, listsEnabledExactlyWhenChecked) {
    PanelModel panel;
    // The operand range box opens checked, so the first click clears it and disables both lists.
    panel.click(C::OperandRangeCheck);
    EXPECT_FALSE(panel.isEnabled(C::OperandMinimum));
    EXPECT_FALSE(panel.isEnabled(C::OperandMaximum));
    panel.click(C::OperandRangeCheck);
    EXPECT_TRUE(panel.isEnabled(C::OperandMinimum));
    EXPECT_TRUE(panel.isEnabled(C::OperandMaximum));

    // The result range box opens unchecked, so this click enables its lists.
    panel.click(C::ResultRangeCheck);
    EXPECT_TRUE(panel.isEnabled(C::ResultMinimum));
    EXPECT_TRUE(panel.isEnabled(C::ResultMaximum));
    // setCheckedByUser runs the same handler as a click.
    panel.setCheckedByUser(C::ResultRangeCheck, false);
    EXPECT_FALSE(panel.isEnabled(C::ResultMinimum));
    EXPECT_FALSE(panel.isEnabled(C::ResultMaximum));
}

// ---- Handlers 5 to 7: the ranges ----------------------------------------------------------------

struct RangeCase {
    // Minimum position before the event, set from code.
    int minimumBefore;
    int maximumBefore;
    // The list the user changes, and the position chosen in it.
    Control chosen;
    int chosenIndex;
    // Positions both lists must show after the handler.
    int minimumAfter;
    int maximumAfter;
};

class OperandRangeHandlers : public ::testing::TestWithParam<RangeCase> {};

TEST_P(OperandRangeHandlers, keepMinimumBelowMaximum) {
    const RangeCase& c = GetParam();
    PanelModel panel;
    // The starting pair is set from code so that no range handler runs before the event being
    // tested.
    panel.setCurrentIndex(C::OperandMinimum, c.minimumBefore);
    panel.setCurrentIndex(C::OperandMaximum, c.maximumBefore);
    ASSERT_TRUE(panel.select(c.chosen, c.chosenIndex));
    EXPECT_EQ(panel.currentIndex(C::OperandMinimum), c.minimumAfter);
    EXPECT_EQ(panel.currentIndex(C::OperandMaximum), c.maximumAfter);
}

// Operand positions as the cases use them: minimum 3 is "100至" and 10 is "10亿至"; maximum 0 is "9",
// 2 is "20", 3 is "100" and 4 is "1000".
INSTANTIATE_TEST_SUITE_P(
    Cases, OperandRangeHandlers,
    ::testing::Values(
        // minimum chosen: "100至" while the maximum shows "100" moves it to "1000"
        RangeCase{0, 3, C::OperandMinimum, 3, 3, 4},
        // "1至" and "10至" never move the maximum, even when it shows "9"
        RangeCase{0, 0, C::OperandMinimum, 1, 1, 0}, RangeCase{0, 0, C::OperandMinimum, 2, 2, 0},
        // above the maximum: the maximum goes one above the minimum
        RangeCase{0, 1, C::OperandMinimum, 5, 5, 6},
        // below the maximum: nothing moves
        RangeCase{0, 8, C::OperandMinimum, 5, 5, 8},
        // "10亿至" has no larger maximum: the maximum ends on "10亿"
        RangeCase{0, 3, C::OperandMinimum, 10, 10, 10}, RangeCase{0, 10, C::OperandMinimum, 10, 10, 10},
        // maximum chosen: "20" while the minimum shows "1000至" resets it to "0至"
        RangeCase{4, 6, C::OperandMaximum, 2, 0, 2},
        // "9" keeps a small minimum; the generate command catches "10至" to "9"
        RangeCase{2, 3, C::OperandMaximum, 0, 2, 0},
        // a maximum at or below the minimum pulls the minimum one below it
        RangeCase{5, 8, C::OperandMaximum, 4, 3, 4}, RangeCase{3, 8, C::OperandMaximum, 3, 2, 3},
        // a maximum above the minimum leaves it
        RangeCase{3, 8, C::OperandMaximum, 5, 3, 5}));

TEST(ResultRangeHandlers, rangeIsNotKeptOrdered) {
    PanelModel panel;
    panel.click(C::ResultRangeCheck);
    // Result minimum position 11 (1000000000) above maximum position 0 (9) is left as chosen; no
    // handler reorders the result range.
    panel.select(C::ResultMinimum, 11);
    panel.select(C::ResultMaximum, 0);
    EXPECT_EQ(panel.currentIndex(C::ResultMinimum), 11);
    EXPECT_EQ(panel.currentIndex(C::ResultMaximum), 0);
    EXPECT_EQ(panel.settings().resultMinimum, 1000000000);
    EXPECT_EQ(panel.settings().resultMaximum, 9);
}

// ---- Handlers 8 to 10: division -----------------------------------------------------------------

TEST(DivisionHandlers, integerQuotientEnabledExactlyWhenDivisionChecked) {
    PanelModel panel;
    // Checking division enables the integer-quotient box.
    panel.click(C::DivisionCheck);
    EXPECT_TRUE(panel.isEnabled(C::IntegerQuotientCheck));
    panel.click(C::IntegerQuotientCheck);
    // Clearing division disables the box but keeps its check.
    panel.click(C::DivisionCheck);
    EXPECT_FALSE(panel.isEnabled(C::IntegerQuotientCheck));
    // The generate command passes the checked state even while the box is disabled.
    EXPECT_TRUE(panel.isChecked(C::IntegerQuotientCheck));
    EXPECT_TRUE(panel.settings().integerQuotient);
}

TEST(DivisionHandlers, integerQuotientClickEitherWayResetsDividendToRandom) {
    PanelModel panel;
    // Decimals give the dividend list entries, so a reset to position 0 can be seen.
    panel.select(C::NumberType, NumberType::Decimal);
    panel.click(C::DivisionCheck);
    for (bool checked : {true, false}) {
        // Before each user click, the dividend is put on position 2 and the box is set from code
        // to the opposite state, so the handler's reset and the new check state can both be
        // checked.
        panel.select(C::DividendKind, 2);
        panel.setChecked(C::IntegerQuotientCheck, !checked);
        ASSERT_TRUE(panel.setCheckedByUser(C::IntegerQuotientCheck, checked));
        EXPECT_EQ(panel.currentText(C::DividendKind), "随机") << checked;
        EXPECT_EQ(panel.isChecked(C::IntegerQuotientCheck), checked);
    }
}

TEST(DivisionHandlers, integerQuotientClickOnEmptyDividendListLeavesNoSelection) {
    // With whole numbers the dividend list is empty, so the reset to position 0 finds nothing and
    // leaves −1.
    PanelModel panel;
    panel.click(C::DivisionCheck);
    EXPECT_TRUE(panel.click(C::IntegerQuotientCheck));
    EXPECT_EQ(panel.currentIndex(C::DividendKind), -1);
    // The empty selection reaches the record as −1 in the dividend's slot.
    EXPECT_EQ(panel.settings().operandKinds[Dividend], -1);
}

TEST(DivisionHandlers, otherDividendEntryUnchecksIntegerQuotient) {
    PanelModel panel;
    panel.select(C::NumberType, NumberType::Decimal);
    panel.click(C::DivisionCheck);
    panel.click(C::IntegerQuotientCheck);
    // Position 0 ("随机") leaves the integer-quotient box checked.
    panel.select(C::DividendKind, 0);
    EXPECT_TRUE(panel.isChecked(C::IntegerQuotientCheck));
    panel.select(C::DividendKind, 1);
    EXPECT_FALSE(panel.isChecked(C::IntegerQuotientCheck));
    // Clearing the box from code runs no handler, so the dividend stays on position 1 instead of
    // being reset to 0 as a user click would do.
    EXPECT_EQ(panel.currentIndex(C::DividendKind), 1); // unchecking from code runs no handler
}

// ---- Handler 11: formula kind -------------------------------------------------------------------

class LawAndSimplifiedKinds : public ::testing::TestWithParam<int> {};

TEST_P(LawAndSimplifiedKinds, forceAdditionAndLockOperations) {
    const int kind = GetParam();
    PanelModel panel;
    // Subtraction is switched on and addition off before the kind is chosen.
    panel.click(C::SubtractionCheck);
    panel.click(C::AdditionCheck); // "加法" off, "减法" on
    ASSERT_TRUE(panel.select(C::FormulaKind, kind));

    // Choosing the kind puts the addition check back on. Subtraction keeps its check and
    // multiplication stays clear.
    EXPECT_TRUE(panel.isChecked(C::AdditionCheck));
    EXPECT_TRUE(panel.isChecked(C::SubtractionCheck));
    EXPECT_FALSE(panel.isChecked(C::MultiplicationCheck));
    for (Control op : {C::AdditionCheck, C::SubtractionCheck, C::MultiplicationCheck, C::DivisionCheck})
        EXPECT_FALSE(panel.isEnabled(op)) << controlName(op);
    // One step becomes two, with the maximum "100" and the parentheses offered.
    EXPECT_EQ(panel.currentText(C::StepCount), "2步运算");
    EXPECT_EQ(panel.currentText(C::OperandMaximum), "100");
    EXPECT_TRUE(panel.isEnabled(C::ParenthesesCheck));
    // From one step, the switch enables the parentheses mode list even though the parentheses box
    // stays clear.
    EXPECT_TRUE(panel.isEnabled(C::ParenthesesMode));
    EXPECT_FALSE(panel.isChecked(C::ParenthesesCheck));
    EXPECT_FALSE(panel.isEnabled(C::Difficulty));
    // Only SimplifiedAddSub raises a "0至" minimum to "10至".
    EXPECT_EQ(panel.currentText(C::OperandMinimum), kind == FormulaKind::SimplifiedAddSub ? "10至" : "0至");

    // Another kind gives the four boxes back with their check states as they are.
    panel.select(C::FormulaKind, FormulaKind::Plain);
    // Choosing Plain enables all four operation boxes again and leaves their check states as they
    // were.
    for (Control op : {C::AdditionCheck, C::SubtractionCheck, C::MultiplicationCheck, C::DivisionCheck})
        EXPECT_TRUE(panel.isEnabled(op)) << controlName(op);
    EXPECT_TRUE(panel.isChecked(C::AdditionCheck));
    EXPECT_TRUE(panel.isChecked(C::SubtractionCheck));
}

// The five kinds that force addition and lock the operation boxes.
INSTANTIATE_TEST_SUITE_P(KindsThreeToSeven, LawAndSimplifiedKinds,
                         ::testing::Values(FormulaKind::AdditionLaws, FormulaKind::MultiplicationLaws,
                                           FormulaKind::Distributive, FormulaKind::SimplifiedAddSub,
                                           FormulaKind::SimplifiedFourOps));

TEST(FormulaKindHandler, moreThanOneStepKeepsStepsAndMaximum) {
    PanelModel panel;
    // Position 4 is five steps, so the one-step branch of the kind handler does not run.
    panel.select(C::StepCount, 4);
    panel.select(C::OperandMaximum, 6);
    panel.select(C::FormulaKind, FormulaKind::AdditionLaws);
    EXPECT_EQ(panel.currentIndex(C::StepCount), 4);
    EXPECT_EQ(panel.currentIndex(C::OperandMaximum), 6);
    // The mode list stays disabled: the switch enables it only when it starts from one step, and
    // the parentheses box was never checked.
    EXPECT_FALSE(panel.isEnabled(C::ParenthesesMode));
}

TEST(FormulaKindHandler, simplifiedAddSubRaisesSmallMinimumOnly) {
    PanelModel panel;
    // Two steps, so neither the steps nor the maximum are changed by the kind.
    panel.select(C::StepCount, 1);
    panel.select(C::OperandMaximum, 8);
    panel.select(C::OperandMinimum, 5);
    panel.select(C::FormulaKind, FormulaKind::SimplifiedAddSub);
    // Minimum position 5 is already above "10至", so SimplifiedAddSub leaves it.
    EXPECT_EQ(panel.currentIndex(C::OperandMinimum), 5);
    EXPECT_EQ(panel.currentIndex(C::OperandMaximum), 8);
}

TEST(FormulaKindHandler, oneStepSwitchCanLeaveMinimumAtMaximum) {
    // "100至" stays while the maximum drops to "100"; the generate command settles it later.
    PanelModel panel;
    // Maximum 8 with minimum 3 ("100至") is a valid pair before the switch.
    panel.select(C::OperandMaximum, 8);
    panel.select(C::OperandMinimum, 3);
    panel.select(C::FormulaKind, FormulaKind::AdditionLaws);
    EXPECT_EQ(panel.currentIndex(C::OperandMinimum), 3);
    // From one step the maximum drops to position 3 ("100"), level with the minimum; no range
    // handler runs to separate them.
    EXPECT_EQ(panel.currentIndex(C::OperandMaximum), 3);
}

TEST(FormulaKindHandler, difficultyOnlyForComparison) {
    PanelModel panel;
    // Walks every formula kind in catalog order.
    for (int kind = 0; kind < static_cast<int>(formulaKindEntries().size()); ++kind) {
        panel.select(C::FormulaKind, kind);
        EXPECT_EQ(panel.isEnabled(C::Difficulty), kind == FormulaKind::Comparison) << kind;
        // Difficulty reads 1 only while comparison enables the list, and −1 for any other kind.
        EXPECT_EQ(panel.settings().difficulty, kind == FormulaKind::Comparison ? 1 : -1) << kind;
        // Addition stays checked for every kind: it opens checked and the law kinds force it on.
        EXPECT_TRUE(panel.isChecked(C::AdditionCheck)) << kind;
    }
}

// ---- Handler 12 and choosing word problems ------------------------------------------------------

TEST(ProblemClassHandlers, wordProblemsSwitchTheCalculationControlsOff) {
    PanelModel panel;
    // This click clears addition, which opens checked; the next one checks multiplication.
    panel.click(C::AdditionCheck);
    panel.click(C::MultiplicationCheck);
    ASSERT_TRUE(panel.click(C::WordProblemsRadio));

    for (Control c : {C::Grade, C::Method, C::ProblemType, C::Semester, C::BlankLines, C::Difficulty})
        EXPECT_TRUE(panel.isEnabled(c)) << controlName(c);
    for (Control c : {C::FormulaKind, C::PerRow, C::Spacing, C::AdditionGroup, C::SubtractionGroup,
                      C::MultiplicationGroup, C::DivisionGroup})
        EXPECT_FALSE(panel.isEnabled(c)) << controlName(c);
    // Word problems set the exercise count to "10道".
    EXPECT_EQ(panel.currentText(C::ExerciseCount), "10道");
    // Addition reads checked after the switch, yet it is not effectively enabled because its group
    // box is off.
    EXPECT_TRUE(panel.isChecked(C::AdditionCheck));
    EXPECT_FALSE(panel.isEffectivelyEnabled(C::AdditionCheck));
    EXPECT_FALSE(panel.isEffectivelyEnabled(C::IntegerQuotientCheck));

    const GenerationSettings s = panel.settings();
    EXPECT_EQ(s.problemClass, ProblemClass::WordProblems);
    EXPECT_EQ(s.exerciseCount, 10);
    // Difficulty is enabled for word problems and reaches the record as 1.
    EXPECT_EQ(s.difficulty, 1);
    EXPECT_TRUE(s.addition);
    EXPECT_TRUE(s.multiplication);
}

TEST(ProblemClassHandlers, calculationSwitchesBackAndResetsCountAndBlankLines) {
    PanelModel panel;
    // Comparison is chosen first so that the difficulty list is enabled before the switch.
    panel.select(C::FormulaKind, FormulaKind::Comparison);
    panel.click(C::WordProblemsRadio);
    // The method list is filled from code with position 0.
    panel.setEntries(C::Method, methodEntries(), 0);
    panel.select(C::ExerciseCount, 7);
    panel.select(C::BlankLines, 2);
    ASSERT_TRUE(panel.click(C::ComputationRadio));

    for (Control c : {C::Grade, C::Method, C::ProblemType, C::Semester, C::Difficulty})
        EXPECT_FALSE(panel.isEnabled(c)) << controlName(c);
    for (Control c : {C::FormulaKind, C::PerRow, C::Spacing, C::AdditionGroup, C::SubtractionGroup,
                      C::MultiplicationGroup, C::DivisionGroup, C::BlankLines})
        EXPECT_TRUE(panel.isEnabled(c)) << controlName(c);
    // Going back resets the count to "40道" and the blank lines to "不空行".
    EXPECT_EQ(panel.currentText(C::ExerciseCount), "40道");
    EXPECT_EQ(panel.currentText(C::BlankLines), "不空行");
    // The kind stays "比大小" but its difficulty list is off until the kind is chosen again.
    EXPECT_EQ(panel.currentIndex(C::FormulaKind), FormulaKind::Comparison);
    EXPECT_EQ(panel.settings().difficulty, -1);
    // The method list keeps what the selectors put there.
    EXPECT_EQ(panel.currentText(C::Method), "纯文");
}

// ---- Handlers 13 and 14: number type and precision ----------------------------------------------

struct NumberTypeCase {
    // Number type position chosen by the user.
    int type;
    // Entries the precision list must hold, and the one it must show.
    std::vector<std::string> precision;
    const char* selected;
    // Entries each operand-kind list must get; 0 leaves the lists with no selection.
    std::size_t kindCount;
    // What settings() reports for decimal places after the selection.
    int decimalPlaces;
};

class NumberTypeHandler : public ::testing::TestWithParam<NumberTypeCase> {};

TEST_P(NumberTypeHandler, fillsPrecisionAndOperandKinds) {
    const NumberTypeCase& c = GetParam();
    PanelModel panel;
    // A user selection is needed: setCurrentIndex would fill nothing.
    ASSERT_TRUE(panel.select(C::NumberType, c.type));
    EXPECT_TRUE(panel.isEnabled(C::Precision));
    EXPECT_EQ(panel.entries(C::Precision), c.precision);
    EXPECT_EQ(panel.currentText(C::Precision), c.selected);
    for (Control k : operandKindControls()) {
        EXPECT_TRUE(panel.isEnabled(k)) << controlName(k);
        EXPECT_EQ(panel.entries(k).size(), c.kindCount) << controlName(k);
        // A list that was filled opens on position 0; an empty one shows −1.
        EXPECT_EQ(panel.currentIndex(k), c.kindCount ? 0 : -1) << controlName(k);
    }
    EXPECT_EQ(panel.settings().decimalPlaces, c.decimalPlaces);

    // Back to whole numbers: every list emptied and disabled.
    panel.select(C::NumberType, NumberType::Whole);
    EXPECT_FALSE(panel.isEnabled(C::Precision));
    EXPECT_TRUE(panel.entries(C::Precision).empty());
    for (Control k : operandKindControls()) {
        EXPECT_FALSE(panel.isEnabled(k));
        EXPECT_TRUE(panel.entries(k).empty());
    }
    const GenerationSettings s = panel.settings();
    EXPECT_EQ(s.precisionIndex, -1);
    EXPECT_EQ(s.decimalPlaces, 0);
    // All eight operand-kind slots read −1 once their lists are empty.
    EXPECT_EQ(s.operandKinds, (std::array<int, 8>{-1, -1, -1, -1, -1, -1, -1, -1}));
}

// Powers report −1 decimal places. Fractions enable the kind lists without giving them entries.
INSTANTIATE_TEST_SUITE_P(
    Types, NumberTypeHandler,
    ::testing::Values(
        NumberTypeCase{NumberType::Decimal,
                       {"随机", "最多1位", "最多2位", "最多3位", "最多4位", "最多5位", "最多6位"},
                       "最多1位",
                       3,
                       1},
        NumberTypeCase{NumberType::Power, {"2次方", "3次方", "4次方", "n次方", "10的n次方"}, "2次方", 3, -1},
        // fractions: the operand-kind lists are enabled but keep their (here no) entries
        NumberTypeCase{NumberType::Fraction, {"同分母", "异分母"}, "同分母", 0, 0}));

TEST(PrecisionHandler, randomAndSixPlacesOfferAllSixDecimalEntries) {
    PanelModel panel;
    panel.select(C::NumberType, NumberType::Decimal);
    // Pairs of precision position and the entry count each kind list must then have: places + 2
    // entries, "随机", "整数" and one per place. So 1 place gives 3 and 4 places give 6, while random
    // (0) and six places (6) both give 8.
    const std::pair<int, std::size_t> cases[] = {{0, 8}, {6, 8}, {1, 3}, {4, 6}};
    for (const auto& [precision, count] : cases) {
        // Moving one list off position 0 before each choice shows that the precision handler puts
        // every list back on 0.
        panel.select(C::SecondFactorKind, 1);
        ASSERT_TRUE(panel.select(C::Precision, precision));
        for (Control k : operandKindControls()) {
            EXPECT_EQ(panel.entries(k).size(), count) << precision;
            EXPECT_EQ(panel.currentIndex(k), 0) << precision;
        }
    }
    panel.select(C::Precision, 0);
    // Random precision reports −1 decimal places, and the lists end on the six-place entry.
    EXPECT_EQ(panel.settings().decimalPlaces, -1);
    EXPECT_EQ(panel.entries(C::DivisorKind).back(), "六位小数");
}

TEST(PrecisionHandler, fractionKeepsEntriesOfTheTypeBefore) {
    PanelModel panel;
    panel.select(C::NumberType, NumberType::Decimal);
    // Decimal precision 2 fills the kind lists with four entries.
    panel.select(C::Precision, 2);
    panel.select(C::NumberType, NumberType::Fraction);
    // The fraction precision entry leaves those lists as the decimal type filled them.
    ASSERT_TRUE(panel.select(C::Precision, 1)); // "异分母"
    EXPECT_EQ(panel.entries(C::FirstAddendKind), (EntryList{"随机", "整数", "一位小数", "二位小数"}));
    // Fractions report 0 decimal places, while the precision position is still passed on.
    EXPECT_EQ(panel.settings().decimalPlaces, 0);
    EXPECT_EQ(panel.settings().precisionIndex, 1);
}

// ---- Settings derivation ------------------------------------------------------------------------

TEST(SettingsDerivation, uncheckedRangesGiveTheWideOperandRangeAndNoResultCheck) {
    PanelModel panel;
    panel.click(C::ResultRangeCheck);
    // Result minimum position 0 is −100000000 and maximum position 4 is 1000.
    panel.select(C::ResultMinimum, 0);
    panel.select(C::ResultMaximum, 4);
    GenerationSettings s = panel.settings();
    EXPECT_EQ(s.resultMinimum, -100000000);
    EXPECT_EQ(s.resultMaximum, 1000);

    // With both boxes cleared, the operands take the wide range 1 to 999999999 and both result
    // bounds read 0.
    panel.click(C::OperandRangeCheck);
    panel.click(C::ResultRangeCheck);
    s = panel.settings();
    EXPECT_EQ(s.operandMinimum, 1);
    EXPECT_EQ(s.operandMaximum, 999999999);
    EXPECT_EQ(s.resultMinimum, 0);
    EXPECT_EQ(s.resultMaximum, 0);
    // With the nine-digit maximum and the default spacing of 6: 9 × 3 + 1 + 6 = 34.
    EXPECT_EQ(s.columnWidth, 9 * 3 + 1 + 6);
}

TEST(SettingsDerivation, disabledBoxesReadAsFalseAndMissingSelectionsAsDefined) {
    PanelModel panel;
    panel.setChecked(C::ParenthesesCheck, true); // checked, but disabled with one step
    panel.setChecked(C::BracketsCheck, true);    // always disabled
    // Spacing with no selection reads as 0, so the width has no spacing term: with the maximum 10,
    // 2 × 3 + 1 = 7.
    panel.setCurrentIndex(C::Spacing, -1);
    GenerationSettings s = panel.settings();
    EXPECT_FALSE(s.parentheses);
    EXPECT_FALSE(s.brackets);
    EXPECT_EQ(s.spacing, 0);
    EXPECT_EQ(s.columnWidth, 2 * 3 + 1);
    // The method and problem type lists open empty, so they read as −1.
    EXPECT_EQ(s.methodIndex, -1);
    EXPECT_EQ(s.problemTypeIndex, -1);
}

TEST(SettingsDerivation, everyListPositionReachesTheRecord) {
    PanelModel panel;
    // Each selection maps a position to its value in the record: steps 2 to 3, minimum 2 to 10,
    // maximum 4 to 1000, count 9 to 100, per row 0 to 1, spacing 9 to 20.
    panel.select(C::StepCount, 2);
    panel.click(C::ParenthesesCheck);
    panel.select(C::ParenthesesMode, 1);
    panel.select(C::OperandMinimum, 2);
    panel.select(C::OperandMaximum, 4);
    panel.select(C::NumberType, NumberType::Decimal);
    panel.select(C::Precision, 2);
    panel.click(C::SubtractionCheck);
    panel.click(C::DivisionCheck);
    panel.select(C::MinuendKind, 3);
    panel.select(C::DivisorKind, 1);
    panel.select(C::ExerciseCount, 9);
    panel.select(C::PerRow, 0);
    panel.select(C::Spacing, 9);
    panel.select(C::BlankLines, 3);
    // Auto copy opens checked, so this click clears it.
    panel.click(C::AutoCopyCheck);
    panel.select(C::FormulaKind, FormulaKind::FillInBlank);

    const GenerationSettings s = panel.settings();
    EXPECT_EQ(s.problemClass, ProblemClass::Computation);
    EXPECT_EQ(s.formulaKind, FormulaKind::FillInBlank);
    EXPECT_EQ(s.stepCount, 3);
    EXPECT_TRUE(s.parentheses);
    EXPECT_EQ(s.parenthesesMode, 1);
    EXPECT_EQ(s.operandMinimum, 10);
    EXPECT_EQ(s.operandMaximum, 1000);
    EXPECT_EQ(s.numberType, NumberType::Decimal);
    EXPECT_EQ(s.precisionIndex, 2);
    EXPECT_EQ(s.decimalPlaces, 2);
    EXPECT_TRUE(s.addition);
    EXPECT_TRUE(s.subtraction);
    EXPECT_FALSE(s.multiplication);
    EXPECT_TRUE(s.division);
    // Minuend kind 3 and divisor kind 1 land in their slots of the generator-order array; the
    // other lists stay on 0.
    EXPECT_EQ(s.operandKinds, (std::array<int, 8>{0, 0, 3, 0, 0, 0, 0, 1}));
    // The integer-quotient box was never clicked, so it reads false.
    EXPECT_FALSE(s.integerQuotient);
    EXPECT_EQ(s.difficulty, -1);
    EXPECT_EQ(s.exerciseCount, 100);
    EXPECT_EQ(s.exercisesPerRow, 1);
    EXPECT_EQ(s.spacing, 20);
    EXPECT_EQ(s.blankLineMode, 3);
    EXPECT_FALSE(s.autoCopy);
    // The calculation width, then "=" and an answer as long as the operand maximum with its places.
    EXPECT_EQ(s.columnWidth, (4 + 2) * 5 + 3 + 20 + 1 + 4 + 2);
}

} // namespace
