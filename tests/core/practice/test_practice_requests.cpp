// How the training ground reads the panel, and one exercise generated through it.

#include <gtest/gtest.h>

#include <string>

#include "core/engine/RandomSource.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/SheetRecording.h"
#include "core/practice/AnswerJudge.h"
#include "core/practice/PracticeRequest.h"
#include "core/practice/PracticeRun.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"

using namespace pellumo::core;

namespace {

TEST(PracticeRequest, defaultPanelGivesOneAdditionOfWidthOne) {
    PanelModel panel;
    const PracticeRequest r = practiceRequestFromPanel(panel);
    ASSERT_FALSE(r.special);
    const ExpressionRequest& e = r.expression;
    EXPECT_TRUE(e.addition);
    EXPECT_FALSE(e.subtraction || e.multiplication || e.division);
    EXPECT_EQ(e.exerciseCount, 1);
    EXPECT_EQ(e.columnWidth, 1);
    EXPECT_EQ(e.exercisesPerRow, 4);
    EXPECT_EQ(e.stepCount, 1);
    EXPECT_EQ(e.operandMinimum, 0);
    EXPECT_EQ(e.operandMaximum, 10);
    EXPECT_EQ(e.resultMinimum, 0);
    EXPECT_EQ(e.resultMaximum, 0);
    EXPECT_EQ(e.decimalPlaces, 0); // the precision list is empty for whole numbers
    EXPECT_EQ(e.formulaKind, 0);
}

TEST(PracticeRequest, uncheckedOperandRangeIsZeroToZero) {
    PanelModel panel;
    ASSERT_TRUE(panel.setCheckedByUser(Control::OperandRangeCheck, false));
    const PracticeRequest r = practiceRequestFromPanel(panel);
    EXPECT_EQ(r.expression.operandMinimum, 0);
    EXPECT_EQ(r.expression.operandMaximum, 0);
    // The generate command reads the same panel as 1 to 999999999.
    EXPECT_EQ(panel.settings().operandMinimum, kUncheckedOperandMinimum);
    EXPECT_EQ(panel.settings().operandMaximum, kUncheckedOperandMaximum);

    ASSERT_TRUE(panel.select(Control::FormulaKind, FormulaKind::Comparison));
    ASSERT_TRUE(panel.setCheckedByUser(Control::OperandRangeCheck, false));
    const PracticeRequest s = practiceRequestFromPanel(panel);
    ASSERT_TRUE(s.special);
    EXPECT_EQ(s.specialKind.operandMinimum, 0);
    EXPECT_EQ(s.specialKind.operandMaximum, 0);
}

TEST(PracticeRequest, rangesComeFromTheTablesWhenChecked) {
    PanelModel panel;
    ASSERT_TRUE(panel.select(Control::OperandMinimum, 2)); // "10至"
    ASSERT_TRUE(panel.select(Control::OperandMaximum, 3)); // "100"
    ASSERT_TRUE(panel.setCheckedByUser(Control::ResultRangeCheck, true));
    ASSERT_TRUE(panel.select(Control::ResultMinimum, 0)); // "负数至"
    ASSERT_TRUE(panel.select(Control::ResultMaximum, 4)); // "1000"
    const ExpressionRequest e = practiceRequestFromPanel(panel).expression;
    EXPECT_EQ(e.operandMinimum, 10);
    EXPECT_EQ(e.operandMaximum, 100);
    EXPECT_EQ(e.resultMinimum, -100000000);
    EXPECT_EQ(e.resultMaximum, 1000);
}

TEST(PracticeRequest, disabledControlsAreReadAsTheyStand) {
    PanelModel panel;
    // Boxes checked from code while disabled: the generate command passes false, practice the state.
    panel.setChecked(Control::ParenthesesCheck, true);
    panel.setChecked(Control::BracketsCheck, true);
    ASSERT_FALSE(panel.isEffectivelyEnabled(Control::ParenthesesCheck));
    panel.setCurrentIndex(Control::ParenthesesMode, 1);
    EXPECT_TRUE(practiceRequestFromPanel(panel).expression.parentheses);
    EXPECT_EQ(practiceRequestFromPanel(panel).expression.parenthesesMode, 1);
    EXPECT_FALSE(panel.settings().parentheses);

    ASSERT_TRUE(panel.select(Control::FormulaKind, FormulaKind::AdditionLaws));
    ASSERT_FALSE(panel.isEffectivelyEnabled(Control::Difficulty));
    const SpecialTypeRequest s = practiceRequestFromPanel(panel).specialKind;
    EXPECT_TRUE(s.brackets);
    EXPECT_EQ(s.difficulty, 1); // "普通难度" even while the list is disabled
    EXPECT_EQ(panel.settings().difficulty, -1);
    EXPECT_EQ(s.exerciseCount, 1);
    EXPECT_EQ(s.columnWidth, 1);
}

struct KindCase {
    int kind;
    bool special;
};

class PracticeKinds : public testing::TestWithParam<KindCase> {};

TEST_P(PracticeKinds, kindChoosesTheGenerator) {
    PanelModel panel;
    panel.setCurrentIndex(Control::FormulaKind, GetParam().kind);
    const PracticeRequest r = practiceRequestFromPanel(panel);
    EXPECT_EQ(r.special, GetParam().special);
    EXPECT_EQ(r.special ? r.specialKind.formulaKind : r.expression.formulaKind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, PracticeKinds,
                         testing::Values(KindCase{0, false}, KindCase{1, false}, KindCase{2, false},
                                         KindCase{3, true}, KindCase{4, true}, KindCase{5, true},
                                         KindCase{6, true}, KindCase{7, true}, KindCase{8, false},
                                         KindCase{9, true}, KindCase{10, true}, KindCase{11, true}));

TEST(PracticeRequest, decimalPlacesArePrecisionPositionPlusOneForExpressionsOnly) {
    PanelModel panel;
    ASSERT_TRUE(panel.select(Control::NumberType, NumberType::Decimal)); // selects "最多1位"
    ASSERT_EQ(panel.currentIndex(Control::Precision), 1);
    EXPECT_EQ(practiceRequestFromPanel(panel).expression.decimalPlaces, 2);
    EXPECT_EQ(panel.settings().decimalPlaces, 1);
    ASSERT_TRUE(panel.select(Control::Precision, 0)); // "随机"
    EXPECT_EQ(practiceRequestFromPanel(panel).expression.decimalPlaces, 1);

    ASSERT_TRUE(panel.select(Control::FormulaKind, FormulaKind::MultiplicationLaws));
    EXPECT_EQ(practiceRequestFromPanel(panel).specialKind.decimalPlaces, 0);
}

// One exercise at a time, over many seeds: what comes back is the exercise on the worksheet,
// without "=" for the special kinds, with its items recorded, and the recorded answer is judged
// right while a wrong one and an empty one are not.
class PracticeRun : public testing::TestWithParam<int> {};

TEST_P(PracticeRun, eachDrawIsOneJudgeableExercise) {
    const int kind = GetParam();
    PanelModel panel;
    ASSERT_TRUE(panel.select(Control::FormulaKind, kind));
    for (Control op : {Control::SubtractionCheck, Control::MultiplicationCheck, Control::DivisionCheck})
        panel.setChecked(op, kind == FormulaKind::Plain || kind == FormulaKind::Comparison);
    PracticeRequest request = practiceRequestFromPanel(panel);

    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        HeadlessHost host;
        RandomSource rng(seed);
        const RunSummary summary = generatePracticeExercise(host, rng, request);
        const std::string& exercise = summary.lastText;
        SCOPED_TRACE(exercise);
        ASSERT_FALSE(exercise.empty());
        EXPECT_EQ(summary.end, RunEnd::Completed);
        EXPECT_NE(host.state().worksheet.text().find(exercise), std::string::npos);
        EXPECT_FALSE(host.state().flags.generationRunning);
        EXPECT_TRUE(host.state().flags.generationFinished);
        EXPECT_EQ(host.caption, "生成");
        if (request.special) {
            EXPECT_EQ(exercise.find('='), std::string::npos);
        }
        const SheetItems& items = host.state().items;
        ASSERT_FALSE(items.empty());
        std::string answers;
        for (const SheetItem& item : items)
            answers += (answers.empty() ? "" : " ") + item.answer;
        EXPECT_TRUE(isAnswerRight(items, answers));
        EXPECT_FALSE(isAnswerRight(items, ""));
        if (items.size() == 1 && items.front().placement != AnswerPlacement::ComparisonSign) {
            const auto value = decimalValue(items.front().answer);
            ASSERT_TRUE(value);
            EXPECT_FALSE(isAnswerRight(items, answerText(*value + 1)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PracticeRun,
                         testing::Values(FormulaKind::Plain, FormulaKind::Equation, FormulaKind::FillInBlank,
                                         FormulaKind::AdditionLaws, FormulaKind::MultiplicationLaws,
                                         FormulaKind::Distributive, FormulaKind::SimplifiedAddSub,
                                         FormulaKind::SimplifiedFourOps, FormulaKind::Comparison,
                                         FormulaKind::VerticalForm));

TEST(PracticeRunEdges, noOperationEndsTheRunWithoutAnExercise) {
    PanelModel panel;
    panel.setChecked(Control::AdditionCheck, false);
    HeadlessHost host;
    host.state().worksheet.append("old");
    RandomSource rng(1);
    const RunSummary summary = generatePracticeExercise(host, rng, practiceRequestFromPanel(panel));
    EXPECT_EQ(summary.lastText, "");
    EXPECT_EQ(summary.made, 0);
    EXPECT_TRUE(host.state().worksheet.isEmpty());
    EXPECT_TRUE(host.state().items.empty());
    EXPECT_NE(host.status.find("这些设置出不了题目"), std::string::npos);
    EXPECT_FALSE(host.state().flags.generationRunning);
    EXPECT_EQ(host.caption, "生成");
}

TEST(PracticeRunEdges, hopelessSearchIsEndedByTheStallRule) {
    PanelModel panel;
    ASSERT_TRUE(panel.setCheckedByUser(Control::ResultRangeCheck, true));
    ASSERT_TRUE(panel.select(Control::ResultMinimum, 11)); // "10亿至"
    ASSERT_TRUE(panel.select(Control::ResultMaximum, 10)); // "10亿"
    HeadlessHost host;
    RandomSource rng(3);
    const RunSummary summary = generatePracticeExercise(host, rng, practiceRequestFromPanel(panel));
    EXPECT_EQ(summary.end, RunEnd::Stalled);
    EXPECT_EQ(summary.made, 0);
    EXPECT_FALSE(host.state().flags.generationRunning);
    EXPECT_EQ(host.status.rfind("这些设置出不了题目", 0), 0u) << host.status;
}

TEST(PracticeRunEdges, hopelessSearchIsEndedByTheStop) {
    // Sums within 10 must come to a thousand million: no candidate fits, only the stop ends the run.
    PanelModel panel;
    ASSERT_TRUE(panel.setCheckedByUser(Control::ResultRangeCheck, true));
    ASSERT_TRUE(panel.select(Control::ResultMinimum, 11)); // "10亿至"
    ASSERT_TRUE(panel.select(Control::ResultMaximum, 10)); // "10亿"
    HeadlessHost host;
    bool sawStopButton = false;
    host.onProcessEvents = [&](HeadlessHost& h) {
        sawStopButton = sawStopButton || (h.caption == "终止" && h.state().flags.generationRunning);
        if (h.processEventsCalls == 500)
            h.state().flags.generationFinished = true; // the user's stop
    };
    RandomSource rng(3);
    generatePracticeExercise(host, rng, practiceRequestFromPanel(panel));
    EXPECT_TRUE(sawStopButton);
    EXPECT_GE(host.processEventsCalls, 500);
    EXPECT_FALSE(host.state().flags.generationRunning);
}

} // namespace
