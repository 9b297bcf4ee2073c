// What the training ground practises: the sheet of the panel's request, item by item.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

#include "core/calculation/SheetRecording.h"
#include "core/engine/RandomSource.h"
#include "core/engine/RemainderAnswer.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/HeadlessHost.h"
#include "core/practice/AnswerJudge.h"
#include "core/practice/PracticeRequest.h"
#include "core/practice/PracticeRun.h"
#include "core/practice/PracticeState.h"
#include "core/settings/CurriculumChoices.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"

using namespace pellumo::core;

namespace {

// The training ground runs the request the generate command would run for the panel.
TEST(PracticeRequest, isTheSheetsRequestWithEveryCurriculumChoice) {
    // Division is switched on and addition off on the panel before its settings are copied.
    PanelModel panel;
    panel.setChecked(Control::DivisionCheck, true);
    panel.setChecked(Control::AdditionCheck, false);
    GenerationSettings settings = panel.settings();
    // These fields are changed on the copy, not on the panel, so the request must carry whatever
    // the settings hold rather than read them back from a panel.
    settings.divisionMode = DivisionMode::Remainder;
    settings.excludeEasy = true;
    settings.operandMaximum = 100;
    const PracticeRequest practice = practiceRequestFor(settings);
    // The request is a variant; get_if returns null when it holds another alternative, and the
    // ASSERT stops the test before that null is dereferenced.
    const auto* e = std::get_if<ExpressionRequest>(&practice.request);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->divisionMode, DivisionMode::Remainder);
    EXPECT_TRUE(e->excludeEasy);
    EXPECT_EQ(e->operandMaximum, 100);
    EXPECT_EQ(e->exerciseCount, settings.exerciseCount);
    // Built straight from the panel, the request keeps the panel's settings unchanged.
    EXPECT_EQ(practiceRequestFromPanel(panel).settings, panel.settings());
}

// For the same request and seed the training ground asks the items of the sheet, in its order.
TEST(PracticeRun, practisesTheItemsOfTheSheet) {
    // Each formula kind runs the same generator two ways: once as the sheet's GenerationRun and
    // once through the practice path.
    for (const int kind : {FormulaKind::Plain, FormulaKind::Equation, FormulaKind::Comparison,
                           FormulaKind::VerticalForm, FormulaKind::MultiplicationLaws}) {
        GenerationSettings settings;
        settings.formulaKind = kind;
        settings.subtraction = true;
        settings.operandMaximum = 100;
        settings.exerciseCount = 20;
        settings.excludeEasy = true;
        // Only comparison takes a difficulty; the other kinds keep −1, as the panel reports for
        // them.
        settings.difficulty = kind == FormulaKind::Comparison ? Difficulty::Medium : -1;
        HeadlessHost sheetHost;
        // Both runs start from seed 9, so they draw the same random sequence and must make
        // identical items.
        RandomSource sheetRng(9);
        GenerationRun(sheetHost, sheetRng).run(requestForSettings(settings));

        HeadlessHost practiceHost;
        RandomSource practiceRng(9);
        const RunSummary summary =
            generatePracticeSheet(practiceHost, practiceRng, practiceRequestFor(settings));
        EXPECT_EQ(summary.end, RunEnd::Completed);
        const SheetItems& items = practiceHost.state().items;
        // ASSERT rather than EXPECT: the loop below walks these items and would report nothing
        // useful if they differed.
        ASSERT_EQ(items, sheetHost.state().items) << kind;

        PracticeState practice;
        // Queues the sheet's items. Each takeNextPending moves one item to the current exercise,
        // in sheet order, and returns false once none are left.
        practice.setPending(items);
        for (const SheetItem& item : items) {
            ASSERT_TRUE(practice.takeNextPending());
            // Shown as printed: one "=" at most (an equation's), none added.
            EXPECT_EQ(practice.currentExercise(), item.text);
            EXPECT_LE(std::count(item.text.begin(), item.text.end(), '='), 1) << item.text;
            // The item's own answer must be accepted and an empty answer refused.
            EXPECT_TRUE(practice.judge(item.answer)) << item.text;
            EXPECT_FALSE(practice.judge("")) << item.text;
        }
        EXPECT_FALSE(practice.takeNextPending());
    }
}

