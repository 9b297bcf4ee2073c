// pellumo-cli generate --kind N for the law, simplified four-operation and comparison kinds.

#include <gtest/gtest.h>

#include "CliRunner.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace pellumo::clitest;

namespace {

// Splits the output on whitespace into one cell per exercise, so each exercise must print without
// inner spaces.
std::vector<std::string> exercises(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string cell; in >> cell;)
        result.push_back(cell);
    return result;
}

class CliSpecialKind : public testing::TestWithParam<int> {};

TEST_P(CliSpecialKind, writesTheRequestedWorksheetReproduciblyBySeed) {
    const std::string kind = std::to_string(GetParam());
    // Ten exercises, three to a row, fill rows of 3, 3, 3 and 1 and still give ten cells. The
    // fixed seed makes the second run comparable.
    const std::vector<std::string> args{"--kind", kind, "--count", "10", "--per-row", "3", "--seed", "17"};
    const CliResult first = runGenerate(args);
    ASSERT_EQ(first.status, 0) << first.err;
    const auto cells = exercises(first.out);
    ASSERT_EQ(cells.size(), 10u) << first.out;
    for (const auto& cell : cells) {
        // Kind 9, the comparison kind, has the ○ to fill in each cell. Every other kind listed
        // must end its exercise with '='.
        if (GetParam() == 9)
            EXPECT_NE(cell.find("○"), std::string::npos) << cell;
        else
            EXPECT_EQ(cell.back(), '=') << cell;
    }
    // The same args and seed must give the same bytes.
    EXPECT_EQ(runGenerate(args).out, first.out);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CliSpecialKind, testing::Values(3, 4, 5, 7, 9));

struct DifficultyCase {
    const char* difficulty;
    int operatorsPerExercise; // with --steps 2 and only "*" checked
};

class CliComparisonDifficulty : public testing::TestWithParam<DifficultyCase> {};

TEST_P(CliComparisonDifficulty, choosesTheShapeOfBothSides) {
    const DifficultyCase c = GetParam();
    // A wide spacing keeps the exercises apart, so each cell can be read on its own.
    const CliResult result = runGenerate({"--kind", "9", "--difficulty", c.difficulty, "--steps", "2",
                                          "--ops", "*", "--count", "10", "--seed", "3", "--spacing", "20"});
    ASSERT_EQ(result.status, 0) << result.err;
    for (const auto& cell : exercises(result.out)) {
        int operators = 0;
        // "×" is several bytes in UTF-8. Searching again from at + 1 cannot match inside it, so
        // each sign is counted once.
        for (std::size_t at = cell.find("×"); at != std::string::npos; at = cell.find("×", at + 1))
            ++operators;
        // Every cell of the seeded run must have exactly the case's count, so a single odd cell
        // fails the case.
        EXPECT_EQ(operators, c.operatorsPerExercise) << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, CliComparisonDifficulty,
                         testing::Values(DifficultyCase{"-1", 0}, DifficultyCase{"1", 0},
                                         DifficultyCase{"2", 2}, DifficultyCase{"3", 4},
                                         DifficultyCase{"4", 6}));

TEST(CliSpecialKinds, difficultyNeedsTheComparisonKind) {
    // --difficulty with a kind other than 9 is a usage refusal with status 2.
    const CliResult result = runGenerate({"--kind", "3", "--difficulty", "2"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("--difficulty"), std::string::npos);
}

TEST(CliSpecialKinds, resultRangeThatAdmitsNothingIsRefusedBeforeTheRun) {
    // A result range of 100:100 is refused with status 1. No worksheet is printed, and the message
    // names the result range.
    const CliResult result = runGenerate({"--kind", "5", "--results", "100:100"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.out.empty());
    EXPECT_NE(result.err.find("得数"), std::string::npos);
}

TEST(CliSpecialKinds, unreachableResultsEndByTheStallRule) {
    // With results out of reach and a limit of 3000 attempts, the run must end by the stall rule
    // with status 3 and the narrow-range message.
    const CliResult result = runGenerate(
        {"--kind", "7", "--results", "1000000:10000000", "--max-attempts", "3000", "--seed", "1"});
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("这些设置出不了题目：得数范围太窄"), std::string::npos) << result.err;
}

} // namespace
