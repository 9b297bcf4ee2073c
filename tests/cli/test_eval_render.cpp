/*
 * Runs the CLI's eval and render commands through runCli and checks standard output, standard
 * error and the exit status of each run. Eval cases are rows of expression, exact output and
 * status, fed to one parameterised test. Render output is compared byte for byte with a fixed RTF
 * header plus escaped body, or searched for fragments. A second table lists arguments and inputs
 * that must fail, with nothing on standard output and some explanation on standard error.
 */
#include <gtest/gtest.h>

#include "CliRunner.h"

#include <cstdio>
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

// One eval row: output is the whole expected standard output, trailing newline included, and
// status is the exit code.
struct EvalCase {
    const char* expression;
    const char* output;
    int status;
};

class CliEval : public testing::TestWithParam<EvalCase> {};

TEST_P(CliEval, printsTheAnswerTextAndANewline) {
    const auto result = runCli({"eval", GetParam().expression});
    EXPECT_EQ(result.out, GetParam().output);
    EXPECT_EQ(result.status, GetParam().status);
}

// Division by zero still exits 0 and prints Infinity; the expression containing ○ exits 1 after
// printing only the newline.
INSTANTIATE_TEST_SUITE_P(Cases, CliEval,
                         testing::Values(EvalCase{"1+2*3", "7\n", 0}, EvalCase{"7/2", "3.5\n", 0},
                                         EvalCase{"-1+35+-40", "-6\n", 0}, EvalCase{"1/0", "Infinity\n", 0},
                                         EvalCase{"25○52", "\n", 1}));

// With no expression, eval exits 2 and its standard error points at the subcommand's help.
TEST(CliEvalArguments, missingExpressionIsAUsageError) {
    const auto result = runCli({"eval"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("pellumo-cli eval --help"), std::string::npos);
}

// Expected RTF prologue at the default size: \fs28 counts half-points, so 14 points. The font
// table bytes are compared exactly as written.
const std::string kPlainHeader14 = "{\\rtf1\\ansi\\ansicpg936\\deff0\\nouicompat\\deflang1033\\deflangfe2052{"
                                   "\\fonttbl{\\f0\\fnil\\fcharset134 "
                                   "\\'CB\\'CE\\'CC\\'E5;}}\r\n"
                                   "{\\*\\generator Riched20 10.0.18362}\\viewkind4\\uc1\r\n"
                                   "\\pard\\f0\\fs28\\lang2052\r\n";

TEST(CliRender, plainWritesTheHeaderAndTheEscapedBody) {
    // Each ASCII byte of the body is escaped on its own, '1' as \'31 and the space as \'20, and
    // the full-width plus becomes two escaped bytes.
    const auto result = runCli({"render", "--plain"}, "1＋2= ");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              kPlainHeader14 +
                  "\\'31\\'A3\\'AB\\'32\\'3D\\'20\r\n\\pard\\sa200\\sl276\\slmult1\\fs22\\par\r\n}");
}

TEST(CliRender, underlineWithFontAndSize) {
    const auto result =
        runCli({"render", "--underline", "--font", "黑体", "--size=72"}, "\\ul 12 \\ulnone \r\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("\\fcharset134 \\'BA\\'DA\\'CC\\'E5;}}"), std::string::npos);
    EXPECT_NE(result.out.find("\\fs144\\lang2052 \\ul \\'31\\'32\\'20\\ulnone \\par\r\n\\pard"),
              std::string::npos);
}

struct BadRenderCase {
    std::vector<std::string> args;
    std::string input;
    int status;
};

class CliRenderRefuses : public testing::TestWithParam<BadRenderCase> {};

TEST_P(CliRenderRefuses, badArgumentsOrInputWriteNothingAndSayWhy) {
    const auto result = runCli(GetParam().args, GetParam().input);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err, "");
}

// Status 2 marks argument errors: no style, --plain with --underline, a size of zero, with a unit
// or without a value, an empty font, an unknown flag. Status 1 is for the two-byte input FF FE.
INSTANTIATE_TEST_SUITE_P(Cases, CliRenderRefuses,
                         testing::Values(BadRenderCase{{"render"}, "x", 2},
                                         BadRenderCase{{"render", "--plain", "--underline"}, "x", 2},
                                         BadRenderCase{{"render", "--plain", "--size", "0"}, "x", 2},
                                         BadRenderCase{{"render", "--plain", "--size", "14pt"}, "x", 2},
                                         BadRenderCase{{"render", "--plain", "--size"}, "x", 2},
                                         BadRenderCase{{"render", "--plain", "--font", ""}, "x", 2},
                                         BadRenderCase{{"render", "--plain", "--bold"}, "x", 2},
                                         BadRenderCase{{"render", "--plain"}, "\xFF\xFE", 1}));

} // namespace