// With "有余数" and "排除简单题" practice asks divisions with a remainder, never an easy one, and
// takes the remainder in each of the ways a pupil types it.
TEST(PracticeRun, remaindersAndEasyStepsAsOnTheSheet) {
    GenerationSettings settings;
    settings.addition = false;
    settings.division = true;
    settings.operandMaximum = 100;
    settings.divisionMode = DivisionMode::Remainder;
    settings.excludeEasy = true;
    HeadlessHost host;
    RandomSource rng(4);
    generatePracticeSheet(host, rng, practiceRequestFor(settings));
    // 40 is the default exercise count, the same "40道" the panel opens with.
    ASSERT_EQ(host.state().items.size(), 40u);
    for (const SheetItem& item : host.state().items) {
        // Each answer on the sheet must parse into a quotient and a remainder; otherwise the rest
        // of the loop has nothing to compare against.
        const auto remainder = parseRemainderAnswer(item.answer);
        ASSERT_TRUE(remainder) << item.text << item.answer;
        const std::string quotient = std::to_string(remainder->quotient);
        const std::string rest = std::to_string(remainder->remainder);
        // The three separators a pupil may type between quotient and remainder must all be
        // accepted.
        for (const std::string& typed :
             {quotient + "……" + rest, quotient + "..." + rest, quotient + "余" + rest})
            EXPECT_TRUE(isAnswerRight(item, typed)) << item.text << " " << typed;
        // The bare quotient, without its remainder, is wrong.
        EXPECT_FALSE(isAnswerRight(item, quotient)) << item.text;
        // Dividing by 1 counts as an easy step, so with excludeEasy it never appears.
        EXPECT_EQ(item.text.find("÷1="), std::string::npos) << item.text;
    }
}

TEST(PracticeRunEdges, noOperationEndsTheRunWithoutAnExercise) {
    PanelModel panel;
    // Addition is the only operation checked at start, so clearing it leaves no operation.
    panel.setChecked(Control::AdditionCheck, false);
    HeadlessHost host;
    // Leftover text on the worksheet must be cleared even though no exercise is made.
    host.state().worksheet.append("old");
    RandomSource rng(1);
    const RunSummary summary = generatePracticeSheet(host, rng, practiceRequestFromPanel(panel));
    EXPECT_EQ(summary.made, 0);
    EXPECT_TRUE(host.state().worksheet.isEmpty());
    EXPECT_TRUE(host.state().items.empty());
    // The status shows the no-exercises message, the running flag is cleared and the button
    // caption returns to the generate caption.
    EXPECT_NE(host.status.find("这些设置出不了题目"), std::string::npos);
    EXPECT_FALSE(host.state().flags.generationRunning);
    EXPECT_EQ(host.caption, "生成");
}

TEST(PracticeRunEdges, hopelessSearchIsEndedByTheStallRule) {
    PanelModel panel;
    // The result range lists only take events once the box is checked by the user.
    ASSERT_TRUE(panel.setCheckedByUser(Control::ResultRangeCheck, true));
    // Minimum position 11 (one thousand million) above maximum position 10 leaves no result that
    // can fit.
    ASSERT_TRUE(panel.select(Control::ResultMinimum, 11)); // "10亿至"
    ASSERT_TRUE(panel.select(Control::ResultMaximum, 10)); // "10亿"
    HeadlessHost host;
    RandomSource rng(3);
    const RunSummary summary = generatePracticeSheet(host, rng, practiceRequestFromPanel(panel));
    // With no stop from the host, the stall rule ends the run and reports it as Stalled.
    EXPECT_EQ(summary.end, RunEnd::Stalled);
    EXPECT_EQ(summary.made, 0);
    EXPECT_FALSE(host.state().flags.generationRunning);
    // rfind with position 0 only matches at the start, so the status must begin with the message.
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
    // Runs at each heartbeat of the search. It records whether the button showed the stop caption
    // while running, then sets the finished flag on heartbeat 500, as a user's stop would.
    host.onHeartbeat = [&](HeadlessHost& h) {
        sawStopButton = sawStopButton || (h.caption == "终止" && h.state().flags.generationRunning);
        if (h.heartbeats == 500)
            h.state().flags.generationFinished = true; // the user's stop
    };
    RandomSource rng(3);
    generatePracticeSheet(host, rng, practiceRequestFromPanel(panel));
    EXPECT_TRUE(sawStopButton);
    // At least 500 heartbeats means the run was still searching when the stop came.
    EXPECT_GE(host.heartbeats, 500);
    EXPECT_FALSE(host.state().flags.generationRunning);
}

} // namespace
