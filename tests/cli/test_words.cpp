#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "core/sheet/SheetOptions.h"
#include "core/wordproblems/BankText.h"
#include "core/wordproblems/ChinesePunctuation.h"
#include "core/wordproblems/QuestionBank.h"
#include "test_words_run.h"

using namespace pellumo::clitest;
namespace core = pellumo::core;

namespace {

class CliWords : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(runCli(dir, {"bank", "init", bank}).status, 0); }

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

INSTANTIATE_TEST_SUITE_P(Cases, CliWordsRefusal,
                         ::testing::Values(Refusal{"superDifficulty",
                                                   {"--difficulty", "4", "--type", "加"},
                                                   1,
                                                   "题库中没有相应的题目"},
                                           Refusal{"unknownType", {"--type", "开方"}, 2, "一共"},
                                           Refusal{"gradeOutOfRange", {"--grade", "7"}, 2, "--grade"},
                                           Refusal{"badOperands", {"--operands", "20:10"}, 2, "--operands"},
                                           Refusal{"badResults", {"--results", "20:10"}, 2, "--results"}),
                         [](const auto& info) { return std::string(info.param.name); });

// "混合难度" draws from the templates of all three difficulties, for every grade.
TEST_F(CliWords, mixedDifficulty_makesASheetForEveryGrade) {
    for (int grade = 1; grade <= 6; ++grade) {
        const auto result = words({"--grade", std::to_string(grade), "--type", "随机", "--difficulty", "0",
                                   "--seed", "2", "--operands", "1:100"});
        ASSERT_EQ(result.status, 0) << "grade " << grade << ": " << result.err;
        EXPECT_EQ(linesOf(result.out).size(), 10u) << result.out;
    }
}

// A first-grade sheet within 20: no answer goes beyond 20, with or without the 得数 range.
TEST_F(CliWords, firstGradeWithinTwenty_neverAnswersAboveTwenty) {
    for (const std::vector<std::string>& range :
         {std::vector<std::string>{"--operands", "0:20"},
          std::vector<std::string>{"--operands", "0:20", "--results", "0:20"}}) {
        std::vector<std::string> args{"--grade", "1",      "--type", "随机",     "--count",
                                      "30",      "--seed", "6",      "--format", "json"};
        args.insert(args.end(), range.begin(), range.end());
        const auto result = words(args);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::regex answer("\"answer\": \"([0-9.]+)");
        int answers = 0;
        for (auto it = std::sregex_iterator(result.out.begin(), result.out.end(), answer);
             it != std::sregex_iterator(); ++it, ++answers)
            EXPECT_LE(std::stod((*it)[1]), 20) << result.out;
        EXPECT_EQ(answers, 30);
    }
}

TEST_F(CliWords, randomTypeWithoutTemplatesOfTheGrade_stopsAndSaysWhy) {
    std::filesystem::remove(bank); // a bank of this one template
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
    const auto result =
        words({"--seed", "2", "--format", "rtf", "-o", dir / "w.rtf", "--no-title", "--no-header"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto rtf = readAll(dir / "w.rtf");
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0u);
    EXPECT_NE(rtf.find("\\fs28"), std::string::npos);
    EXPECT_NE(rtf.find("\\'31\\'2E"), std::string::npos) << "starts with 1.";
}

// The sheet options of plain generate hold for word problems too, through the same writer.
std::string codeIn(const std::string& err) {
    const std::string mark = "编号：";
    const auto at = err.find(mark);
    return at == std::string::npos ? std::string()
                                   : err.substr(at + mark.size(), err.find('\n', at) - at - mark.size());
}

TEST_F(CliWords, codeOfAWordSheet_makesTheSameSheetAgain) {
    for (const std::string format : {"json", "text"}) {
        const auto first = words({"--seed", "5", "--grade", "2", "--semester", "1", "--type", "随机",
                                  "--count", "12", "--format", format});
        ASSERT_EQ(first.status, 0) << first.err;
        const std::string code = codeIn(first.err);
        ASSERT_FALSE(code.empty()) << first.err;
        if (format == "json") {
            EXPECT_NE(first.out.find("\"code\": \"" + code + "\""), std::string::npos);
        }
        // With or without --words: the code says it is a word-problem sheet.
        const auto again = words({"--code", code, "--format", format});
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, first.out);
        const auto plain = runCli(dir, {"generate", "--code", code, "--bank", bank, "--format", format});
        EXPECT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(plain.out, first.out);
    }
}

TEST_F(CliWords, codeRefusals) {
    const auto sheet = words({"--seed", "5"});
    const std::string wordsCode = codeIn(sheet.err);
    const std::string sumsCode = codeIn(runCli(dir, {"generate", "--seed", "5"}).err);
    ASSERT_FALSE(wordsCode.empty());
    ASSERT_FALSE(sumsCode.empty());
    const struct {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"--code", wordsCode, "--grade", "3"}, "--grade"},
        {{"--code", wordsCode, "--seed", "3"}, "--seed"},
        {{"--code", sumsCode}, "计算题"},
    };
    for (const auto& c : cases) {
        const auto result = words(c.args);
        EXPECT_EQ(result.status, 2) << c.args[2];
        EXPECT_TRUE(result.out.empty());
        EXPECT_NE(result.err.find(c.mentions), std::string::npos) << result.err;
    }
}

TEST_F(CliWords, titleNameLineAndKeyFile_asPlainGenerateWritesThem) {
    const auto result = words({"--seed", "7", "--count", "6", "--title", "应用题练习", "--header",
                               "--answers", "file", "-o", dir / "w.txt"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string sheet = readAll(dir / "w.txt");
    const std::string key = readAll(dir / "w（答案）.txt");
    EXPECT_EQ(sheet.rfind("应用题练习", 0), 0u) << sheet;
    EXPECT_NE(sheet.find(core::kNameLine), std::string::npos) << sheet;
    EXPECT_NE(key.find("应用题练习（答案）"), std::string::npos) << key;
    EXPECT_NE(key.find("答"), std::string::npos) << key;
    // Without choices the text stays the worksheet's own.
    const auto plain = words({"--seed", "7", "--count", "6"});
    const auto none = words({"--seed", "7", "--count", "6", "--answers", "none", "--no-fill-page"});
    EXPECT_EQ(none.out, plain.out);
    EXPECT_EQ(plain.out.rfind("1.", 0), 0u);
}

TEST_F(CliWords, pdfHasTitleNameLineAndKeyPages) {
    const auto result =
        words({"--seed", "8", "--count", "5", "--format", "pdf", "--answers", "pages", "-o", dir / "w.pdf"});
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(readAll(dir / "w.pdf").substr(0, 4), "%PDF");
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_EQ(
        std::system(("pdftotext -layout " + quoted(dir / "w.pdf") + " " + quoted(dir / "w.txt")).c_str()), 0);
    const std::string text = readAll(dir / "w.txt");
    EXPECT_NE(text.find("解决问题"), std::string::npos) << text;
    EXPECT_NE(text.find("姓名："), std::string::npos);
    EXPECT_NE(text.find("（答案）"), std::string::npos);
    EXPECT_NE(text.find("编号：" + codeIn(result.err)), std::string::npos);
}

} // namespace
