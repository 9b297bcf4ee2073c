// A sheet of sections on the one generation path: each section under its numbered heading with
// its own items, one seed for the whole sheet, the key in the same order, a stop that keeps the
// sections made, and a section that stalls corrected to the count it made.

#include <gtest/gtest.h>

#include <string>

#include "core/engine/RandomSource.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/SheetPlanRun.h"
#include "core/output/ComposedSheet.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"
#include "core/sheet/AnswerKey.h"

using namespace pellumo::core;

namespace {

// Settings as the panel gives them after the teacher's choices.
GenerationSettings panelSettings(const std::function<void(PanelModel&)>& choose) {
    PanelModel panel;
    choose(panel);
    return panel.settings();
}

// The settings are copied before the count is set, so one panel result can serve several sections.
SheetSection section(const GenerationSettings& settings, int count, std::string name) {
    SheetSection s{settings, std::move(name)};
    s.settings.exerciseCount = count;
    return s;
}

// Twelve calculations, then five comparisons, one per row: 17 items in all. The tests below rely
// on the split at item 12.
SheetPlan twoSections() {
    SheetPlan plan;
    plan.sections.push_back(section(panelSettings([](PanelModel& p) {
                                        p.select(Control::OperandMaximum, 2); // 20
                                        p.setCheckedByUser(Control::SubtractionCheck, true);
                                    }),
                                    12, "口算"));
    plan.sections.push_back(section(panelSettings([](PanelModel& p) {
                                        p.select(Control::FormulaKind, FormulaKind::Comparison);
                                        p.select(Control::OperandMaximum, 3); // 100
                                        p.select(Control::PerRow, 1);
                                    }),
                                    5, "比大小"));
    return plan;
}

// The sheet is cleared and generationRunning set before the run, as the generate command does. A
// new RandomSource each call makes one seed give one sheet.
SheetPlanSummary runPlan(HeadlessHost& host, const SheetPlan& plan, std::uint64_t seed,
                         std::int64_t stallLimit = kStallAttempts) {
    host.state().clearSheet();
    host.state().flags.generationRunning = true;
    RandomSource rng(seed);
    return runSheetPlan(host, rng, plan, nullptr, {}, stallLimit);
}

} // namespace

TEST(SheetPlanRun, twoSections_eachUnderItsHeadingWithItsOwnItems_keyInTheSameOrder) {
    const SheetPlan plan = twoSections();
    // Several seeds, so the headings, spans and order hold whatever is drawn.
    for (const std::uint64_t seed : {1u, 7u, 2024u, 99991u}) {
        HeadlessHost host;
        const SheetPlanSummary summary = runPlan(host, plan, seed);
        const ProgramState& state = host.state();
        EXPECT_EQ(summary.end, RunEnd::Completed);
        EXPECT_EQ(summary.made, 17);
        EXPECT_EQ(summary.message, "试卷已生成：2部分，共17题");

        ASSERT_EQ(state.sections.size(), 2u);
        // The first span starts at item 0 and holds 12 items; the second starts at 12 and holds 5.
        EXPECT_EQ(state.sections[0], (SectionSpan{"一、口算（共12题）", 0, 12, 4}));
        EXPECT_EQ(state.sections[1], (SectionSpan{"二、比大小（共5题）", 12, 5, 2}));
        ASSERT_EQ(state.items.size(), 17u);
        for (std::size_t i = 0; i < state.items.size(); ++i)
            EXPECT_EQ(state.items[i].formulaKind, i < 12 ? FormulaKind::Plain : FormulaKind::Comparison) << i;

        // The worksheet: each heading on its own line, then that section's exercises.
        const std::string& text = state.worksheet.text();
        // Each search starts where the previous one matched, so both order and presence are
        // checked: a heading or item found only before `at` fails.
        std::size_t at = 0;
        for (const SectionSpan& span : state.sections) {
            at = text.find(span.heading + "\r\n", at);
            ASSERT_NE(at, std::string::npos) << span.heading;
            for (std::size_t i = span.first; i < span.first + span.count; ++i) {
                at = text.find(state.items[i].text, at);
                ASSERT_NE(at, std::string::npos) << state.items[i].text;
            }
        }

        // The key text: the same headings, each section's answers after its own heading.
        const std::string key = keyTextRows(state.items, 4, state.sections);
        // The key gets the same forward search, so its answers follow the worksheet's order under
        // the same headings.
        at = 0;
        for (const SectionSpan& span : state.sections) {
            at = key.find(span.heading + "\r\n", at);
            ASSERT_NE(at, std::string::npos) << span.heading;
            for (std::size_t i = span.first; i < span.first + span.count; ++i) {
                at = key.find(keyText(state.items[i]), at);
                ASSERT_NE(at, std::string::npos) << keyText(state.items[i]);
            }
        }
    }
}

