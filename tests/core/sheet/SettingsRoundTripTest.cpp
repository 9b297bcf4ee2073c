// The settings of a table of panels come back the same through every form that carries them: the
// sheet code, the sheet file, the JSON of pellumo-cli and the panel itself. Each form reads its
// ranges from the one settings table, so a setting one of them can carry, all of them can; the
// table is the hand-made panels below and every panel field changed on its own.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/settings/PanelBindings.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsJson.h"
#include "core/settings/SettingsTables.h"
#include "core/settings/SettingsToPanel.h"
#include "core/sheet/SheetCode.h"
#include "core/sheet/SheetPlanFile.h"
#include "core/sheet/ShortSheetCode.h"

using namespace pellumo::core;

namespace {

struct Case {
    const char* name;
    std::function<void(PanelModel&)> choose;
    std::size_t longestCode; // letters of the code, "-" not counted
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

using C = Control;

// The settings of a sheet: the panel's "自动复制" is the teacher's, not the sheet's.
GenerationSettings sheetSettings(GenerationSettings s) {
    s.autoCopy = true;
    return s;
}

std::size_t letters(const std::string& code) {
    return static_cast<std::size_t>(std::count_if(code.begin(), code.end(), [](char c) { return c != '-'; }));
}

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"start", [](PanelModel&) {}, 16},
        {"addAndSubtractWithin100_100Items_5ARow",
         [](PanelModel& p) {
             p.select(C::OperandMaximum, MaximumPosition::Hundred);
             p.setCheckedByUser(C::SubtractionCheck, true);
             p.select(C::ExerciseCount, 9);
             p.select(C::PerRow, 4);
             p.select(C::CarryRule, 1);
             p.select(C::BorrowRule, 1);
             p.setCheckedByUser(C::ExcludeEasyCheck, true);
         },
         16},
        // "10亿" is the last entry of both maximum lists: every form must hold it.
        {"largestListEntries_negativeResults",
         [](PanelModel& p) {
             p.select(C::OperandMinimum, 9);
             p.select(C::OperandMaximum, 10);
             p.setCheckedByUser(C::ResultRangeCheck, true);
             p.select(C::ResultMinimum, 0);
             p.select(C::ResultMaximum, 10);
         },
         16},
        {"comparison_superDifficulty_threeSteps_parentheses",
         [](PanelModel& p) {
             p.select(C::FormulaKind, FormulaKind::Comparison);
             p.select(C::Difficulty, Difficulty::Super);
             p.select(C::StepCount, 2);
             p.setCheckedByUser(C::ParenthesesCheck, true);
             p.select(C::ParenthesesMode, ParenthesesMode::All);
             p.setCheckedByUser(C::MultiplicationCheck, true);
             p.setCheckedByUser(C::DivisionCheck, true);
             p.setCheckedByUser(C::IntegerQuotientCheck, true);
         },
         16},
        {"verticalDivisionWithRemainder_within1000",
         [](PanelModel& p) {
             p.select(C::FormulaKind, FormulaKind::VerticalForm);
             p.setCheckedByUser(C::AdditionCheck, false);
             p.setCheckedByUser(C::DivisionCheck, true);
             p.select(C::DivisionMode, 2);
             p.select(C::OperandMinimum, OperandMinimumPosition::Ten);
             p.select(C::OperandMaximum, 4);
             p.select(C::ExerciseCount, 0);
             p.select(C::Spacing, 9);
             p.select(C::BlankLines, 3);
         },
         16},
        {"decimalsUpToTwoPlaces_fourOperations",
         [](PanelModel& p) {
             p.select(C::NumberType, NumberType::Decimal);
             p.select(C::Precision, 2);
             for (C c : {C::SubtractionCheck, C::MultiplicationCheck, C::DivisionCheck})
                 p.setCheckedByUser(c, true);
             p.select(C::FirstAddendKind, 2);
             p.select(C::DivisorKind, 1);
         },
         16},
        // Every operand-kind list of random decimals changed as well: the most a panel of lists
        // can say.
        {"randomDecimals_everyOperandKindChanged",
         [](PanelModel& p) {
             p.select(C::NumberType, NumberType::Decimal);
             p.select(C::Precision, 0);
             for (C c : {C::SubtractionCheck, C::MultiplicationCheck, C::DivisionCheck})
                 p.setCheckedByUser(c, true);
             int position = 1;
             for (C c : operandKindControls())
                 p.select(c, position++);
             p.select(C::StepCount, 4);
             p.setCheckedByUser(C::ResultRangeCheck, true);
             p.select(C::ResultMaximum, 5);
             p.select(C::PerRow, 2);
         },
         20},
        {"fractions_differentDenominators",
         [](PanelModel& p) {
             p.select(C::NumberType, NumberType::Fraction);
             p.select(C::Precision, 1);
             p.setCheckedByUser(C::SubtractionCheck, true);
         },
         16},
        {"powers_cubes",
         [](PanelModel& p) {
             p.select(C::NumberType, NumberType::Power);
             p.select(C::Precision, 1);
         },
         16},
        {"operandRangeUnchecked_widestLayout",
         [](PanelModel& p) {
             p.click(C::OperandRangeCheck);
             p.select(C::Spacing, 9);
             p.select(C::PerRow, 9);
             p.select(C::BlankLines, 0);
         },
         16},
        {"wordProblems_thirdGrade_secondSemester",
         [](PanelModel& p) {
             p.click(C::WordProblemsRadio);
             p.select(C::Grade, 2);
             p.select(C::Semester, 1);
             p.select(C::Difficulty, Difficulty::Medium);
         },
         16},
        // Bounds typed between the list entries.
        {"typedOperandAndResultBounds",
         [](PanelModel& p) {
             p.typeText(C::OperandMinimum, "30至");
             p.typeText(C::OperandMaximum, "75");
             p.setCheckedByUser(C::ResultRangeCheck, true);
             p.typeText(C::ResultMinimum, "-250至");
             p.typeText(C::ResultMaximum, "1200");
             p.setCheckedByUser(C::SubtractionCheck, true);
             p.select(C::StepCount, 1);
         },
         24},
    };
    return table;
}

} // namespace

