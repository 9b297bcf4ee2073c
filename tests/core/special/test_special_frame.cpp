// The frame of the special kinds: layout of the worksheet, duplicates, the strict result check,
// the stop, the finishing step, the return value and the attempt limit.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/RandomSource.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/HeadlessHost.h"
#include "core/render/RtfRenderer.h"
#include "core/settings/GenerationSettings.h"
#include "core/settings/SettingsValidation.h"
#include "core/special/SpecialRun.h"
#include "core/special/SpecialTypeGenerator.h"
#include "core/text/Gbk.h"

using namespace pellumo::core;

namespace {

// Tests the frame that every special formula kind shares by driving generation through a headless
// host and reading the worksheet back. request builds a request with fixed operand, step and
// difficulty values and a large attempt limit. FrameRun runs GenerationRun on a seeded
// RandomSource and copies the RunSummary into a GeneratorRunSummary. countOf, lines and cells turn
// the CRLF-separated worksheet into rows and whitespace-separated exercises for the checks. Each
// FrameRun owns its host, so every test starts from an empty worksheet and zeroed host counters.
SpecialTypeRequest request(int kind, int count, int perRow, int width) {
    SpecialTypeRequest r;
    r.formulaKind = kind;
    r.operandMinimum = kind == 6 ? 10 : 0;
    r.operandMaximum = 100;
    r.stepCount = 2;
    r.exerciseCount = count;
    r.exercisesPerRow = perRow;
    r.columnWidth = width;
    r.difficulty = 1;
    r.maxAttempts = 1000000; // a fault shows as a failed check, not a hung test
    return r;
}

// Holds one headless host and the results of its latest run; generate and text both read and write
// the same host state.
struct FrameRun {
    HeadlessHost host;
    std::string last;
    // Filled from the RunSummary, so checks read one set of fields whether the run completed, was
    // stopped or hit the attempt limit.
    GeneratorRunSummary summary;

    // The run of the generation path, with the host's display and finishing step.
    void generate(const SpecialTypeRequest& r, std::uint64_t seed = 1) {
        // A fixed seed makes the draws, and so the worksheet, the same on every run of the test.
        RandomSource rng(seed);
        // The running flag is raised before the run so the finishing step has a running run to
        // end; the tests later expect it cleared and the finished flag set.
        host.state().flags.generationRunning = true;
        GenerationRun run(host, rng);
        run.setStallLimit(0);
        const RunSummary done = run.run(r);
        last = done.lastText;
        summary.accepted = done.made;
        summary.attempts = done.attempts;
        // stopped and attemptLimitReached come from how the run ended; both stay false when the
        // run reaches its count.
        summary.stopped = done.end == RunEnd::Stopped;
        summary.attemptLimitReached = done.end == RunEnd::Stalled;
    }
    // Returns a reference into the host's worksheet, valid only while this FrameRun lives.
    const std::string& text() { return host.state().worksheet.text(); }
};

// Counts occurrences that do not overlap: each search resumes after the piece just found, so "=  =
// " holds "=  " twice.
std::size_t countOf(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

// Splits on CRLF only; the text after the last CRLF is always pushed, so "a\r\nb" gives {"a","b"},
// "a\r\n" gives {"a",""} and an empty text gives one empty line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        result.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    result.push_back(text.substr(start));
    return result;
}

// Whitespace-separated tokens, so the padding between exercises disappears and each cell is one
// exercise.
std::vector<std::string> cells(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string cell; in >> cell;)
        result.push_back(cell);
    return result;
}

// Back from the display form to the text the evaluator reads.
std::string asciiForm(const std::string& exercise) {
    // The full-width signs map to their ASCII forms and "=" is dropped, so "12＋3=" becomes "12+3".
    std::string text = replaceAll(exercise, "－", "-");
    text = replaceAll(text, "＋", "+");
    text = replaceAll(text, "×", "*");
    text = replaceAll(text, "÷", "/");
    return replaceAll(text, "=", "");
}

// The parameter is the formula kind.
class FrameLayoutTest : public ::testing::TestWithParam<int> {};

