// The remembered panel: whatever a user did to the panel, capturing it and putting it back on a
// panel in its start state gives the same panel, control for control (entries, position, checked,
// enabled), through the handlers a click runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/PanelMemory.h"
#include "core/settings/PanelModel.h"

using namespace pellumo::core;

namespace {

using C = Control;

// One user event: a list position, or a check box's or radio button's new state.
struct Event {
    Control control;
    int value;
};

void apply(PanelModel& panel, const Event& e) {
    const ControlKind kind = controlInfo(e.control).kind;
    bool accepted = false;
    if (kind == ControlKind::List)
        accepted = panel.select(e.control, e.value);
    else if (kind == ControlKind::CheckBox)
        accepted = panel.setCheckedByUser(e.control, e.value != 0);
    else
        accepted = panel.click(e.control);
    ASSERT_TRUE(accepted) << std::string(controlName(e.control));
}

void expectSamePanel(const PanelModel& actual, const PanelModel& expected) {
    for (const ControlInfo& info : allControls()) {
        SCOPED_TRACE(std::string(info.name));
        EXPECT_EQ(actual.entries(info.id), expected.entries(info.id));
        EXPECT_EQ(actual.currentIndex(info.id), expected.currentIndex(info.id));
        EXPECT_EQ(actual.isChecked(info.id), expected.isChecked(info.id));
        EXPECT_EQ(actual.isEnabled(info.id), expected.isEnabled(info.id));
    }
    EXPECT_EQ(actual.settings(), expected.settings());
}

struct MemoryCase {
    const char* name;
    std::vector<Event> events;
};

class PanelMemoryRoundTrip : public testing::TestWithParam<MemoryCase> {};

TEST_P(PanelMemoryRoundTrip, restoredPanelEqualsTheOneCaptured) {
    PanelModel used;
    for (const Event& e : GetParam().events)
        apply(used, e);

    std::vector<Control> handled;
    PanelModel restored;
    restorePanel(restored, capturePanel(used), [&handled](Control c) { handled.push_back(c); });
    expectSamePanel(restored, used);
    // Every change went through a user event unless the control was held disabled.
    if (!GetParam().events.empty()) {
        EXPECT_FALSE(handled.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    UserSessions, PanelMemoryRoundTrip,
    testing::Values(
        MemoryCase{"untouched", {}},
        MemoryCase{"comparisonWithDifficulty", {{C::FormulaKind, 9}, {C::Difficulty, 3}, {C::PerRow, 2}}},
        MemoryCase{"decimalsWithParentheses",
                   {{C::NumberType, 1},
                    {C::Precision, 2},
                    {C::StepCount, 2},
                    {C::ParenthesesCheck, 1},
                    {C::ParenthesesMode, 2},
                    {C::ExerciseCount, 9},
                    {C::Spacing, 3},
                    {C::FirstAddendKind, 3},
                    {C::DivisionCheck, 1},
                    {C::DividendKind, 2},
                    {C::DivisorKind, 1}}},
        MemoryCase{"rangesAndDivision",
                   {{C::ResultRangeCheck, 1},
                    {C::ResultMinimum, 2},
                    {C::ResultMaximum, 3},
                    {C::DivisionCheck, 1},
                    {C::IntegerQuotientCheck, 1},
                    {C::AdditionCheck, 0},
                    {C::BlankLines, 3},
                    {C::AutoCopyCheck, 0},
                    {C::OperandRangeCheck, 0}}},
        MemoryCase{
            "verticalFormThenBackToPlain",
            {{C::FormulaKind, 10}, {C::OperandMinimum, 2}, {C::FormulaKind, 0}, {C::OperandMaximum, 4}}},
        MemoryCase{"wordProblems", {{C::WordProblemsRadio, 1}, {C::Grade, 2}, {C::Semester, 1}}}),
    [](const testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.name); });

TEST_P(PanelMemoryRoundTrip, resetPutsThePanelBackAsAtTheFirstStart) {
    PanelModel used;
    for (const Event& e : GetParam().events)
        apply(used, e);
    int shown = 0;
    used.setChangeListener([&shown](Control) { ++shown; });
    resetPanel(used);
    expectSamePanel(used, PanelModel{});
    // The window's widgets follow the model through its change listener.
    if (!GetParam().events.empty()) {
        EXPECT_GT(shown, 0);
    }
}

TEST(PanelMemory, valuesThatNoLongerFitAreSkipped) {
    PanelValues values = capturePanel(PanelModel{});
    values[std::string(controlInfo(C::FormulaKind).name)] = 99; // past the end of the list
    values[std::string(controlInfo(C::StepCount).name)] = -5;   // no position
    values["noSuchControl"] = 3;                                // a control this program does not have
    values[std::string(controlInfo(C::PerRow).name)] = 1;       // a value that fits is still taken
    PanelModel restored;
    restorePanel(restored, values);
    PanelModel expected;
    ASSERT_TRUE(expected.select(C::PerRow, 1));
    expectSamePanel(restored, expected);
}

TEST(PanelMemory, captureNamesEveryControlAUserCanSet) {
    const PanelValues values = capturePanel(PanelModel{});
    for (const ControlInfo& info : allControls()) {
        const bool settable = info.kind != ControlKind::GroupBox;
        EXPECT_EQ(values.count(std::string(info.name)), settable ? 1U : 0U) << info.name;
    }
}

} // namespace
