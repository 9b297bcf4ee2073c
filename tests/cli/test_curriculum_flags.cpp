// The curriculum choices from the command line: --carry, --borrow, --division, --exclude-easy and
// free operand ranges hold for every exercise of a sheet, over several seeds, read from the items
// of --format json.

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "CliRunner.h"

using namespace pellumo::clitest;

namespace {

// One-step exercise "a OP b=" with its answer.
struct Exercise {
    long long left = 0;
    std::string op; // ＋ － × ÷
    long long right = 0;
    std::string answer;
};

// The regex only matches one-step exercises of two whole numbers with full-width operator signs;
// other items are skipped, which the count check in the test then catches.
std::vector<Exercise> exercisesOf(const std::string& json) {
    std::vector<Exercise> exercises;
    // Group 4 keeps the answer as text, so a remainder answer with "……" survives for the division
    // check.
    const std::regex item("\"text\": \"([0-9]+)(＋|－|×|÷)([0-9]+)=\", \"answer\": \"([^\"]*)\"");
    for (std::sregex_iterator i(json.begin(), json.end(), item), end; i != end; ++i)
        exercises.push_back({std::stoll((*i)[1]), (*i)[2], std::stoll((*i)[3]), (*i)[4]});
    return exercises;
}

// Column arithmetic as it is taught: does any column carry, does any column borrow.
bool carries(long long a, long long b) {
    // Adds column by column from the ones and returns at the first column whose sum with the
    // incoming carry reaches 10; for example 27+15 has 7+5=12, which carries, while in 45+32 no
    // column does.
    for (int carry = 0; a > 0 || b > 0; a /= 10, b /= 10) {
        carry = (a % 10 + b % 10 + carry) >= 10 ? 1 : 0;
        if (carry)
            return true;
    }
    return false;
}

// A column borrows when the minuend's digit is smaller than the subtrahend's; for 52-17, 2<7
// borrows. Borrows are not passed on, since the first one already answers the question.
bool borrows(long long a, long long b) {
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        if (a % 10 < b % 10)
            return true;
    }
    return false;
}

// Only digits are allowed, so a sign, a decimal point or a remainder makes it fail.
bool isWholeNumber(const std::string& text) {
    return std::regex_match(text, std::regex("[0-9]+"));
}

// One curriculum choice: the options that set it and a check applied to each parsed exercise.
struct CurriculumCase {
    const char* name;
    std::vector<std::string> args;
    // Why the exercise breaks the choice; empty when it keeps it.
    std::function<std::string(const Exercise&)> fault;
};

class CliCurriculum : public testing::TestWithParam<CurriculumCase> {};

// Four seeds with 40 exercises each; the case's own options come after the fixed ones.
TEST_P(CliCurriculum, everyExerciseOfEverySeedKeepsTheChoice) {
    for (const char* seed : {"1", "2", "3", "44"}) {
        std::vector<std::string> args = {"--count", "40", "--format", "json", "--seed", seed};
        args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
        const CliResult result = runGenerate(args);
        ASSERT_EQ(result.status, 0) << "seed " << seed << ": " << result.err;
        const auto exercises = exercisesOf(result.out);
        // Exactly 40 parsed exercises means every item was a one-step exercise of two whole
        // numbers.
        ASSERT_EQ(exercises.size(), 40u) << "seed " << seed << "\n" << result.out.substr(0, 2000);
        for (const Exercise& e : exercises) {
            // The returned text doubles as the failure message, naming which rule the exercise
            // broke.
            const std::string fault = GetParam().fault(e);
            EXPECT_EQ(fault, "") << e.left << e.op << e.right << "=" << e.answer << " (seed " << seed << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, CliCurriculum,
    testing::Values(
        CurriculumCase{"carryYes",
                       {"--ops", "+", "--operands", "0:100", "--carry", "yes"},
                       [](const Exercise& e) { return carries(e.left, e.right) ? "" : "does not carry"; }},
        CurriculumCase{"carryNo",
                       {"--ops", "+", "--operands", "0:100", "--carry", "no"},
                       [](const Exercise& e) { return carries(e.left, e.right) ? "carries" : ""; }},
        CurriculumCase{"carryYesWithinTwenty",
                       {"--ops", "+", "--operands", "0:20", "--results", "0:20", "--carry", "yes"},
                       [](const Exercise& e) {
                           // Within 20, the sum must carry and still be at most 20: 8+7=15 passes,
                           // while 15+9 carries in the ones but sums to 24.
                           return !carries(e.left, e.right) ? "does not carry"
                                  : e.left + e.right > 20   ? "sum over 20"
                                                            : "";
                       }},
        CurriculumCase{"borrowYes",
                       {"--ops", "-", "--operands", "0:100", "--borrow", "yes"},
                       [](const Exercise& e) { return borrows(e.left, e.right) ? "" : "does not borrow"; }},
        CurriculumCase{"borrowNo",
                       {"--ops", "-", "--operands", "0:100", "--borrow", "no"},
                       [](const Exercise& e) { return borrows(e.left, e.right) ? "borrows" : ""; }},
        CurriculumCase{"divisionWithRemainder",
                       {"--ops", "/", "--operands", "0:100", "--division", "remainder"},
                       [](const Exercise& e) -> std::string {
                           std::smatch m;
                           // The answer must read quotient, then "……", then remainder; for example
                           // 17÷5 gives 3……2, with 0<2<5 and 3×5+2=17.
                           if (!std::regex_match(e.answer, m, std::regex("([0-9]+)……([0-9]+)")))
                               return "no remainder in the answer";
                           const long long q = std::stoll(m[1]), r = std::stoll(m[2]);
                           if (!(0 < r && r < e.right))
                               return "remainder not between 0 and the divisor";
                           return q * e.right + r == e.left ? "" : "dividend is not q × d + r";
                       }},
        CurriculumCase{"exactDivision",
                       {"--ops", "/", "--operands", "0:100", "--division", "exact"},
                       [](const Exercise& e) -> std::string {
                           // For example 56÷8 must answer 7, and 7×8=56 passes.
                           if (!isWholeNumber(e.answer))
                               return "answer is not a whole number";
                           // The dividend must also stay within the 0:100 operand range, not only
                           // the divisor.
                           if (e.left > 100)
                               return "dividend outside the operand range";
                           return std::stoll(e.answer) * e.right == e.left ? "" : "does not divide evenly";
                       }},
        CurriculumCase{"excludeEasy",
                       {"--ops", "+-*/", "--operands", "0:20", "--exclude-easy"},
                       [](const Exercise& e) -> std::string {
                           // Each operator has its own easy cases: adding 0 on either side, taking
                           // 0 or a number from itself, multiplying by 0 or 1 on either side, and
                           // dividing by 1.
                           if (e.op == "＋" && (e.left == 0 || e.right == 0))
                               return "+0";
                           if (e.op == "－" && (e.right == 0 || e.left == e.right))
                               return "-0 or a-a";
                           if (e.op == "×" && (e.left <= 1 || e.right <= 1))
                               return "×0 or ×1";
                           if (e.op == "÷" && e.right == 1)
                               return "÷1";
                           return "";
                       }},
        CurriculumCase{
            "freeOperandRange",
            {"--ops", "+-", "--operands", "0:50"},
            [](const Exercise& e) { return e.left <= 50 && e.right <= 50 ? "" : "operand over 50"; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