TEST_P(FrameLayoutTest, tenAtThreePerRowGiveRowsOfThreeThreeThreeOne) {
    const int kind = GetParam();
    FrameRun run;
    run.generate(request(kind, 10, 3, 24));
    // Ten exercises at three per row fill rows of 3, 3, 3 and 1; with no line end after the
    // partial last row the split gives exactly four lines.
    const auto rows = lines(run.text());
    ASSERT_EQ(rows.size(), 4u) << "the last row has no line end";
    std::vector<std::string> all;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto row = cells(rows[i]);
        ASSERT_EQ(row.size(), i < 3 ? 3u : 1u) << rows[i];
        // Cells padded to the column width in GBK bytes; nothing after a row's last exercise.
        std::string expected;
        for (std::size_t c = 0; c < row.size(); ++c) {
            expected += row[c];
            // Only the first two cells of a row are padded, so a row's last exercise, and the
            // single one on the fourth row, has no trailing blanks; a 9-byte cell in a width of 24
            // gets 15 blanks.
            if (c < 2)
                expected += blankText(24 - gbkLength(row[c]));
        }
        EXPECT_EQ(rows[i], expected);
        all.insert(all.end(), row.begin(), row.end());
    }
    for (const auto& exercise : all) {
        // ASCII operator signs must not appear; exercises use the full-width display signs.
        EXPECT_EQ(exercise.find_first_of("+-*/"), std::string::npos) << "display signs only: " << exercise;
        // Comparisons, kind 9, show the circle to fill in and carry no "=".
        if (kind == 9) {
            EXPECT_NE(exercise.find("○"), std::string::npos);
            EXPECT_EQ(exercise.find('='), std::string::npos);
        } else {
            EXPECT_EQ(exercise.back(), '=') << exercise;
        }
    }
    // The set shrinks if any two exercises are equal, so equal sizes mean the run had no
    // duplicates.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << "no duplicates in a run";
    // The returned text is the last exercise written, with its "=" removed.
    EXPECT_EQ(run.last, replaceAll(all.back(), "=", "")) << "returns the last exercise without \"=\"";
    EXPECT_EQ(run.summary.accepted, 10);
    EXPECT_EQ(run.host.showCalls, 10) << "shown after every accepted exercise";
    // The heartbeat count is expected to trail the attempt count by one.
    EXPECT_EQ(run.host.heartbeats, run.summary.attempts - 1) << "events once per attempt";
    EXPECT_EQ(run.host.status, "出题完成");
    EXPECT_FALSE(run.host.state().flags.generationRunning);
    EXPECT_TRUE(run.host.state().flags.generationFinished);
}

// Kinds 3, 4, 5, 6, 7 and 9 share this layout; the vertical form, kind 10, has its own tests.
INSTANTIATE_TEST_SUITE_P(Kinds, FrameLayoutTest, ::testing::Values(3, 4, 5, 6, 7, 9));

TEST(SpecialFrame, columnNarrowerThanTheExerciseStillKeepsExercisesTwoSpacesApart) {
    FrameRun run;
    // A column width of 1 is below any exercise's length, so no cell can be padded up to it; eight
    // exercises at four per row make two full rows.
    run.generate(request(5, 8, 4, 1));
    for (const std::string& line : lines(run.text())) {
        if (line.empty())
            continue;
        // Four exercises, "=" then exactly two spaces between them, none after the last.
        EXPECT_EQ(countOf(line, "=  "), 3u) << line;
        EXPECT_EQ(line.back(), '=') << line;
    }
    EXPECT_EQ(lines(run.text()).size(), 3u); // two full rows, then the empty text after the last line end
}

// One blank-line mode with the number of CRLFs that must follow each full row.
struct BlankLineCase {
    int mode;
    int lineEndsPerRow;
};

class BlankLineTest : public ::testing::TestWithParam<BlankLineCase> {};

TEST_P(BlankLineTest, fullRowsEndWithTheChosenBlankLines) {
    const BlankLineCase c = GetParam();
    FrameRun run;
    SpecialTypeRequest r = request(3, 4, 2, 20);
    r.choices.blankLineMode = c.mode;
    run.generate(r);
    // Two rows, each followed by its line end and the blank lines.
    const auto rows = lines(run.text());
    ASSERT_EQ(rows.size(), 2u * c.lineEndsPerRow + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool exerciseRow = i == 0 || i == std::size_t(c.lineEndsPerRow);
        EXPECT_EQ(rows[i].empty(), !exerciseRow) << "line " << i;
    }
}

