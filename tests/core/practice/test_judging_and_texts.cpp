// Judging typed answers, the statistics line, the clock text and the states of practice.

#include <gtest/gtest.h>

#include <string>

#include "core/practice/AnswerForms.h"
#include "core/practice/AnswerJudge.h"
#include "core/practice/PracticeState.h"
#include "core/practice/PracticeTexts.h"

using namespace pellumo::core;

namespace {

struct JudgeCase {
    const char* name;
    const char* exercise;
    const char* typed;
    bool right;
};

class Judging : public testing::TestWithParam<JudgeCase> {};

TEST_P(Judging, comparesEvaluatorTextWithTrimmedTypedText) {
    const JudgeCase& c = GetParam();
    EXPECT_EQ(isAnswerRight(c.exercise, c.typed), c.right)
        << "expected answer: [" << expectedAnswer(c.exercise) << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Judging,
    testing::Values(
        JudgeCase{"plainSum", "3＋4", "7", true}, JudgeCase{"spacesAroundAreTrimmed", "3＋4", "  7 ", true},
        JudgeCase{"wrongNumber", "3＋4", "8", false}, JudgeCase{"leadingZeroIsWrong", "3＋4", "07", false},
        JudgeCase{"fullWidthDigitsAreWrong", "3＋4", "７", false},
        JudgeCase{"emptyAnswerToComputableIsWrong", "3＋4", "", false},
        JudgeCase{"quotientWithPoint", "7÷2", "3.5", true},
        JudgeCase{"trailingZeroIsWrong", "7÷2", "3.50", false},
        JudgeCase{"wholeAnswerWithPointIsWrong", "6÷2", "3.0", false},
        JudgeCase{"timesAndParentheses", "(5－2)×4", "12", true},
        JudgeCase{"fullWidthExerciseIsMadeHalfWidth", "１２×３－（４＋２）", "30", true},
        JudgeCase{"negativeResult", "3－5", "-2", true}, JudgeCase{"decimals", "0.1＋0.2", "0.3", true},
        JudgeCase{"equalsSignIsRemoved", "12×3=", "36", true},
        JudgeCase{"comparisonHasEmptyAnswer", "12＋7×3○40", "", true},
        JudgeCase{"comparisonSignIsNotTheAnswer", "12＋7×3○40", "<", false},
        JudgeCase{"equationHasEmptyAnswer", "x＋3=7", "", true},
        JudgeCase{"equationValueIsNotTheAnswer", "x＋3=7", "4", false},
        JudgeCase{"noExerciseYetTakesEmptyAnswer", "", "   ", true}),
    [](const testing::TestParamInfo<JudgeCase>& info) { return std::string(info.param.name); });

TEST(Judging, exerciseIsConvertedBackFromDisplayForm) {
    EXPECT_EQ(exerciseForEvaluation("１２＋３×（４÷２）＝"), "12+3*(4/2)");
    EXPECT_EQ(exerciseForEvaluation("1E3＋2="), "1e3+2");
}

struct StatisticsCase {
    int right;
    int wrong;
    const char* line;
};

class Statistics : public testing::TestWithParam<StatisticsCase> {};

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

TEST(PracticeState, countsCarryOverStartsAndAreClearedByStop) {
    PracticeState state;
    state.setCurrentExercise("6×7");
    EXPECT_TRUE(state.judge(" 42"));
    EXPECT_FALSE(state.judge("24"));
    EXPECT_FALSE(state.judge("42.0"));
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
    const char* exercise;
    const char* typed;
    bool right;
};

class CurriculumJudge : public testing::TestWithParam<CurriculumJudgeCase> {};

TEST_P(CurriculumJudge, remaindersFractionsAndPowersAreJudgedExactly) {
    const auto& c = GetParam();
    EXPECT_EQ(pellumo::core::isAnswerRight(c.exercise, c.typed), c.right) << c.exercise << " " << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CurriculumJudge,
    testing::Values(CurriculumJudgeCase{"17÷5", "3……2", true}, CurriculumJudgeCase{"17÷5", "3...2", true},
                    CurriculumJudgeCase{"17÷5", "3余2", true}, CurriculumJudgeCase{"17÷5", "3余1", false},
                    CurriculumJudgeCase{"17÷5", "3.4", true}, CurriculumJudgeCase{"15÷5", "3", true},
                    CurriculumJudgeCase{"2/3－3/8", "7/24", true}, CurriculumJudgeCase{"2/3－3/8", "14/48", false},
                    CurriculumJudgeCase{"3/4＋5/12", "7/6", true}, CurriculumJudgeCase{"3/4＋5/12", "1又1/6", true},
                    CurriculumJudgeCase{"3/4×8", "6", true}, CurriculumJudgeCase{"3/4÷3/8", "2", true},
                    CurriculumJudgeCase{"3的平方", "9", true}, CurriculumJudgeCase{"0.2的立方", "0.008", true},
                    CurriculumJudgeCase{"2的4次方", "16", true}, CurriculumJudgeCase{"3的平方", "6", false}));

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
