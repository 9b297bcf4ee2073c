// Judging typed answers, the statistics line, the clock text and the states of practice.

#include <gtest/gtest.h>

#include <string>

#include "core/practice/AnswerForms.h"
#include "core/practice/AnswerJudge.h"
#include "core/practice/PracticeState.h"
#include "core/practice/PracticeTexts.h"

using namespace pellumo::core;

namespace {

// Only placement, text and answer are set; every other SheetItem field keeps its default.
SheetItem item(AnswerPlacement placement, const char* text, const char* answer) {
    SheetItem i;
    i.placement = placement;
    i.text = text;
    i.answer = answer;
    return i;
}

struct JudgeCase {
    const char* name;
    SheetItem item;
    const char* typed;
    bool right;
};

class Judging : public testing::TestWithParam<JudgeCase> {};

TEST_P(Judging, comparesTheTypedTextWithTheRecordedAnswer) {
    const JudgeCase& c = GetParam();
    // The brackets around the typed text make leading or trailing spaces visible in a failure
    // message.
    EXPECT_EQ(isAnswerRight(c.item, c.typed), c.right) << c.item.text << " answered [" << c.typed << "]";
}

constexpr auto kValue = AnswerPlacement::AfterEquals;
constexpr auto kHidden = AnswerPlacement::HiddenNumber;
constexpr auto kSign = AnswerPlacement::ComparisonSign;

// What the cases require: typed text is trimmed of ASCII and full-width spaces, and full-width
// digits, point, minus and signs count as their ASCII forms. Values then compare as numbers, so
// "07" matches 7 and "3.50" matches 3.5, while "7a" and "3+4" fail. Empty or blank input is always
// wrong. HiddenNumber accepts the number alone or as "x=4", but not the other side of the
// equation, 7. A remainder answer "3……2" also accepts "3...2", but not the quotient 3 alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Judging,
    testing::Values(JudgeCase{"plainSum", item(kValue, "3＋4=", "7"), "7", true},
                    JudgeCase{"spacesAroundAreTrimmed", item(kValue, "3＋4=", "7"), "  7 ", true},
                    JudgeCase{"wrongNumber", item(kValue, "3＋4=", "7"), "8", false},
                    JudgeCase{"leadingZeroIsTheSameNumber", item(kValue, "3＋4=", "7"), "07", true},
                    JudgeCase{"fullWidthDigits", item(kValue, "3＋4=", "7"), "７", true},
                    JudgeCase{"fullWidthSpaceAndDigits", item(kValue, "6×2=", "12"), "　１２　", true},
                    JudgeCase{"emptyIsNeverRight", item(kValue, "3＋4=", "7"), "", false},
                    JudgeCase{"blankIsNeverRight", item(kValue, "3＋4=", "7"), "   ", false},
                    JudgeCase{"trailingZeroIsTheSameValue", item(kValue, "7÷2=", "3.5"), "3.50", true},
                    JudgeCase{"fullWidthPoint", item(kValue, "7÷2=", "3.5"), "３．５", true},
                    JudgeCase{"wholeWithPoint", item(kValue, "6÷2=", "3"), "3.0", true},
                    JudgeCase{"negativeWithFullWidthMinus", item(kValue, "3－5=", "-2"), "－2", true},
                    JudgeCase{"notANumber", item(kValue, "3＋4=", "7"), "7a", false},
                    JudgeCase{"expressionIsNotAnAnswer", item(kValue, "3＋4=", "7"), "3+4", false},
                    JudgeCase{"equationByTheHiddenNumber", item(kHidden, "x＋3=7", "4"), "4", true},
                    JudgeCase{"equationWrittenOut", item(kHidden, "x＋3=7", "4"), "x=4", true},
                    JudgeCase{"equationWithNothingIsWrong", item(kHidden, "x＋3=7", "4"), "", false},
                    JudgeCase{"equationValueIsNotTheAnswer", item(kHidden, "x＋3=7", "4"), "7", false},
                    JudgeCase{"fillInByTheHiddenNumber", item(kHidden, "(  )＋5=12", "7"), "７", true},
                    JudgeCase{"comparisonBySign", item(kSign, "12＋7×3○40", "<"), "<", true},
                    JudgeCase{"comparisonFullWidthSign", item(kSign, "12＋7×3○40", "<"), "＜", true},
                    JudgeCase{"comparisonWrongSign", item(kSign, "12＋7×3○40", "<"), ">", false},
                    JudgeCase{"comparisonEqualSign", item(kSign, "6○6", "="), "＝", true},
                    JudgeCase{"comparisonEmpty", item(kSign, "6○6", "="), "", false},
                    JudgeCase{"remainderPartByPart", item(kValue, "17÷5=", "3……2"), "3……2", true},
                    JudgeCase{"remainderWithDots", item(kValue, "17÷5=", "3……2"), "3...2", true},
                    JudgeCase{"remainderMissing", item(kValue, "17÷5=", "3……2"), "3", false}),
    [](const testing::TestParamInfo<JudgeCase>& info) { return std::string(info.param.name); });

