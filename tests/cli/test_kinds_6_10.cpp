// pellumo-cli generate --kind 6 (simplified addition and subtraction) and --kind 10 (vertical form),
// with the underlined RTF of the vertical form.

#include <gtest/gtest.h>

#include "CliRunner.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/engine/ExpressionEvaluator.h"
#include "core/render/OutputFont.h"
#include "core/render/RtfRenderer.h"
#include "core/text/Gbk.h"

using namespace pellumo::clitest;

namespace {

// Builds a scratch file name under the test framework's temp folder and adds the process id, so
// two test processes running at once never write the same file.
std::string tempPath(const std::string& name) {
    return testing::TempDir() + "pellumo_kinds610_" + std::to_string(::getpid()) + "_" + name;
}

// Splits output on whitespace. A kind 6 exercise holds no spaces, so each cell is one whole
// exercise. Empty output gives an empty vector.
std::vector<std::string> cellsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string cell; in >> cell;)
        result.push_back(cell);
    return result;
}

// Counts non-overlapping matches: each search resumes after the end of the previous match, so "aa"
// in "aaa" counts once.
std::size_t occurrences(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

} // namespace

// One parameter row. name becomes the test's suffix through the lambda given to
// INSTANTIATE_TEST_SUITE_P, and extra is appended after the fixed arguments.
struct SimplifiedCase {
    const char* name;
    std::vector<std::string> extra;
};

class CliSimplifiedAddSub : public testing::TestWithParam<SimplifiedCase> {};

TEST_P(CliSimplifiedAddSub, writesNaturalNumberExercisesReproduciblyBySeed) {
    // Thirty exercises, three per row, seed 23. The row's range options come after these and only
    // add to them.
    std::vector<std::string> args{"--kind", "6", "--count", "30", "--per-row", "3", "--seed", "23"};
    args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
    const CliResult first = runGenerate(args);
    ASSERT_EQ(first.status, 0) << first.err;
    const auto cells = cellsOf(first.out);
    ASSERT_EQ(cells.size(), 30u) << first.out;
    // Matches a number, then one or more full-width plus or minus signs, each followed by an
    // optional opening parenthesis and a number, then an optional closing parenthesis and a final
    // "=".
    static const std::regex exercise("[0-9]+((＋|－)\\(?[0-9]+)+\\)?=");
    for (const auto& cell : cells) {
        ASSERT_TRUE(std::regex_match(cell, exercise)) << cell;
        // Drops the trailing "=" and swaps the full-width signs for ASCII ones so the evaluator
        // can compute the exercise. Every result must be zero or more.
        const std::string ascii = pellumo::core::replaceAll(
            pellumo::core::replaceAll(cell.substr(0, cell.size() - 1), "＋", "+"), "－", "-");
        EXPECT_GE(pellumo::core::ExpressionEvaluator::value(ascii), 0) << cell;
    }
    // A second run with identical arguments, including the seed, must give byte-identical output.
    EXPECT_EQ(runGenerate(args).out, first.out);
}

INSTANTIATE_TEST_SUITE_P(Ranges, CliSimplifiedAddSub,
                         testing::Values(SimplifiedCase{"panelDefaults", {}},
                                         SimplifiedCase{"thousands", {"--operands", "100:10000"}},
                                         SimplifiedCase{"noOperandRange", {"--no-operand-range"}},
                                         SimplifiedCase{"resultRange",
                                                        {"--operands", "10:1000", "--results", "0:1000"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten exercises at three per row make rows of 3, 3, 3 and 1, so four blocks. The test expects 12
// underline openings and closings, three per block, the short last block included.
TEST(CliVerticalForm, tenAtThreePerRowWriteFourUnderlinedBlocks) {
    const CliResult r = runGenerate({"--kind", "10", "--ops", "+-*", "--operands", "0:100", "--count", "10",
                                     "--per-row", "3", "--seed", "4"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(occurrences(r.out, "\\ul "), 12u);
    EXPECT_EQ(occurrences(r.out, " \\ulnone "), 12u);
    // Operand row, operator row, then the empty line that ends the block ("不空行").
    EXPECT_EQ(occurrences(r.out, "\r\n\r\n"), 4u);
    // The output ends with the block terminator, so the last block is closed like the others.
    EXPECT_EQ(r.out.substr(r.out.size() - 4), "\r\n\r\n");
}

TEST(CliVerticalForm, rtfIsTheUnderlinedRenderingOfTheWorksheet) {
    const std::vector<std::string> args{"--kind", "10",      "--ops", "+-",     "--steps",
                                        "2",      "--count", "20",    "--seed", "9"};
    const CliResult text = runGenerate(args);
    ASSERT_EQ(text.status, 0) << text.err;

    const std::string file = tempPath("sheet.rtf");
    std::vector<std::string> rtfArgs = args;
    // Title and header are turned off so the RTF holds only the worksheet and can be compared byte
    // for byte with a direct rendering of the text output.
    rtfArgs.insert(rtfArgs.end(), {"--format", "rtf", "-o", file, "--no-title", "--no-header"});
    const CliResult rtf = runGenerate(rtfArgs);
    ASSERT_EQ(rtf.status, 0) << rtf.err;
    const std::string bytes = readFile(file);
    // Removed right after reading and before any expectation, so a failure leaves no file behind.
    std::remove(file.c_str());

    pellumo::core::OutputFont font;
    // Size 14 has to match the font the CLI renders the RTF with, or the byte comparison below
    // fails.
    font.size = 14;
    // On A4 paper, as the save window writes it: vertical forms are laid out for it.
    std::string onA4 = pellumo::core::renderUnderline(text.out, font);
    // The expected bytes are the underline rendering with the paper width and height control words
    // placed just before \viewkind4.
    onA4.insert(onA4.find("\\viewkind4"), "\\paperw11906\\paperh16838");
    EXPECT_EQ(bytes, onA4);
    // rfind at position 0 checks a prefix: the file must begin with the RTF header declaring code
    // page 936.
    EXPECT_EQ(bytes.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0u);
    // Every underlined stretch runs from an operator to the escaped space after its number.
    static const std::regex stretch("\\\\ul \\\\'A3\\\\'(AB|AD)\\\\'20(\\\\'3[0-9])+\\\\'20\\\\ulnone ");
    const auto found =
        std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), stretch), std::sregex_iterator());
    EXPECT_EQ(static_cast<std::size_t>(found), occurrences(bytes, "\\ulnone "));
    EXPECT_EQ(static_cast<std::size_t>(found), occurrences(text.out, "\\ulnone "));
    EXPECT_EQ(bytes.find("\\'5C"), std::string::npos);
}

TEST(CliVerticalForm, onlyMultiplicationShowsOnlyTimes) {
    const CliResult r = runGenerate({"--kind", "10", "--ops", "*", "--count", "20", "--seed", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    // With multiplication alone, every underline must begin with the times sign. Twenty exercises
    // give twenty underlines, one each.
    EXPECT_EQ(occurrences(r.out, "\\ul × "), occurrences(r.out, "\\ul "));
    EXPECT_EQ(occurrences(r.out, "\\ul "), 20u);
}

TEST(CliVerticalForm, divisionAloneGivesVerticalDivisions) {
    const CliResult r =
        runGenerate({"--kind", "10", "--ops", "/", "--count", "8", "--per-row", "4", "--seed", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Every exercise is a divisor, its bracket and the dividend under a line.
    EXPECT_EQ(occurrences(r.out, ")"), 8u) << r.out;
    // Eight exercises give eight brackets and eight underlines, one of each per exercise.
    EXPECT_EQ(occurrences(r.out, "\\ul "), 8u) << r.out;
}