// Modes 0, 1 and 6 put a single line end after a row; modes 2 to 5 put that many.
INSTANTIATE_TEST_SUITE_P(Modes, BlankLineTest,
                         ::testing::Values(BlankLineCase{0, 1}, BlankLineCase{1, 1}, BlankLineCase{2, 2},
                                           BlankLineCase{3, 3}, BlankLineCase{4, 4}, BlankLineCase{5, 5},
                                           BlankLineCase{6, 1}));

// A candidate exercise text, the result bounds and whether the check must pass it.
struct StrictCase {
    const char* candidate;
    int minimum;
    int maximum;
    bool passes;
};

class StrictResultTest : public ::testing::TestWithParam<StrictCase> {};

TEST_P(StrictResultTest, resultMustLieStrictlyInsideTheRange) {
    const StrictCase c = GetParam();
    SpecialTypeRequest r;
    r.resultMinimum = c.minimum;
    r.resultMaximum = c.maximum;
    RandomSource rng(1);
    RunControl control;
    // The check is called on a SpecialRun built directly, with only the result bounds set, so no
    // generation takes place.
    const SpecialRun run(r, rng, control);
    EXPECT_EQ(passesResultCheck(run, c.candidate), c.passes) << c.candidate;
}

// 50+50 equals the maximum and 3-3 equals the minimum, so both fail; 99.9999 passes and
// 100.00000001 fails, showing the upper bound is exclusive even for decimals.
INSTANTIATE_TEST_SUITE_P(
    Bounds, StrictResultTest,
    ::testing::Values(StrictCase{"50+50", 0, 100, false}, StrictCase{"3-3", 0, 100, false},
                      StrictCase{"99+0", 0, 100, true}, StrictCase{"0.5+0.5", 0, 100, true},
                      StrictCase{"100.00000001", 0, 100, false}, StrictCase{"99.9999", 0, 100, true},
                      StrictCase{"5-10", -100000000, 100, true},
                      // Bounds are not reordered: a minimum above the maximum admits nothing.
                      StrictCase{"50", 100, 10, false},
                      // A maximum of 0 or less switches the check off, whatever the text.
                      StrictCase{"12○7", 50, 0, true}, StrictCase{"1000", 0, -5, true}));

class ResultRangeRunTest : public ::testing::TestWithParam<int> {};

TEST_P(ResultRangeRunTest, everyAcceptedExerciseLiesStrictlyInsideTheRange) {
    // Forty exercises at four per row, every one of which must evaluate strictly between 100 and
    // 2000.
    SpecialTypeRequest r = request(GetParam(), 40, 4, 30);
    r.resultMinimum = 100;
    r.resultMaximum = 2000;
    FrameRun run;
    run.generate(r);
    ASSERT_EQ(run.summary.accepted, 40);
    for (const auto& row : lines(run.text())) {
        for (const auto& exercise : cells(row)) {
            // The display text goes back through asciiForm so the evaluator can compute its value.
            const double value = ExpressionEvaluator::value(asciiForm(exercise));
            // A margin of 1e-7 keeps a value that only rounds to a bound from passing as inside
            // it.
            EXPECT_GT(value, 100 + 1e-7) << exercise;
            EXPECT_LT(value, 2000 - 1e-7) << exercise;
        }
    }
}

// Kinds 3, 4, 5 and 7 are run here; comparisons are covered by the next test.
INSTANTIATE_TEST_SUITE_P(Kinds, ResultRangeRunTest, ::testing::Values(3, 4, 5, 7));

TEST(SpecialFrame, comparisonIgnoresTheResultRange) {
    SpecialTypeRequest r = request(9, 20, 4, 20);
    r.resultMinimum = 10; // the value 0 that a comparison text evaluates to lies outside
    r.resultMaximum = 20;
    FrameRun run;
    run.generate(r);
    // All twenty comparisons are accepted without reaching the attempt limit, which shows the
    // range is not applied to kind 9.
    EXPECT_EQ(run.summary.accepted, 20);
    EXPECT_FALSE(run.summary.attemptLimitReached);
}

