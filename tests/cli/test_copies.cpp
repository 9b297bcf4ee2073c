// generate --copies: a class set in one PDF (every variant from a new page with its title and
// code, then the answer booklet in the same order) or in JSON; the variants differ, and each
// variant's code makes exactly that variant again with --code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "CliRunner.h"

using namespace pellumo::clitest;

namespace {

// Drops spaces and line breaks, but not tabs, so that text from PDF extraction or indented JSON
// compares equal whatever the wrapping or indentation.
std::string withoutSpaces(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
    return text;
}

// Asks the shell whether pdftotext is on the PATH, where status 0 means it was found; the PDF
// tests skip rather than fail without it.
bool havePdftotext() {
    return std::system("command -v pdftotext >/dev/null 2>&1") == 0;
}

// The values of every `"name": "…"` in the text, in order.
std::vector<std::string> stringsNamed(const std::string& json, const std::string& name) {
    // The mark includes exactly one space after the colon, so it matches the CLI's own
    // pretty-printed JSON layout, and each value runs up to the next quote.
    std::vector<std::string> values;
    const std::string mark = "\"" + name + "\": \"";
    // at moves past the mark before the next search, so each occurrence is read once and the
    // values come out in document order.
    for (auto at = json.find(mark); at != std::string::npos; at = json.find(mark, at)) {
        at += mark.size();
        values.push_back(json.substr(at, json.find('"', at) - at));
    }
    return values;
}

// The "items" lists of the text, in order, each without its layout spaces.
std::vector<std::string> itemLists(const std::string& json) {
    std::vector<std::string> lists;
    const std::string mark = "\"items\": [";
    // Each search resumes where the previous list started, so the lists come out in document
    // order.
    for (auto at = json.find(mark); at != std::string::npos; at = json.find(mark, at)) {
        at += mark.size();
        // A list ends at the first "]" that stands at the start of a line (items are one a line).
        auto end = json.find("\n", at);
        // Walks line by line: after each newline it skips the indentation and stops when the line
        // starts with "]" or the text runs out, leaving end at the newline before that bracket.
        while (end != std::string::npos) {
            const auto next = json.find_first_not_of(' ', end + 1);
            if (next == std::string::npos || json[next] == ']')
                break;
            end = json.find('\n', next);
        }
        // The substring runs from just after "[" to that newline, so the closing bracket is left
        // out and whole lists compare as plain text.
        lists.push_back(withoutSpaces(json.substr(at, end - at)));
    }
    return lists;
}

// The generate options for one kind of sheet; the test appends the copies settings to them.
struct CopiesCase {
    const char* name;
    std::vector<std::string> args;
};

class CopiesOfSettings : public testing::TestWithParam<CopiesCase> {};

TEST_P(CopiesOfSettings, variantsDifferAndEachCodeMakesItsVariantAgain) {
    std::vector<std::string> args = GetParam().args;
    // Four variants, seed 31 and JSON on top of the case's own options; the same args are reused
    // at the end to check that the seed fixes the output.
    args.insert(args.end(), {"--copies", "4", "--seed", "31", "--format", "json"});
    const CliResult set = runGenerate(args);
    ASSERT_EQ(set.status, 0) << set.err;
    ASSERT_NE(set.out.find("\"copies\": 4"), std::string::npos) << set.out.substr(0, 300);
    // Each variant's label carries its number, 1 to 4, in order.
    EXPECT_EQ(stringsNamed(set.out, "label"), (std::vector<std::string>{"第1份", "第2份", "第3份", "第4份"}));
    const std::vector<std::string> codes = stringsNamed(set.out, "code");
    const std::vector<std::string> items = itemLists(set.out);
    ASSERT_EQ(codes.size(), 4u);
    ASSERT_EQ(items.size(), 4u);
    // Building a set removes duplicates, so a size of 4 means all four codes are distinct, and on
    // the next line all four item lists.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 4u);
    EXPECT_EQ(std::set<std::string>(items.begin(), items.end()).size(), 4u);

    for (std::size_t i = 0; i < codes.size(); ++i) {
        // Standard error names every variant's code, in order.
        EXPECT_NE(set.err.find("第" + std::to_string(i + 1) + "份 编号：" + codes[i]), std::string::npos)
            << set.err;
        // The run uses only the code, without the case's other options, and must give the same
        // items as that variant, so the code alone is enough to make the variant again.
        const CliResult again = runGenerate({"--code", codes[i], "--format", "json"});
        ASSERT_EQ(again.status, 0) << again.err;
        const std::vector<std::string> single = itemLists(again.out);
        // A single sheet has exactly one items list.
        ASSERT_EQ(single.size(), 1u);
        EXPECT_EQ(single.front(), items[i]) << codes[i];
    }
    // The seed fixes the whole set.
    EXPECT_EQ(runGenerate(args).out, set.out);
}

// The cases cover the default sheet, two-step exercises, kinds 1 and 9, carrying additions and
// division with remainder, so the codes are checked across kinds of exercise.
INSTANTIATE_TEST_SUITE_P(
    Settings, CopiesOfSettings,
    testing::Values(
        CopiesCase{"defaultSheet", {}},
        CopiesCase{"twoStepsWithinHundred", {"--steps", "2", "--ops", "+-", "--operands", "0:100"}},
        CopiesCase{"equations", {"--kind", "1", "--ops", "+-", "--operands", "0:100", "--count", "20"}},
        CopiesCase{"comparisons", {"--kind", "9", "--ops", "+-*/", "--count", "20"}},
        CopiesCase{"carryingAdditions", {"--operands", "0:100", "--carry", "yes", "--count", "20"}},
        CopiesCase{"remainders", {"--ops", "/", "--operands", "1:100", "--division", "remainder"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Copies, thirtyVariantsPrintAsOnePdfThenTheBookletInTheSameOrder) {
    if (!havePdftotext())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The process id in the file name keeps test runs that happen at the same time from writing to
    // the same PDF.
    const std::string pdf = testing::TempDir() + "pellumo_copies_" + std::to_string(::getpid()) + ".pdf";
    const CliResult result = runGenerate({"--copies", "30", "--seed", "12", "--format", "pdf", "-o", pdf});
    ASSERT_EQ(result.status, 0) << result.err;
    // pdfText comes from CliRunner; removing spaces lets text that the PDF layout split across
    // positions still match.
    const std::string text = withoutSpaces(pdfText(pdf));
    // The file is removed before the ASSERT below, which could end the test early.
    std::remove(pdf.c_str());
    ASSERT_FALSE(text.empty());

    // The codes are read from standard error, where each variant's numbered label is followed by
    // its code; a code ends at the next space or newline.
    std::vector<std::string> codes;
    for (int i = 1; i <= 30; ++i) {
        const std::string mark = "第" + std::to_string(i) + "份 编号：";
        const auto at = result.err.find(mark);
        ASSERT_NE(at, std::string::npos) << result.err;
        const auto start = at + mark.size();
        codes.push_back(result.err.substr(start, result.err.find_first_of(" \n", start) - start));
    }
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 30u);

    // Each variant under its title with its code in the footer, then each key in the same order.
    std::size_t at = 0;
    // Finds each wanted string after the previous match and moves the cursor past it, so the calls
    // check order as well as presence; an ASSERT inside the lambda only leaves the lambda.
    auto expectNext = [&](const std::string& wanted) {
        const auto found = text.find(wanted, at);
        ASSERT_NE(found, std::string::npos) << wanted << " after " << at;
        at = found + wanted.size();
    };
    // For each variant in turn: its numbered title, then its code, before the next variant's
    // title.
    for (int i = 0; i < 30; ++i) {
        expectNext("10以内加法练习（第" + std::to_string(i + 1) + "份）");
        expectNext("编号：" + codes[static_cast<std::size_t>(i)]);
    }
    // The first answer heading must come after the last variant's code, so the booklet follows
    // every sheet.
    EXPECT_GT(text.find("（答案）"), at);
    // The keys then come in the same order, each heading naming the variant number and its code,
    // as the text reads once spaces are removed.
    for (int i = 0; i < 30; ++i)
        expectNext("（第" + std::to_string(i + 1) + "份编号：" + codes[static_cast<std::size_t>(i)] +
                   "）（答案）");
}

// With --answers file, the AB sheets and their keys go to two separate PDFs.
TEST(Copies, anABPairWithItsBookletInAFileOfItsOwn) {
    if (!havePdftotext())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::string base = testing::TempDir() + "pellumo_ab_" + std::to_string(::getpid());
    const CliResult result = runGenerate({"--copies", "AB", "--format", "pdf", "-o", base + ".pdf",
                                          "--answers", "file", "--answers-output", base + "_key.pdf"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string sheets = withoutSpaces(pdfText(base + ".pdf"));
    const std::string key = withoutSpaces(pdfText(base + "_key.pdf"));
    std::remove((base + ".pdf").c_str());
    std::remove((base + "_key.pdf").c_str());
    // Sheet A comes before sheet B, and the sheets file holds no answer text.
    EXPECT_LT(sheets.find("（A卷）"), sheets.find("（B卷）"));
    EXPECT_EQ(sheets.find("答案"), std::string::npos);
    EXPECT_LT(key.find("（A卷编号："), key.find("（B卷编号："));
    EXPECT_NE(key.find("（答案）"), std::string::npos);
    // The key file has no name-field line, so it holds only keys and no student sheets.
    EXPECT_EQ(key.find("姓名："), std::string::npos);
}

TEST(Copies, badRequestsAreRefusedAndWriteNothing) {
    struct Refused {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // A real code is taken from a plain run's standard error, so the test can show that --copies
    // refuses --code.
    const CliResult sheet = runGenerate({"--seed", "1"});
    const auto codeAt = sheet.err.find("编号：") + std::string("编号：").size();
    // The code runs from just after the marker to the end of that line.
    const std::string code = sheet.err.substr(codeAt, sheet.err.find('\n', codeAt) - codeAt);
    // Status 2 marks usage errors refused before generating: 1 and 61 fall outside 2 to 60, and
    // both text formats are refused, the second as the default. The last case passes those checks,
    // but generation fails with status 1.
    const std::vector<Refused> cases = {
        {{"--copies", "1", "--format", "pdf"}, 2, "--copies 应为2到60之间的整数"},
        {{"--copies", "61", "--format", "json"}, 2, "--copies 应为2到60之间的整数"},
        {{"--copies", "十", "--format", "json"}, 2, "不是“十”"},
        {{"--copies", "3", "--format", "txt"}, 2, "不能用 --format txt"},
        {{"--copies", "3"}, 2, "不能用 --format text"},
        {{"--copies", "3", "--format", "pdf", "--code", code}, 2, "请去掉 --code"},
        {{"--copies", "3", "--format", "json", "--preset", "十以内加"}, 2, "不能和 --preset 一起用"},
        // One exercise that can only be "0＋0=": no two variants can differ.
        {{"--copies", "2", "--format", "json", "--operands", "0:0", "--count", "1"},
         1,
         "出不了2份不同的试卷"},
    };
    // Every refused request must leave standard output empty.
    for (const Refused& refused : cases) {
        const CliResult result = runGenerate(refused.args);
        EXPECT_EQ(result.status, refused.status) << refused.message << "\n" << result.err;
        EXPECT_NE(result.err.find(refused.message), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << refused.message;
    }
}

TEST(Copies, variantsShortOfExercisesAreWrittenAndSaySo) {
    // 0 to 3 plus 0 to 3 has sixteen sums; forty are asked.
    const CliResult result =
        runGenerate({"--copies", "3", "--format", "json", "--operands", "0:3", "--max-attempts", "2000"});
    // Status 3 means the variants were still written but came up short: operands 0 to 3 give only
    // 4 × 4 = 16 distinct sums, fewer than the 40 asked, yet all three item lists still appear.
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_NE(result.err.find("这些设置下只能出16道不同的题（要求40道）"), std::string::npos) << result.err;
    EXPECT_EQ(itemLists(result.out).size(), 3u);
}

} // namespace
