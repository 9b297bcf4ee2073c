// pellumo-cli generate's sheet flags: the code of every sheet, --code regenerating the identical
// sheet, and the refusals of flags that contradict each other or a mistyped code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliRunner.h"

using pellumo::clitest::CliResult;
using pellumo::clitest::readFile;
using pellumo::clitest::runGenerate;

namespace {

// The code a run printed: "编号：XXXX-XXXX" on standard error.
std::string codeOf(const CliResult& result) {
    const std::string mark = "编号：";
    const auto at = result.err.find(mark);
    if (at == std::string::npos)
        return {};
    const auto start = at + mark.size();
    return result.err.substr(start, result.err.find('\n', start) - start);
}

struct CodeCase {
    const char* name;
    std::vector<std::string> args;
};

class SheetCodeRoundTrip : public testing::TestWithParam<CodeCase> {};

} // namespace

TEST_P(SheetCodeRoundTrip, codeRegeneratesTheIdenticalSheet) {
    for (const std::string format : {"text", "json"}) {
        std::vector<std::string> args = GetParam().args;
        if (format == "json") {
            // Only where the JSON output exists.
            const CliResult probe = runGenerate({"--count", "10", "--format", "json"});
            if (probe.status != 0)
                continue;
            args.insert(args.end(), {"--format", "json"});
        }
        const CliResult first = runGenerate(args);
        ASSERT_EQ(first.status, 0) << first.err;
        const std::string code = codeOf(first);
        ASSERT_FALSE(code.empty()) << first.err;
        std::vector<std::string> again = {"--code", code};
        if (format == "json")
            again.insert(again.end(), {"--format", "json"});
        const CliResult second = runGenerate(again);
        ASSERT_EQ(second.status, 0) << second.err;
        EXPECT_EQ(second.out, first.out) << GetParam().name << " " << format;
        EXPECT_EQ(codeOf(second), code);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SheetCodeRoundTrip,
    testing::Values(
        CodeCase{"defaultSheet", {}}, CodeCase{"seeded", {"--seed", "123456789012", "--count", "30"}},
        CodeCase{"twoStepsTenARow",
                 {"--steps", "2", "--ops", "+-", "--operands", "0:100", "--per-row", "10", "--count", "50"}},
        CodeCase{"decimalsWithResults",
                 {"--decimals", "2", "--ops", "*/", "--operands", "1:100", "--results", "0:1000"}},
        CodeCase{"comparison", {"--kind", "9", "--difficulty", "3", "--ops", "+-*/", "--count", "20"}},
        CodeCase{"verticalForm",
                 {"--kind", "10", "--steps", "2", "--ops", "+-", "--operands", "10:100", "--per-row", "4"}},
        CodeCase{"blankLinesAndSpacing",
                 {"--blank-lines", "3", "--spacing", "12", "--parens", "1", "--steps", "3", "--ops", "+-"}}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

TEST(SheetFlags, contradictionsAndMistypedCodesAreRefused) {
    const CliResult first = runGenerate({"--count", "10"});
    const std::string code = codeOf(first);
    ASSERT_FALSE(code.empty());
    struct Refused {
        std::vector<std::string> args;
        std::string message;
    };
    std::string typo = code;
    typo[0] = typo[0] == 'A' ? 'B' : 'A';
    const std::vector<Refused> cases = {
        {{"--code", code, "--ops", "+-"}, "--code replaces the settings flags"},
        {{"--code", code, "--seed", "4"}, "--code holds the seed"},
        {{"--code", typo}, "不对"},
        {{"--code", "hello"}, "不对"},
        {{"--header", "--no-header"}, "exclude each other"},
        {{"--answers", "maybe"}, "none, pages or file"},
        {{"--answers-output", "key.txt"}, "--answers-output needs --answers file"},
        {{"--answers", "file"}, "give -o FILE or --answers-output FILE"},
    };
    for (const Refused& c : cases) {
        const CliResult result = runGenerate(c.args);
        EXPECT_EQ(result.status, 2) << c.args[0] << " " << c.args[1];
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

TEST(SheetFlags, noChoicesKeepTheFilesAsTheyWere) {
    // The sheet flags at their defaults change nothing in the TXT and RTF bytes.
    for (const std::string format : {"txt", "rtf"}) {
        const CliResult plain = runGenerate({"--seed", "8", "--format", format});
        const CliResult flags = runGenerate(
            {"--seed", "8", "--format", format, "--answers", "none", "--no-header", "--fill-page"});
        ASSERT_EQ(plain.status, 0);
        EXPECT_EQ(flags.out, plain.out) << format;
    }
}