TEST(SpecialFrame, duplicatesAreRefusedWithinARunOnly) {
    // Operand range 0 to 1 with the legacy draws: the other factor is always 0, so about a hundred
    // distinct exercises exist (fair draws keep the near-round factor in the range, which 0 to 1
    // does not hold).
    SpecialTypeRequest r = request(7, 30, 5, 16);
    r.operandMaximum = 1;
    r.drawRule = DrawRule::Legacy;
    // Two separate runs with seeds 1 and 2 on the same small pool of exercises.
    FrameRun first, second;
    first.generate(r, 1);
    second.generate(r, 2);
    std::set<std::string> a, b;
    for (const auto& row : lines(first.text()))
        for (const auto& e : cells(row))
            a.insert(e);
    for (const auto& row : lines(second.text()))
        for (const auto& e : cells(row))
            b.insert(e);
    // Each run still holds thirty distinct exercises.
    EXPECT_EQ(a.size(), 30u);
    EXPECT_EQ(b.size(), 30u);
    std::vector<std::string> shared;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(shared));
    // The duplicate refusal is kept per run, so a pool of about a hundred almost certainly yields
    // some exercise in both runs.
    EXPECT_FALSE(shared.empty()) << "two runs may hold the same exercise";
}

TEST(SpecialFrame, stopKeepsTheExercisesSoFarAndFinishes) {
    FrameRun run;
    // The hook runs on every heartbeat; once five exercises are shown it sets the flags and status
    // as a stop would.
    run.host.onHeartbeat = [](HeadlessHost& host) {
        if (host.showCalls == 5) { // the stop click, handled while events are processed
            host.state().flags.generationFinished = true;
            host.state().flags.generationRunning = false;
            host.status = "强行终止";
        }
    };
    run.generate(request(4, 40, 4, 30));
    // The loop sees the stop at its next check, after the attempt that follows the click.
    EXPECT_GE(run.summary.accepted, 5);
    EXPECT_LE(run.summary.accepted, 6);
    EXPECT_TRUE(run.summary.stopped);
    int exercises = 0;
    for (const auto& row : lines(run.text()))
        exercises += static_cast<int>(cells(row).size());
    EXPECT_EQ(exercises, run.summary.accepted);
    // The stop message carries the number actually kept, which also matches the exercises counted
    // on the worksheet.
    EXPECT_EQ(run.host.status, stoppedMessage(run.summary.accepted));
    // The caption is expected to read "生成" again after the stop.
    EXPECT_EQ(run.host.caption, "生成");
    EXPECT_TRUE(run.host.state().flags.generationFinished);
}

TEST(SpecialFrame, autoCopyPutsTheWorksheetOnTheClipboard) {
    FrameRun run;
    // With auto copy checked, the finishing step puts the exact worksheet text on the clipboard
    // and uses the status that reports the copy.
    run.host.autoCopyChecked = true;
    run.generate(request(3, 10, 4, 20));
    EXPECT_EQ(run.host.clipboard, run.text());
    EXPECT_EQ(run.host.status, "出题完成，已复制到剪辑板");
}

class SingleExerciseTest : public ::testing::TestWithParam<int> {};

TEST_P(SingleExerciseTest, oneExerciseOfWidthOneIsWrittenWithoutSpacesAndReturnedWithoutEquals) {
    const int kind = GetParam();
    // One exercise in a row of four with width 1: the row is never full, so no padding and no line
    // end follow it.
    SpecialTypeRequest r = request(kind, 1, 4, 1);
    r.operandMinimum = kind == 6 ? 10 : 0;
    // Twenty seeds vary the exercise drawn while the layout rule stays the same.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        FrameRun run;
        run.generate(r, seed);
        EXPECT_EQ(run.last.find('='), std::string::npos);
        // The worksheet is the returned text plus "=", except for comparisons, which have no "=".
        EXPECT_EQ(run.text(), run.last + (kind == 9 ? "" : "=")) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SingleExerciseTest, ::testing::Values(3, 4, 5, 6, 7, 9));

TEST(SpecialFrame, attemptLimitEndsARunThatCannotCompleteAndSaysHowManyWereFound) {
    // Comparisons of 1 and 2 only: four distinct exercises for a count of ten.
    SpecialTypeRequest r = request(9, 10, 4, 10);
    r.operandMinimum = 1;
    r.operandMaximum = 2;
    // With only four distinct exercises, the run uses all 500 attempts and then ends as stalled.
    r.maxAttempts = 500;
    FrameRun run;
    run.generate(r);
    EXPECT_TRUE(run.summary.attemptLimitReached);
    EXPECT_EQ(run.summary.attempts, 500);
    EXPECT_EQ(run.summary.accepted, 4);
    // The status reports both the number found and the number requested.
    EXPECT_EQ(run.host.status, "这些设置下只能出4道不同的题（要求10道）");
    EXPECT_FALSE(run.host.state().flags.generationRunning);
}