TEST(SheetPlanRun, oneSeedMakesTheSameSheetAgain_anotherSeedAnother) {
    const SheetPlan plan = twoSections();
    HeadlessHost first;
    HeadlessHost again;
    HeadlessHost other;
    runPlan(first, plan, 4242);
    runPlan(again, plan, 4242);
    runPlan(other, plan, 4243);
    EXPECT_EQ(first.state().worksheet.text(), again.state().worksheet.text());
    EXPECT_EQ(first.state().items, again.state().items);
    // A neighbouring seed must change the items, so the seed is really used.
    EXPECT_NE(first.state().items, other.state().items);
}

TEST(SheetPlanRun, liveValuesComeFromEachSection_autoCopyOnceAtTheEnd) {
    SheetPlan plan = twoSections();
    // The first section leaves a blank line after each row; the host's panel says otherwise.
    plan.sections[0].settings.blankLineMode = 2;
    HeadlessHost host;
    host.autoCopyChecked = true;
    int copies = 0;
    // A heartbeat that sees a filled clipboard counts as an early copy. Zero such copies, with the
    // clipboard equal to the worksheet at the end, means one copy after the last section.
    host.onHeartbeat = [&copies](HeadlessHost& h) { copies += h.clipboard.empty() ? 0 : 1; };
    runPlan(host, plan, 3);
    const std::string& text = host.state().worksheet.text();
    EXPECT_NE(text.find("\r\n\r\n"), std::string::npos);
    EXPECT_EQ(copies, 0) << "copied before the last section";
    EXPECT_EQ(host.clipboard, text);
}

TEST(SheetPlanRun, stopDuringTheSecondSection_keepsWhatWasMadeAndSaysSo) {
    const SheetPlan plan = twoSections();
    HeadlessHost host;
    // Setting generationFinished is how the headless host asks for a stop. At 14 items the run is
    // two exercises into the second section.
    host.onHeartbeat = [](HeadlessHost& h) {
        if (h.state().items.size() >= 14)
            h.state().flags.generationFinished = true;
    };
    const SheetPlanSummary summary = runPlan(host, plan, 11);
    EXPECT_EQ(summary.end, RunEnd::Stopped);
    EXPECT_EQ(summary.sectionsMade, 2);
    const auto made = static_cast<int>(host.state().items.size());
    EXPECT_EQ(summary.made, made);
    EXPECT_EQ(summary.message, "强行终止，已出" + std::to_string(made) + "道题");
    ASSERT_EQ(host.state().sections.size(), 2u);
    // The first section is full at 12, so the second's span is corrected to whatever it made past
    // 12.
    EXPECT_EQ(host.state().sections[1].count, static_cast<std::size_t>(made - 12));
}

TEST(SheetPlanRun, sectionThatStalls_headingCountsWhatItMade_nextSectionStillRuns) {
    SheetPlan plan = twoSections();
    // Sums of two numbers of 0 to 9 are only 100 different exercises.
    plan.sections[0].settings = panelSettings([](PanelModel& p) { p.select(Control::OperandMaximum, 0); });
    plan.sections[0].settings.exerciseCount = 150;
    HeadlessHost host;
    // A stall limit of 5000 is passed in place of kStallAttempts.
    const SheetPlanSummary summary = runPlan(host, plan, 5, 5000);
    EXPECT_EQ(summary.end, RunEnd::Stalled);
    const ProgramState& state = host.state();
    ASSERT_EQ(state.sections.size(), 2u);
    EXPECT_EQ(state.sections[0].count, 100u);
    EXPECT_EQ(state.sections[0].heading, "一、口算（共100题）");
    EXPECT_EQ(state.worksheet.text().rfind("一、口算（共100题）\r\n", 0), 0u);
    // No text with the asked count of 150 may remain; the heading is rewritten, not appended.
    EXPECT_EQ(state.worksheet.text().find("（共150题）"), std::string::npos);
    EXPECT_EQ(state.sections[1].count, 5u);
    // The second section still makes its 5 after the stall, and the message gives 105 made of 155
    // asked.
    EXPECT_EQ(summary.message, "试卷已生成：2部分，共105题（要求155题）");
}

TEST(SheetPlanRun, emptyOrOversizedPlan_isRefusedWithAReason) {
    SheetPlan plan;
    EXPECT_FALSE(planProblem(plan).empty());
    plan = twoSections();
    EXPECT_TRUE(planProblem(plan).empty());
    // Copies of the first section push the plan one past kMostSections.
    plan.sections.resize(kMostSections + 1, plan.sections.front());
    EXPECT_FALSE(planProblem(plan).empty());
}