namespace {

// What the window's word-problem selectors do after 解决问题 is chosen: fill the two lists read
// from the bank (here three stand-in entries each).
void fillWordProblemLists(PanelModel& p) {
    for (const Control c : {C::Method, C::ProblemType})
        p.setEntries(c, {"一", "二", "三"}, 0);
}

} // namespace

class SettingsRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(SettingsRoundTrip, codeFileJsonAndPanelGiveTheSameSettings) {
    PanelModel panel;
    GetParam().choose(panel);
    const GenerationSettings settings = sheetSettings(panel.settings());
    ASSERT_TRUE(settings.rangeProblem.empty()) << settings.rangeProblem;

    // The short code: the sheet's settings and seed, within its length.
    for (const std::uint64_t seed : {sheetSeedFrom(7), std::uint64_t{0}, sheetSeedFrom(~0ULL)}) {
        const std::string code = encodeSheetCode({seed, settings});
        EXPECT_EQ(code[0], 'U') << code;
        EXPECT_LE(letters(code), GetParam().longestCode) << code;
        const auto decoded = decodeSheetCode(code);
        ASSERT_TRUE(decoded) << code;
        EXPECT_EQ(decoded->seed, seed);
        EXPECT_EQ(decoded->codeVersion, kSheetCodeVersion);
        EXPECT_EQ(decoded->settings, codedSettings(settings)) << code;
    }

    // The sheet file.
    SheetPlan plan;
    plan.sections.push_back({settings, "练习"});
    plan.seed = 99;
    const SheetPlanRead read = readSheetPlanText(sheetPlanText(plan));
    ASSERT_TRUE(read.plan) << read.error;
    EXPECT_EQ(*read.plan, plan);

    // pellumo-cli's JSON settings.
    const JsonRead json = readJson(settingsObject(settings).compactText());
    ASSERT_TRUE(json.value) << json.error;
    GenerationSettings fromJson;
    const auto problem =
        readSettingsObject(*json.value, {[](const std::string& key) { return key; }, ""}, fromJson);
    EXPECT_FALSE(problem) << *problem;
    EXPECT_EQ(fromJson, settings);

    // The panel, from a fresh one; a sheet that asks for a method or problem type was made with
    // a bank behind the window, which fills their lists.
    PanelModel fresh;
    const bool bank = settings.methodIndex >= 0 || settings.problemTypeIndex >= 0;
    applySettingsToPanel(fresh, settings, [&fresh, bank](Control c) {
        if (bank && c == C::WordProblemsRadio)
            fillWordProblemLists(fresh);
    });
    EXPECT_EQ(sheetSettings(fresh.settings()), settings);
}

INSTANTIATE_TEST_SUITE_P(Panels, SettingsRoundTrip, ::testing::ValuesIn(cases()));

