// The one generation path: refusals of the generate command, the stall rule with its messages, a
// stop that says how many were made, and the items recorded beside the worksheet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calculation/SheetRecording.h"
#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/Presets.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"
#include "core/settings/SettingsValidation.h"
#include "core/text/Gbk.h"

using namespace pellumo::core;

namespace {

// Starts every run from an empty sheet with the running flag raised; the no-exercise test below
// then expects the run to have lowered that flag again. The stall limit defaults to the program's
// own attempt budget, and the stall advice built from these settings gives the message that names
// a setting to widen.
RunSummary runSettings(HeadlessHost& host, const GenerationSettings& settings, std::uint64_t seed,
                       std::int64_t stallLimit = kStallAttempts) {
    host.state().clearSheet();
    host.state().flags.generationRunning = true;
    RandomSource rng(seed);
    GenerationRun run(host, rng);
    run.setStallLimit(stallLimit);
    run.setStallAdvice(stallAdvice(settings));
    return run.run(requestForSettings(settings));
}

// Sets only the operand range, the count and the layout; each test adds other operations or
// another kind to the result.
GenerationSettings additions(int count) {
    GenerationSettings s;
    s.operandMinimum = 0;
    s.operandMaximum = 100;
    s.exerciseCount = count;
    s.exercisesPerRow = 4;
    s.columnWidth = 12;
    return s;
}

// The items' texts stand in the worksheet in order.
void expectItemsInWorksheet(const ProgramState& state) {
    // Each search starts after the end of the previous match, so the texts must appear in the
    // items' order, and a text that is repeated must appear as many times as it is repeated.
    std::size_t at = 0;
    for (const SheetItem& item : state.items) {
        const auto found = state.worksheet.text().find(item.text, at);
        ASSERT_NE(found, std::string::npos) << item.text << " after byte " << at;
        at = found + item.text.size();
    }
}

TEST(GenerateCommandChecks, lettersAreDrawnThroughTheCatalog) {
    PanelModel panel;
    panel.select(Control::FormulaKind, FormulaKind::Letters);
    EXPECT_FALSE(checkGenerateCommand(panel).refusal);
}

// A kind with its own settings is not held back by the panel's operations or ranges.
TEST(GenerateCommandChecks, aCatalogKindRunsWithoutAnOperationChecked) {
    // Unchecking addition would be refused for a plain kind (see the next test), but here the
    // check passes and keeps the chosen kind in its settings.
    PanelModel panel;
    panel.select(Control::FormulaKind, FormulaKind::NumberSplit);
    panel.setCheckedByUser(Control::AdditionCheck, false);
    const GenerateCheck check = checkGenerateCommand(panel);
    EXPECT_FALSE(check.refusal);
    EXPECT_EQ(check.settings.formulaKind, FormulaKind::NumberSplit);
}

TEST(GenerateCommandChecks, noOperationIsRefusedBeforeTheBoundsSettle) {
    PanelModel panel;
    panel.setCheckedByUser(Control::AdditionCheck, false);
    const GenerateCheck check = checkGenerateCommand(panel);
    // The refusal is expected to carry this exact message, so changing its wording means changing
    // this test.
    ASSERT_TRUE(check.refusal);
    EXPECT_EQ(check.refusal->message, "我不知道干什么");
}

TEST(StallRule, fewerDistinctExercisesThanAsked_endsWithWhatItMadeAndSaysHowMany) {
    HeadlessHost host;
    RandomSource rng(7);
    // 90 are asked for but only 81 different exercises exist, so the run stalls after 20000
    // fruitless attempts and keeps the 81 it made. The same message goes to the status line and to
    // the run message.
    const RunSummary summary = runPreset(host, rng, *findPreset("表内乘法"), 90, 9, 20000);
    EXPECT_EQ(summary.end, RunEnd::Stalled);
    EXPECT_EQ(summary.made, 81);
    EXPECT_EQ(host.state().items.size(), 81u);
    EXPECT_EQ(summary.message, "这些设置下只能出81道不同的题（要求90道）");
    EXPECT_EQ(host.status, summary.message);
    EXPECT_EQ(host.runMessage, summary.message);
}

TEST(StallRule, noExerciseAtAll_namesTheSettingToWiden_andNeverSaysDone) {
    // Kind 10 with nine-digit operands and results below 10: no column can ever fit.
    GenerationSettings s = additions(10);
    s.formulaKind = FormulaKind::VerticalForm;
    s.operandMinimum = 100000000;
    s.operandMaximum = 999999999;
    s.resultMinimum = 0;
    s.resultMaximum = 9;
    HeadlessHost host;
    // A stall limit of 5000 keeps this run short. With nothing made, the worksheet stays empty,
    // the running flag is cleared and the button caption is restored.
    const RunSummary summary = runSettings(host, s, 1, 5000);
    EXPECT_EQ(summary.end, RunEnd::Stalled);
    EXPECT_EQ(summary.made, 0);
    EXPECT_EQ(summary.message, "这些设置出不了题目：得数范围太窄，请放宽“得数”的范围");
    EXPECT_EQ(host.status, summary.message);
    EXPECT_TRUE(host.state().worksheet.isEmpty());
    EXPECT_FALSE(host.state().flags.generationRunning);
    EXPECT_EQ(host.caption, "生成");
}

TEST(StallRule, countsAttemptsSinceTheLastAcceptance_notInAll) {
    // 45 additions exist within ten; asking for exactly 45 with a small budget still finds them
    // all, although the last ones take far more attempts in all than the budget.
    HeadlessHost host;
    RandomSource rng(3);
    // With a budget of 3000, counting all attempts would stall before the 45th exercise. Because
    // the count restarts at each acceptance, the run completes.
    const RunSummary summary = runPreset(host, rng, *findPreset("十以内加"), 45, 5, 3000);
    EXPECT_EQ(summary.end, RunEnd::Completed);
    EXPECT_EQ(summary.made, 45);
    EXPECT_EQ(host.status, "出题完成");
}

TEST(Stop, keepsWhatWasMade_andSaysHowMany) {
    HeadlessHost host;
    // Setting the finished flag on the ninth heartbeat acts as a stop from outside. The run then
    // reports Stopped, keeps the items made so far and writes them into the worksheet in order.
    host.onHeartbeat = [](HeadlessHost& h) {
        if (h.heartbeats == 9)
            h.state().flags.generationFinished = true;
    };
    const RunSummary summary = runSettings(host, additions(40), 4);
    EXPECT_EQ(summary.end, RunEnd::Stopped);
    ASSERT_GT(summary.made, 0);
    EXPECT_EQ(host.state().items.size(), static_cast<std::size_t>(summary.made));
    EXPECT_EQ(host.status, "强行终止，已出" + std::to_string(summary.made) + "道题");
    expectItemsInWorksheet(host.state());
}

TEST(Items, aLaterExerciseNeverChangesAnEarlierItem) {
    HeadlessHost host;
    SheetItems early;
    // Takes a copy of the items at the first heartbeat where at least five exist. The final list
    // must start with exactly that copy.
    host.onHeartbeat = [&early](HeadlessHost& h) {
        if (early.empty() && h.state().items.size() >= 5)
            early = h.state().items;
    };
    GenerationSettings s = additions(40);
    s.formulaKind = FormulaKind::Equation;
    s.subtraction = true;
    runSettings(host, s, 12);
    ASSERT_GE(early.size(), 5u);
    const SheetItems& all = host.state().items;
    ASSERT_EQ(all.size(), 40u);
    EXPECT_EQ(SheetItems(all.begin(), all.begin() + static_cast<long>(early.size())), early);
}

TEST(Items, presetsAppendTheirItemsToTheSheet) {
    HeadlessHost host;
    RandomSource rng(5);
    // Both presets run on the same host without clearing it, so the second run appends. Item 0
    // comes from the addition preset and item 19 from the subtraction preset.
    runPreset(host, rng, *findPreset("十以内加"), 10, 4);
    runPreset(host, rng, *findPreset("十以内减"), 10, 4);
    ASSERT_EQ(host.state().items.size(), 20u);
    EXPECT_NE(host.state().items[0].text.find("＋"), std::string::npos);
    EXPECT_NE(host.state().items[19].text.find("－"), std::string::npos);
    expectItemsInWorksheet(host.state());
}

TEST(Items, equationsCarryTheirHiddenNumber_andEveryEquationIsExact) {
    for (const int kind : {FormulaKind::Equation, FormulaKind::FillInBlank}) {
        GenerationSettings s = additions(40);
        s.formulaKind = kind;
        s.subtraction = s.multiplication = s.division = true;
        s.stepCount = 2;
        HeadlessHost host;
        runSettings(host, s, 21);
        ASSERT_EQ(host.state().items.size(), 40u);
        expectItemsInWorksheet(host.state());
        for (const SheetItem& item : host.state().items) {
            EXPECT_EQ(item.placement, AnswerPlacement::HiddenNumber);
            const std::string unknown = kind == FormulaKind::Equation ? "x" : "(  )";
            // Puts the answer in brackets in place of the unknown and maps the full-width signs to
            // ASCII before evaluating. For example, "x＋3=10" with the answer 7 becomes "(7)+3=10",
            // and the left side must equal 10 within 1e-7.
            std::string filled = replaceAll(item.text, unknown, "(" + item.answer + ")");
            filled = replaceAll(replaceAll(replaceAll(replaceAll(filled, "＋", "+"), "－", "-"), "×", "*"),
                                "÷", "/");
            const auto equals = filled.find('=');
            ASSERT_NE(equals, std::string::npos) << item.text;
            EXPECT_NEAR(ExpressionEvaluator::value(filled.substr(0, equals)),
                        std::stod(filled.substr(equals + 1)), 1e-7)
                << item.text << " with " << item.answer;
        }
    }
}

TEST(Items, answersAreWrittenAsATeacherWritesThem) {
    EXPECT_EQ(answerText(7), "7");
    EXPECT_EQ(answerText(3.5), "3.5");
    // 0.1 + 0.2 is 0.30000000000000004 in doubles, yet the answer reads "0.3". A tiny negative
    // such as -1.1e-16 reads "0", and a twelve-digit value is written out in full.
    EXPECT_EQ(answerText(0.1 + 0.2), "0.3");
    EXPECT_EQ(answerText(-1.1e-16), "0");
    EXPECT_EQ(answerText(123456789.0 * 1000), "123456789000");
    EXPECT_EQ(comparisonSign(21 + 12, 40), "<");
    // A difference of 1e-9 still counts as equal.
    EXPECT_EQ(comparisonSign(5, 5 + 1e-9), "=");
    const SheetItem column = verticalColumnItem({37, 48}, "×", 37 * 48);
    EXPECT_EQ(column.text, "37×48=");
    EXPECT_EQ(column.answer, "1776");
    // The partial products of 37×48 are 37×8=296 and then 37×4=148. A single-digit multiplier gets
    // none.
    EXPECT_EQ(column.partialProducts, (std::vector<std::string>{"296", "148"}));
    EXPECT_TRUE(verticalColumnItem({37, 8}, "×", 296).partialProducts.empty());
    EXPECT_EQ(comparisonItem("12+7*3○40", "12＋7×3○40").answer, "<");
}

} // namespace