// A block of vertical forms is judged as one answer: every answer must appear in item order, split
// by a space or a full-width comma. A swapped order, a missing answer or an empty block is wrong.
TEST(Judging, aBlockOfColumnsWantsEveryAnswerInOrder) {
    const SheetItems block{item(AnswerPlacement::VerticalForm, "37＋48=", "85"),
                           item(AnswerPlacement::VerticalForm, "50－9=", "41")};
    EXPECT_TRUE(isAnswerRight(block, "85 41"));
    EXPECT_TRUE(isAnswerRight(block, "85，41"));
    EXPECT_FALSE(isAnswerRight(block, "41 85"));
    EXPECT_FALSE(isAnswerRight(block, "85"));
    EXPECT_FALSE(isAnswerRight(SheetItems{}, "85"));
}

struct StatisticsCase {
    int right;
    int wrong;
    const char* line;
};

class Statistics : public testing::TestWithParam<StatisticsCase> {};

// Total is right plus wrong, and the rate is right over total as a percentage to two places: 2 of
// 3 gives 66.666… shown as 66.67%, and 1 of 8 gives 12.50%. With a total of zero the rate is left
// out of the line entirely.
TEST_P(Statistics, lineShowsTotalsAndRateToTwoPlaces) {
    const StatisticsCase& c = GetParam();
    EXPECT_EQ(statisticsLine(c.right, c.wrong), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Statistics,
    testing::Values(StatisticsCase{2, 1, "总题数：3  答对次数：2  答错次数：1  正确率：66.67%"},
                    StatisticsCase{3, 0, "总题数：3  答对次数：3  答错次数：0  正确率：100.00%"},
                    StatisticsCase{0, 2, "总题数：2  答对次数：0  答错次数：2  正确率：0.00%"},
                    StatisticsCase{1, 7, "总题数：8  答对次数：1  答错次数：7  正确率：12.50%"},
                    StatisticsCase{1, 2, "总题数：3  答对次数：1  答错次数：2  正确率：33.33%"},
                    StatisticsCase{5, 1, "总题数：6  答对次数：5  答错次数：1  正确率：83.33%"},
                    StatisticsCase{0, 0, "总题数：0  答对次数：0  答错次数：0"}));

// A long long lets hours grow past two digits: 360000 s is 100:00:00, and 1234×3600+61 = 4442461 s
// is 1234:01:01.
struct ClockCase {
    long long seconds;
    const char* text;
};

class Clock : public testing::TestWithParam<ClockCase> {};

TEST_P(Clock, fieldsHaveAtLeastTwoDigits) {
    EXPECT_EQ(clockText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, Clock,
                         testing::Values(ClockCase{0, "00:00:00"}, ClockCase{75, "00:01:15"},
                                         ClockCase{3725, "01:02:05"}, ClockCase{359999, "99:59:59"},
                                         ClockCase{360000, "100:00:00"},
                                         ClockCase{1234LL * 3600 + 61, "1234:01:01"}));

// start() alone does not make the state running; the first tick does, with zero seconds elapsed.
// That tick plus the 150 in the loop make 151 ticks, which read as 75 s, shown as 00:01:15.
TEST(PracticeState, ticksCountHalfSecondsAndTellTheState) {
    PracticeState state;
    EXPECT_FALSE(state.isRunning());
    state.start();
    EXPECT_FALSE(state.isRunning()); // idle until the first tick
    state.tick();
    EXPECT_TRUE(state.isRunning());
    EXPECT_EQ(state.elapsedSeconds(), 0);
    for (int i = 1; i < 151; ++i)
        state.tick();
    EXPECT_EQ(state.timeLabelText(), "练习时间:00:01:15");
}

// judge() counts answers even before start(): " 42" is right, "24" and "" are wrong, so 1 right
// and 2 wrong give 33.33%. A second start() sets tickCount back to 0 but keeps the counts. stop()
// clears the counts and the clock but keeps the current exercise.
TEST(PracticeState, countsCarryOverStartsAndAreClearedByStop) {
    PracticeState state;
    state.setCurrentExercise("6×7", {item(AnswerPlacement::AfterEquals, "6×7=", "42")});
    EXPECT_TRUE(state.judge(" 42"));
    EXPECT_FALSE(state.judge("24"));
    EXPECT_FALSE(state.judge(""));
    EXPECT_EQ(state.statisticsLine(), "总题数：3  答对次数：1  答错次数：2  正确率：33.33%");

    state.start();
    state.tick();
    EXPECT_EQ(state.rightCount(), 1);
    state.start(); // a second start keeps the counts
    EXPECT_EQ(state.wrongCount(), 2);
    EXPECT_EQ(state.tickCount(), 0);

    state.tick();
    state.stop();
    EXPECT_EQ(state.rightCount(), 0);
    EXPECT_EQ(state.wrongCount(), 0);
    EXPECT_FALSE(state.isRunning());
    EXPECT_EQ(state.statisticsLine(), "总题数：0  答对次数：0  答错次数：0");
    EXPECT_EQ(state.timeLabelText(), "练习时间:00:00:00");
    EXPECT_EQ(state.currentExercise(), "6×7"); // the exercise stays for another try
}

} // namespace

namespace {

struct CurriculumJudgeCase {
    pellumo::core::AnswerPlacement placement;
    const char* answer;
    const char* typed;
    bool right;
};

class CurriculumJudge : public testing::TestWithParam<CurriculumJudgeCase> {};

// The item has no text here, only placement and answer, so these verdicts come from the answer and
// typed text alone.
TEST_P(CurriculumJudge, remaindersAndFractionsInEveryAcceptedForm) {
    const auto& c = GetParam();
    pellumo::core::SheetItem item;
    item.placement = c.placement;
    item.answer = c.answer;
    EXPECT_EQ(pellumo::core::isAnswerRight(item, c.typed), c.right) << c.answer << " " << c.typed;
}

constexpr auto kAfter = pellumo::core::AnswerPlacement::AfterEquals;
constexpr auto kDivision = pellumo::core::AnswerPlacement::VerticalDivision;

// "余" is accepted as the remainder separator, for AfterEquals and VerticalDivision alike.
// Fractions are judged by form: 14/48 is refused for 7/24 although equal in value. A mixed number
// written "1又1/6" or "1 1/6" is accepted for 7/6. HiddenNumber also accepts a fraction written as
// "x=3/4".
INSTANTIATE_TEST_SUITE_P(
    Forms, CurriculumJudge,
    testing::Values(CurriculumJudgeCase{kAfter, "3……2", "3……2", true}, CurriculumJudgeCase{kAfter, "3……2", "3...2", true},
                    CurriculumJudgeCase{kAfter, "3……2", "3余2", true}, CurriculumJudgeCase{kAfter, "3……2", "3余1", false},
                    CurriculumJudgeCase{kDivision, "3……2", "3余2", true}, CurriculumJudgeCase{kDivision, "144", "144", true},
                    CurriculumJudgeCase{kAfter, "7/24", "7/24", true}, CurriculumJudgeCase{kAfter, "7/24", "14/48", false},
                    CurriculumJudgeCase{kAfter, "7/6", "1又1/6", true}, CurriculumJudgeCase{kAfter, "7/6", "1 1/6", true},
                    CurriculumJudgeCase{kHidden, "3/4", "3/4", true}, CurriculumJudgeCase{kHidden, "3/4", "x=3/4", true},
                    CurriculumJudgeCase{kAfter, "0.008", "0.008", true}, CurriculumJudgeCase{kAfter, "9", "6", false}));

// answerMatches compares a recorded answer with typed text without a SheetItem; it trims spaces,
// accepts remainder and mixed-number forms, refuses the unreduced 14/12 for 7/6, and never matches
// empty input.
TEST(AnswerMatches, recordedAnswersInEveryAcceptedForm) {
    using pellumo::core::answerMatches;
    EXPECT_TRUE(answerMatches("3……2", "3...2"));
    EXPECT_TRUE(answerMatches("3……2", " 3余2 "));
    EXPECT_FALSE(answerMatches("3……2", "3"));
    EXPECT_TRUE(answerMatches("7/6", "1又1/6"));
    EXPECT_FALSE(answerMatches("7/6", "14/12"));
    EXPECT_TRUE(answerMatches("12", "12"));
    EXPECT_FALSE(answerMatches("12", ""));
}

} // namespace