// Every field the panel shows, changed on its own through the control its binding names: the
// panel reads the change, and every form carries it back. A field added to the settings table
// with a binding is in this table at once; one whose control cannot be changed from a fresh panel
// needs its preparation here (the controls that enable it).
namespace {

void prepareFor(PanelModel& p, Control c) {
    switch (c) {
    case C::Precision:
    case C::FirstAddendKind:
    case C::SecondAddendKind:
    case C::MinuendKind:
    case C::SubtrahendKind:
    case C::FirstFactorKind:
    case C::SecondFactorKind:
    case C::DividendKind:
    case C::DivisorKind:
        p.select(C::NumberType, NumberType::Decimal);
        break;
    case C::ParenthesesCheck:
    case C::ParenthesesMode:
        p.select(C::StepCount, StepCountPosition::TwoSteps);
        if (c == C::ParenthesesMode)
            p.setCheckedByUser(C::ParenthesesCheck, true);
        break;
    case C::Difficulty:
        p.select(C::FormulaKind, FormulaKind::Comparison);
        break;
    case C::IntegerQuotientCheck:
    case C::DivisionMode:
        p.setCheckedByUser(C::DivisionCheck, true);
        break;
    case C::Grade:
    case C::Semester:
    case C::Method:
    case C::ProblemType:
        p.click(C::WordProblemsRadio);
        fillWordProblemLists(p);
        break;
    case C::AdditionCheck:
        p.setCheckedByUser(C::SubtractionCheck, true); // a sheet needs one operation
        break;
    default:
        break;
    }
}

// The control of a binding set to another state, as a teacher changes it.
void changeControl(PanelModel& p, const PanelBinding& b) {
    if (b.kind == PanelBindingKind::Check) {
        if (b.partner)
            p.click(p.isChecked(b.control) ? *b.partner : b.control);
        else
            p.setCheckedByUser(b.control, !p.isChecked(b.control));
        return;
    }
    if (b.kind == PanelBindingKind::RangeBound && !p.isChecked(b.rangeCheck))
        p.setCheckedByUser(b.rangeCheck, true);
    // The next entry that the list accepts, as a teacher moves one entry on.
    const int entries = static_cast<int>(p.entries(b.control).size());
    const int current = p.currentIndex(b.control);
    for (int step = 1; step < entries; ++step) {
        if (p.select(b.control, (current + step + entries) % entries))
            return;
    }
}

// "中括号" is held disabled on the panel: a sheet's brackets read as off there.
bool heldDisabled(const PanelBinding& b) {
    return b.control == C::BracketsCheck;
}

std::vector<Case> fieldCases() {
    std::vector<Case> table;
    for (const PanelBinding& binding : panelBindings()) {
        if (heldDisabled(binding))
            continue;
        const SettingField* field = settingField(binding.key, binding.slot);
        table.push_back({field->key.data(),
                         [&binding, field](PanelModel& p) {
                             prepareFor(p, binding.control);
                             const int before = field->get(p.settings());
                             changeControl(p, binding);
                             EXPECT_NE(field->get(p.settings()), before)
                                 << "the panel does not change " << field->key << " " << field->slot;
                         },
                         24});
    }
    return table;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(EveryPanelField, SettingsRoundTrip, ::testing::ValuesIn(fieldCases()));

// Every field of the settings table that is not computed from others has a binding to a control
// of its kind, and no control stands for two fields; "中括号", held disabled, reads as off even
// when a sheet puts it on.
TEST(PanelBindings, everyShownFieldHasOneControlOfItsKind) {
    std::set<Control> bound;
    for (const SettingField& field : settingFields()) {
        const PanelBinding* binding = panelBinding(field);
        if (field.derived) {
            EXPECT_EQ(binding, nullptr) << field.key;
            continue;
        }
        ASSERT_NE(binding, nullptr) << field.key << " " << field.slot << " has no control on the panel";
        const ControlKind kind = controlInfo(binding->control).kind;
        if (binding->kind == PanelBindingKind::Check)
            EXPECT_TRUE(kind == ControlKind::CheckBox || kind == ControlKind::RadioButton) << field.key;
        else
            EXPECT_EQ(kind, ControlKind::List) << field.key;
        EXPECT_TRUE(bound.insert(binding->control).second) << field.key << " shares its control";
    }
    EXPECT_EQ(panelBindings().size(), bound.size()) << "a binding names no field of the settings table";

    GenerationSettings withBrackets;
    withBrackets.stepCount = 3;
    withBrackets.parentheses = true;
    withBrackets.brackets = true;
    PanelModel panel;
    applySettingsToPanel(panel, withBrackets);
    EXPECT_TRUE(panel.settings().parentheses);
    EXPECT_FALSE(panel.settings().brackets);
}