TEST(SpecialFrame, requestFollowsTheSettingsOfThePanel) {
    GenerationSettings s;
    s.formulaKind = 9;
    s.parentheses = true;
    s.stepCount = 3;
    s.operandMinimum = 10;
    s.operandMaximum = 1000;
    s.resultMinimum = -100000000;
    s.resultMaximum = 10000;
    s.exerciseCount = 70;
    s.exercisesPerRow = 5;
    // A decimalPlaces of -1 is passed through unchanged.
    s.decimalPlaces = -1;
    s.integerQuotient = true;
    s.columnWidth = 33;
    s.difficulty = 4;
    s.addition = false;
    s.subtraction = s.multiplication = s.division = true;
    const SpecialTypeRequest r = specialRequestFromSettings(s);
    EXPECT_EQ(r.formulaKind, 9);
    EXPECT_TRUE(r.parentheses);
    // brackets is left at its default and is expected false in the request.
    EXPECT_FALSE(r.brackets);
    EXPECT_EQ(r.stepCount, 3);
    EXPECT_EQ(r.operandMinimum, 10);
    EXPECT_EQ(r.operandMaximum, 1000);
    EXPECT_EQ(r.resultMinimum, -100000000);
    EXPECT_EQ(r.resultMaximum, 10000);
    EXPECT_EQ(r.exerciseCount, 70);
    EXPECT_EQ(r.exercisesPerRow, 5);
    EXPECT_EQ(r.decimalPlaces, -1);
    EXPECT_TRUE(r.integerQuotient);
    EXPECT_EQ(r.columnWidth, 33);
    EXPECT_EQ(r.difficulty, 4);
    EXPECT_FALSE(r.addition);
    EXPECT_TRUE(r.subtraction && r.multiplication && r.division);
    EXPECT_EQ(r.maxAttempts, 0) << "the window's runs have no attempt limit";
}

struct RefusalCase {
    ProblemClass problemClass;
    int kind;
    int minimum;
    int maximum;
    bool refused;
};

class ResultRangeRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// checkResultRange returns a refusal only when the result range applies to the kind and holds no
// value strictly inside it.
TEST_P(ResultRangeRefusalTest, emptyStrictRangeIsRefusedForKindsThatCheckIt) {
    const RefusalCase c = GetParam();
    GenerationSettings s;
    s.problemClass = c.problemClass;
    s.formulaKind = c.kind;
    s.resultMinimum = c.minimum;
    s.resultMaximum = c.maximum;
    // The refusal carries its title, icon, status text and a message naming the result.
    const auto refusal = checkResultRange(s);
    ASSERT_EQ(refusal.has_value(), c.refused);
    if (refusal) {
        EXPECT_EQ(refusal->title, "一般错误");
        EXPECT_EQ(refusal->icon, RefusalIcon::Error);
        EXPECT_EQ(refusal->statusText, "设置错误");
        EXPECT_NE(refusal->message.find("得数"), std::string::npos);
    }
}

// Kinds 3, 7 and 10 check the range: 20 to 10 and 1000 to 100 are reversed, and 10 to 10 is empty
// because both bounds are excluded. Kinds 9, 11 and 0, a maximum of 0 and word problems are never
// refused.
INSTANTIATE_TEST_SUITE_P(
    Settings, ResultRangeRefusalTest,
    ::testing::Values(RefusalCase{ProblemClass::Computation, 3, 20, 10, true},
                      RefusalCase{ProblemClass::Computation, 7, 10, 10, true},
                      RefusalCase{ProblemClass::Computation, 10, 1000, 100, true},
                      RefusalCase{ProblemClass::Computation, 5, 0, 100, false},
                      RefusalCase{ProblemClass::Computation, 3, 100, 0, false}, // check switched off
                      RefusalCase{ProblemClass::Computation, 9, 20, 10, false}, // comparisons: no range
                      RefusalCase{ProblemClass::Computation, 11, 20, 10, false},
                      RefusalCase{ProblemClass::Computation, 0, 20, 10, false}, // bounds in either order
                      RefusalCase{ProblemClass::WordProblems, 3, 20, 10, false}));

} // namespace
