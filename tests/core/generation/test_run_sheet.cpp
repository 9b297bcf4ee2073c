// The one sheet run: what its progress reports adds up to exactly the sheet it returns (so a
// window that shows the reports shows the sheet), a stop set from another thread ends it with what
// it made, and every client finishes with the same status words.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "core/engine/RandomSource.h"
#include "core/generation/RunSheet.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"

using namespace pellumo::core;

namespace {

// Builds settings on a fresh PanelModel, so every control the callback leaves alone keeps the
// panel's own default.
GenerationSettings panelSettings(const std::function<void(PanelModel&)>& choose) {
    PanelModel panel;
    choose(panel);
    return panel.settings();
}

// Additions with operands and sums within 10: 66 distinct exercises.
GenerationSettings sumsWithinTen() {
    // Forty is the count position here, but section() and the stop test overwrite exerciseCount,
    // so only the first run case keeps it.
    return panelSettings([](PanelModel& p) {
        p.select(Control::ExerciseCount, ExerciseCountPosition::Forty);
        p.select(Control::OperandMaximum, MaximumPosition::Ten);
        p.setCheckedByUser(Control::ResultRangeCheck, true);
        p.select(Control::ResultMaximum, MaximumPosition::Ten);
    });
}

// The name is only for reading: the instantiation below names each case by its index. The request
// is a factory, so each test run builds its own request.
struct RunCase {
    const char* name;
    std::function<SheetRequest()> request;
};

// Settings are taken by value, so the caller's settings keep their own exerciseCount.
SheetSection section(GenerationSettings settings, int count, std::string name) {
    settings.exerciseCount = count;
    return {settings, std::move(name)};
}

// The cases cover a plain sheet, vertical forms shown block by block, a comparison sheet, and a
// plan whose middle section asks 80 of the 66 distinct sums and so has to be corrected.
const RunCase kRunCases[] = {
    {"a sheet of additions", [] { return SheetRequest::of(requestForSettings(sumsWithinTen())); }},
    {"vertical forms, shown block by block",
     [] {
         return SheetRequest::of(requestForSettings(panelSettings([](PanelModel& p) {
             p.select(Control::FormulaKind, FormulaKind::VerticalForm);
             p.select(Control::PerRow, 2);
         })));
     }},
    {"a comparison sheet",
     [] {
         return SheetRequest::of(requestForSettings(
             panelSettings([](PanelModel& p) { p.select(Control::FormulaKind, FormulaKind::Comparison); })));
     }},
    {"sections, one stalling and its heading corrected",
     [] {
         SheetPlan plan;
         plan.sections.push_back(section(sumsWithinTen(), 12, "口算"));
         // Sums within 10 admit 66 distinct exercises: the section makes fewer than asked.
         plan.sections.push_back(section(sumsWithinTen(), 80, "再练"));
         plan.sections.push_back(section(
             panelSettings([](PanelModel& p) { p.select(Control::FormulaKind, FormulaKind::Comparison); }), 5,
             "比大小"));
         // The last argument is the stall budget; the stop test passes 0 to run without one, so
         // 20000 is what lets the 80-exercise section end.
         return SheetRequest::ofPlan(plan, nullptr, {}, 20000);
     }},
};

class RunSheetReports : public ::testing::TestWithParam<RunCase> {};

// The state already holds one item and one line of worksheet. The follower must therefore append
// after earlier content, never replace it, and every section index must shift by one.
TEST_P(RunSheetReports, followedAfterAnEarlierSheet_giveExactlyTheSheetReturned) {
    const SheetRequest request = GetParam().request();
    ProgramState state;
    state.worksheet.append("1＋1=  \r\n");
    state.items.push_back({});
    const ProgramState before = state;
    SheetFollower follower(state);
    SheetProgress progress;
    int reports = 0;
    // Every report is counted, with or without an item, so there may be more reports than items.
    progress.grown = [&](const SheetItem* item, const std::string& added, RenderStyle) {
        ++reports;
        follower.grown(item, added);
    };
    // A rewrite replaces the whole worksheet, as when a stalled section's heading is corrected
    // after its items were shown.
    progress.rewritten = [&](const std::string& worksheet, RenderStyle) { follower.rewritten(worksheet); };
    RandomSource rng(20261217);
    const MadeSheet sheet = runSheet(request, rng, {}, progress);
    follower.finished(sheet);

    ASSERT_FALSE(sheet.items.empty());
    EXPECT_GE(reports, static_cast<int>(sheet.items.size()));
    // Earlier text plus the returned worksheet, exactly: the grown and rewritten reports must add
    // up to the sheet with nothing missing or doubled.
    EXPECT_EQ(state.worksheet.text(), before.worksheet.text() + sheet.worksheet);
    ASSERT_EQ(state.items.size(), before.items.size() + sheet.items.size());
    EXPECT_TRUE(std::equal(sheet.items.begin(), sheet.items.end(), state.items.begin() + 1));
    ASSERT_EQ(state.sections.size(), sheet.sections.size());
    for (std::size_t s = 0; s < sheet.sections.size(); ++s)
        EXPECT_EQ(state.sections[s].first, sheet.sections[s].first + 1) << "after the earlier item";

    // The same request and seed give the same sheet.
    RandomSource again(20261217);
    // The rerun has no progress listener. The match with the first run shows that reporting takes
    // nothing from the random draws.
    const MadeSheet second = runSheet(request, again, {});
    EXPECT_EQ(second.worksheet, sheet.worksheet);
    EXPECT_EQ(second.items, sheet.items);
    EXPECT_EQ(second.summary.message, sheet.summary.message);
}

// Indices give names such as case0, since the readable names hold spaces and commas that test
// names may not contain.
INSTANTIATE_TEST_SUITE_P(Requests, RunSheetReports, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RunSheet, aSectionThatStalls_isCorrectedAndTheSheetSaysHowManyItMade) {
    SheetPlan plan;
    plan.sections.push_back(section(sumsWithinTen(), 80, "再练"));
    RandomSource rng(5);
    const MadeSheet sheet = runSheet(SheetRequest::ofPlan(plan, nullptr, {}, 20000), rng, {});
    ASSERT_EQ(sheet.sections.size(), 1u);
    EXPECT_EQ(sheet.sections[0].count, sheet.items.size());
    EXPECT_LT(sheet.items.size(), 80u);
    // rfind with position 0 is true only when the worksheet begins with the heading.
    EXPECT_EQ(sheet.worksheet.rfind(sheet.sections[0].heading, 0), 0u) << "the corrected heading leads";
    EXPECT_EQ(sheet.summary.end, RunEnd::Stalled);
    EXPECT_EQ(sheet.summary.message,
              "试卷已生成：1部分，共" + std::to_string(sheet.items.size()) + "题（要求80题）");
}

TEST(RunSheet, aStopSetFromAnotherThread_endsTheRunWithWhatItMade) {
    // Without a stall budget, sums within 10 asked 1000 times run until they are stopped.
    std::atomic<bool> stop{false};
    // The count is atomic because grown runs on the run's thread while the main thread polls it.
    std::atomic<int> reported{0};
    RunControl control;
    control.stop = &stop;
    SheetProgress progress;
    progress.grown = [&](const SheetItem* item, const std::string&, RenderStyle) {
        // Only reports that carry an item are counted, so the wait below ends after five made
        // exercises.
        if (item)
            ++reported;
    };
    GenerationSettings settings = sumsWithinTen();
    settings.exerciseCount = 1000;
    MadeSheet sheet;
    std::thread run([&] {
        RandomSource rng(7);
        sheet = runSheet(SheetRequest::of(requestForSettings(settings), {}, {}, 0), rng, control, progress);
    });
    // This cannot hang: with no stall budget, 1000 asked of 66 distinct exercises never completes
    // on its own.
    while (reported < 5)
        std::this_thread::yield();
    // The run may add more items before it notices the stop, which is why the check below uses at
    // least 5, not exactly 5.
    stop = true;
    run.join();
    EXPECT_EQ(sheet.summary.end, RunEnd::Stopped);
    EXPECT_GE(sheet.items.size(), 5u);
    EXPECT_LE(sheet.items.size(), 66u) << "distinct exercises only";
    EXPECT_EQ(sheet.summary.message, "强行终止，已出" + std::to_string(sheet.items.size()) + "道题");
    // Even with the copy flag on, a stopped run's status is its own message.
    EXPECT_EQ(finishedStatus(sheet, true), sheet.summary.message) << "a stop is said, not the copy";
}

// An empty message gives the done wording, with the copy note only when copying. A non-empty
// message is returned unchanged, and withoutSheet turns off copying.
TEST(RunSheet, finishedStatus_isTheRunsMessageElseDoneWithOrWithoutTheCopy) {
    MadeSheet sheet;
    EXPECT_EQ(finishedStatus(sheet, false), "出题完成");
    EXPECT_EQ(finishedStatus(sheet, true), "出题完成，已复制到剪辑板");
    sheet.summary.message = "题库不可用";
    sheet.withoutSheet = true;
    EXPECT_EQ(finishedStatus(sheet, false), "题库不可用");
    EXPECT_FALSE(copiesSheet(sheet));
}

} // namespace
