#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "core/wordproblems/BankText.h"
#include "core/wordproblems/ChinesePunctuation.h"
#include "core/wordproblems/QuestionBank.h"
#include "test_words_run.h"

using namespace pellumo::clitest;
namespace core = pellumo::core;

namespace {

class CliWords : public ::testing::Test {
protected:
    CliResult words(std::vector<std::string> args) {
        args.insert(args.begin(), {"generate", "--words", "--bank", bank});
        return runCli(dir, args);
    }

    ScratchDir dir;
    std::string bank = dir / "题库.EDB";
};

TEST_F(CliWords, freshBank_givesNumberedFirstGradeProblems_reproducibleBySeed) {
    const auto first = words({"--seed", "11", "--operands", "0:20"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(std::filesystem::exists(bank));
    const auto lines = linesOf(first.out);
    ASSERT_EQ(lines.size(), 10u) << first.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(std::to_string(i + 1) + ".", 0), 0u) << lines[i];
        EXPECT_EQ(lines[i].find('<'), std::string::npos) << "unfilled placeholder in " << lines[i];
    }
    EXPECT_EQ(words({"--seed", "11", "--operands", "0:20"}).out, first.out);
    EXPECT_NE(words({"--seed", "12", "--operands", "0:20"}).out, first.out);
}

TEST_F(CliWords, typeAndAnswerSpace_followTheFlags) {
    const auto result = words({"--seed", "3", "--semester", "1", "--type", "加减", "--difficulty", "2",
                               "--blank-lines", "0", "--steps", "3", "--count", "20", "--format", "text"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = linesOf(result.out);
    ASSERT_EQ(lines.size(), 60u);
    for (std::size_t i = 0; i < lines.size(); i += 3) {
        EXPECT_EQ(lines[i + 1], "          □○□○□○□=□");
        EXPECT_EQ(lines[i + 2], "");
    }
}

struct Refusal {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string mentions;
};

class CliWordsRefusal : public CliWords, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CliWordsRefusal, writesNothing_andSaysWhy) {
    const auto result = words(GetParam().args);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliWordsRefusal,
    ::testing::Values(
        Refusal{"mixedDifficulty", {"--difficulty", "0"}, 1, "题库中没有相应的题目"},
        Refusal{"superDifficulty", {"--difficulty", "4", "--type", "加"}, 1, "题库中没有相应的题目"},
        Refusal{"unknownType", {"--type", "开方"}, 2, "一共"},
        Refusal{"gradeOutOfRange", {"--grade", "7"}, 2, "--grade"},
        Refusal{"badOperands", {"--operands", "20:10"}, 2, "--operands"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliWords, randomTypeWithoutTemplatesOfTheGrade_stopsAndSaysWhy) {
    {
        auto opened = core::QuestionBank::open(bank);
        ASSERT_TRUE(opened.bank) << opened.error;
        ASSERT_TRUE(opened.bank->add(
            core::BankRecord::makeTemplate(1, 0, 0, 0, "一共", {}, "一年级的一道题目<SZ1>")));
    }
    const auto result = words({"--grade", "3", "--type", "随机"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_NE(result.err.find("没有本年级"), std::string::npos) << result.err;
}

// Every line of a fourth-grade worksheet is one of the starter bank's templates of that grade and
// semester, filled, with Chinese punctuation.
TEST_F(CliWords, fourthGradeSecondSemester_givesProblemsOfItsTemplates) {
    const auto result = words({"--grade", "4", "--semester", "1", "--seed", "4", "--count", "30"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto parsed =
        core::parseBankText(readAll(std::filesystem::path(PELLUMO_SOURCE_DATA) / "starter_bank.txt"));
    ASSERT_FALSE(parsed.error);
    std::vector<std::regex> shapes;
    for (const auto& record : parsed.records) {
        if (!record.isTemplate() || record.grade != 4 || record.semester != 1 || record.difficulty != 0)
            continue;
        std::string pattern;
        const std::string shown = core::toChinesePunctuation(record.text);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == '<') {
                pattern += ".+";
                i = shown.find('>', i);
            } else {
                if (std::string("\\^$.|?*+()[]{}").find(shown[i]) != std::string::npos)
                    pattern += '\\';
                pattern += shown[i];
            }
        }
        shapes.emplace_back("^[0-9]+\\." + pattern + "$");
    }
    ASSERT_GE(shapes.size(), 5u);
    const auto lines = linesOf(result.out);
    ASSERT_EQ(lines.size(), 30u) << result.out;
    for (const auto& line : lines) {
        EXPECT_TRUE(std::any_of(shapes.begin(), shapes.end(), [&](const auto& shape) {
            return std::regex_match(line, shape);
        })) << line;
        EXPECT_EQ(line.find_first_of(",?<"), std::string::npos) << line;
    }
}

TEST_F(CliWords, corruptBank_isReportedAndLeftUntouched) {
    const std::string junk = "not a question bank at all\r\n";
    std::ofstream(bank, std::ios::binary) << junk;
    const auto result = words({"--seed", "1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.out.empty());
    EXPECT_NE(result.err.find("未作任何改动"), std::string::npos) << result.err;
    EXPECT_EQ(readAll(bank), junk);
}

TEST_F(CliWords, rtfOutput_isTheRenderedWorksheet) {
    const auto result = words({"--seed", "2", "--format", "rtf", "-o", dir / "w.rtf"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto rtf = readAll(dir / "w.rtf");
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0u);
    EXPECT_NE(rtf.find("\\fs28"), std::string::npos);
    EXPECT_NE(rtf.find("\\'31\\'2E"), std::string::npos) << "starts with 1.";
}

} // namespace
