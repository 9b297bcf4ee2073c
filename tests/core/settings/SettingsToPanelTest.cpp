// Settings put back on the panel read back as the same settings, whatever the panel showed
// before: the section of a sheet re-taken into the panel is the section that was added.

#include <gtest/gtest.h>

#include <functional>

#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"
#include "core/settings/SettingsToPanel.h"

using namespace pellumo::core;

namespace {

// One named starting panel. choose makes its selections on a fresh PanelModel, and the settings
// read back from it become the target for applySettingsToPanel.
struct Case {
    const char* name;
    std::function<void(PanelModel&)> choose;
};

// gtest finds PrintTo in the parameter's namespace and prints a failing case by name instead of by
// bytes, since the std::function member cannot be printed.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The panel's own values, which a section does not carry.
GenerationSettings withoutPanelOwn(GenerationSettings s) {
    // The parameter is a copy. Both sides of the comparison get autoCopy forced to true, so a
    // difference in that field alone never fails the test.
    s.autoCopy = true;
    return s;
}

} // namespace

class SettingsToPanel : public ::testing::TestWithParam<Case> {};

TEST_P(SettingsToPanel, readsBackTheSameSettings_fromAnyStartingPanel) {
    PanelModel chosen;
    GetParam().choose(chosen);
    // The target comes from a real panel, so it only holds values the panel can show and the round
    // trip can expect to reproduce.
    const GenerationSettings wanted = chosen.settings();

    // A fresh panel, and one left in a very different state.
    PanelModel fresh;
    // The busy panel differs from the default in number type, formula kind, result-range check,
    // per-row count and, through the radio click, the problem class, so applying must overwrite
    // each of them.
    PanelModel busy;
    busy.select(Control::NumberType, NumberType::Decimal);
    busy.select(Control::FormulaKind, FormulaKind::Distributive);
    busy.setCheckedByUser(Control::ResultRangeCheck, true);
    busy.select(Control::PerRow, 7);
    busy.click(Control::WordProblemsRadio);
    // Both panels take the same settings. Equal results from both show that applySettingsToPanel
    // sets each value the comparison covers and does not lean on a panel's defaults.
    for (PanelModel* panel : {&fresh, &busy}) {
        applySettingsToPanel(*panel, wanted);
        // The case name is streamed because each case runs this check twice and the message must
        // say which starting choice failed.
        EXPECT_EQ(withoutPanelOwn(panel->settings()), withoutPanelOwn(wanted)) << GetParam().name;
    }
}

// The name generator gives case0, case1 and so on, because the descriptive names contain spaces
// and non-ASCII characters that gtest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Panels, SettingsToPanel,
    ::testing::Values(Case{"start", [](PanelModel&) {}},
                      Case{"two steps, subtraction, 7 a row, 70",
                           [](PanelModel& p) {
                               // Each case changes controls with select by list position, typeText
                               // or a check, so the apply step must restore every way a panel
                               // value can be set.
                               p.select(Control::StepCount, 1);
                               p.setCheckedByUser(Control::SubtractionCheck, true);
                               p.select(Control::PerRow, 6);
                               p.select(Control::ExerciseCount, 6);
                           }},
                      Case{"vertical forms 10 to 100",
                           [](PanelModel& p) {
                               p.select(Control::FormulaKind, FormulaKind::VerticalForm);
                               p.select(Control::OperandMinimum, 2);
                               p.select(Control::OperandMaximum, 3);
                           }},
                      Case{"comparison, hard",
                           [](PanelModel& p) {
                               p.select(Control::FormulaKind, FormulaKind::Comparison);
                               p.select(Control::Difficulty, 3);
                           }},
                      Case{"decimals, two places, operand kinds",
                           [](PanelModel& p) {
                               p.select(Control::NumberType, NumberType::Decimal);
                               p.select(Control::Precision, 2);
                               p.select(Control::FirstAddendKind, 1);
                           }},
                      Case{"result range, parentheses, division with whole quotients",
                           [](PanelModel& p) {
                               p.select(Control::StepCount, 2);
                               // The result-range check is turned on before its maximum is chosen,
                               // the same order the other cases use for a result bound.
                               p.setCheckedByUser(Control::ResultRangeCheck, true);
                               p.select(Control::ResultMaximum, 3);
                               p.setCheckedByUser(Control::ParenthesesCheck, true);
                               p.select(Control::ParenthesesMode, 2);
                               p.setCheckedByUser(Control::DivisionCheck, true);
                               p.setCheckedByUser(Control::IntegerQuotientCheck, true);
                           }},
                      Case{"typed bounds",
                           [](PanelModel& p) {
                               // Text typed into a list, not an entry chosen, so applying must
                               // restore a typed bound exactly.
                               p.typeText(Control::OperandMaximum, "50");
                               p.setCheckedByUser(Control::ResultRangeCheck, true);
                               p.typeText(Control::ResultMaximum, "35");
                           }},
                      Case{"carrying, no borrowing, easy left out",
                           [](PanelModel& p) {
                               // Carry and borrow rules are set together with subtraction on, so
                               // the borrow rule is read back with its operation active.
                               p.select(Control::CarryRule, 1);
                               p.setCheckedByUser(Control::SubtractionCheck, true);
                               p.select(Control::BorrowRule, 2);
                               p.setCheckedByUser(Control::ExcludeEasyCheck, true);
                           }},
                      Case{"operands unchecked",
                           [](PanelModel& p) { p.setCheckedByUser(Control::OperandRangeCheck, false); }},
                      Case{"word problems, second grade, 下册",
                           [](PanelModel& p) {
                               // The word-problems radio is clicked first. Grade, semester and
                               // blank lines are then chosen on the word-problem panel.
                               p.click(Control::WordProblemsRadio);
                               p.select(Control::Grade, 1);
                               p.select(Control::Semester, 1);
                               p.select(Control::BlankLines, 3);
                           }}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });
