// The settings of a table of panels come back the same through every form that carries them: the
// sheet code, the sheet file, the JSON of pellumo-cli and the panel itself. Each form reads its
// ranges from the one settings table, so a setting one of them can carry, all of them can.

#include <gtest/gtest.h>

#include <functional>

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

    // The panel, from a fresh one.
    PanelModel fresh;
    applySettingsToPanel(fresh, settings);
    EXPECT_EQ(sheetSettings(fresh.settings()), settings);
}

INSTANTIATE_TEST_SUITE_P(Panels, SettingsRoundTrip, ::testing::ValuesIn(cases()));
