// The command line of pellumo-cli itself: every command's --help, the usage errors that name
// what is wrong, --version, and words that start with "-" but are arguments.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "CliRunner.h"

using namespace pellumo::clitest;

namespace {

// One row of the help table: the arguments passed to the CLI, the text the first output line must
// begin with after the fixed prefix, and option strings that must each appear in the help.
struct HelpCase {
    const char* name;
    std::vector<std::string> args;
    std::string usage;                 // the start of the help's first line
    std::vector<std::string> mentions; // options the help lists
};

// A value-parameterized fixture, so each HelpCase runs as its own test and a failing command is
// reported by name.
class CliHelp : public testing::TestWithParam<HelpCase> {};

// Help output must go to standard output with status 0 and nothing on standard error.
TEST_P(CliHelp, listsTheCommandsOwnOptions) {
    const CliResult result = runCli(GetParam().args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // rfind searching from position 0 can only match at the very start, so this returns 0 only
    // when the output begins with the prefix and the usage text, and npos otherwise.
    EXPECT_EQ(result.out.rfind("用法：" + GetParam().usage, 0), 0u) << result.out;
    // The two leading spaces tie each mention to an entry in the option list, so a word that only
    // appears inside running prose does not count; for example "  -o, --output FILE" must appear
    // verbatim.
    for (const auto& option : GetParam().mentions)
        EXPECT_NE(result.out.find("  " + option), std::string::npos) << option << " in\n" << result.out;
    // Every help page, whatever the command, must also mention --help itself.
    EXPECT_NE(result.out.find("--help"), std::string::npos);
}

// The last argument turns each case's name into the test's name, so names must be unique and valid
// identifiers. The cases cover -h as well as --help, nested bank subcommands, the words variant of
// generate reached by putting --words before --help, and "help render", which must print the
// render page.
INSTANTIATE_TEST_SUITE_P(
    Commands, CliHelp,
    testing::Values(
        HelpCase{
            "topLevel", {"--help"}, "pellumo-cli 命令", {"--version", "generate", "eval", "render", "bank"}},
        HelpCase{"generate",
                 {"generate", "--help"},
                 "pellumo-cli generate",
                 {"--kind N", "--ops OPS", "--operands MIN:MAX", "--carry", "--borrow", "--division",
                  "--exclude-easy", "--preset NAME", "--seed N", "--max-attempts N", "--words", "--format F",
                  "-o, --output FILE", "--title", "--answers MODE", "--fill-page", "--code"}},
        HelpCase{"words",
                 {"generate", "--words", "--help"},
                 "pellumo-cli generate --words",
                 {"--grade N", "--semester N", "--type", "--bank FILE", "--max-draws N", "--format F",
                  "--answers", "--code"}},
        HelpCase{"eval", {"eval", "--help"}, "pellumo-cli eval 算式", {}},
        HelpCase{"render",
                 {"render", "-h"},
                 "pellumo-cli render",
                 {"--plain", "--underline", "--font", "--size N"}},
        HelpCase{"bank",
                 {"bank", "--help"},
                 "pellumo-cli bank",
                 {"--bank FILE", "list", "add-template", "import"}},
        HelpCase{"bankList", {"bank", "list", "--help"}, "pellumo-cli bank list", {"--bank FILE", "--kind"}},
        HelpCase{"bankAddTemplate",
                 {"bank", "add-template", "--help"},
                 "pellumo-cli bank add-template",
                 {"--grade N", "--operation N", "--nouns", "--text", "--formula"}},
        HelpCase{"bankAddNoun", {"bank", "add-noun", "--help"}, "pellumo-cli bank add-noun", {"--category2"}},
        HelpCase{
            "bankExport", {"bank", "export", "--help"}, "pellumo-cli bank export", {"-o, --output FILE"}},
        HelpCase{"helpWord", {"help", "render"}, "pellumo-cli render", {"--plain"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A usage-error row: the arguments to run and the substrings the standard-error message must
// contain.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> mentions; // in the message on standard error
};

class CliUsageError : public testing::TestWithParam<UsageCase> {};

// Every case passes "x" as runCli's second argument. The run must exit with status 2, print
// nothing on standard output, and end its message by pointing to --help.
TEST_P(CliUsageError, namesWhatIsWrong_inChinese_withStatus2) {
    const CliResult result = runCli(GetParam().args, "x");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    for (const auto& text : GetParam().mentions)
        EXPECT_NE(result.err.find(text), std::string::npos) << text << " in " << result.err;
    EXPECT_NE(result.err.find("--help 查看用法"), std::string::npos) << result.err;
}

// The cases cover unknown options, a value missing at the end of the line, a flag given a value
// with "=", numbers that fail to parse or fall out of bounds, malformed ranges, bad choices,
// options of another generate variant or another bank subcommand, a missing required option or
// subcommand, "-1" as a record number, and an unknown command.
INSTANTIATE_TEST_SUITE_P(
    Words, CliUsageError,
    testing::Values(
        UsageCase{"unknownOption", {"render", "--plain", "--bold"}, {"未知的选项 --bold"}},
        UsageCase{"unknownGenerateOption", {"generate", "--colour", "red"}, {"未知的选项 --colour"}},
        UsageCase{"missingValue", {"render", "--plain", "--size"}, {"--size 缺少值"}},
        UsageCase{"flagWithAValue", {"render", "--plain=yes"}, {"--plain 不带值"}},
        UsageCase{"badNumber", {"generate", "--count", "ten"}, {"--count", "ten", "整数"}},
        UsageCase{"numberOutOfBounds", {"generate", "--per-row", "11"}, {"--per-row", "1 到 10"}},
        UsageCase{"badRange", {"generate", "--operands", "0-50"}, {"--operands", "0-50", "最小:最大"}},
        UsageCase{"badChoice", {"generate", "--carry", "maybe"}, {"--carry", "any、yes 或 no", "maybe"}},
        UsageCase{"badWordsValue", {"generate", "--words", "--semester", "2"}, {"--semester", "0 到 1"}},
        UsageCase{
            "optionOfAnotherVariant", {"generate", "--words", "--max-attempts", "5"}, {"--max-attempts"}},
        UsageCase{"optionOfAnotherSubcommand", {"bank", "list", "--grade", "3"}, {"未知的选项 --grade"}},
        UsageCase{"missingRequiredOption", {"bank", "add-noun", "--grade", "1"}, {"缺少 --noun"}},
        UsageCase{"noSubcommand", {"bank"}, {"缺少子命令"}},
        UsageCase{"negativeRecordNumber", {"bank", "remove", "-1"}, {"“-1”"}},
        UsageCase{"unknownCommand", {"frobnicate"}, {"frobnicate"}},
        UsageCase{"unknownTopLevelOption", {"--colour"}, {"未知的选项 --colour"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected version is read from CMakeLists.txt one directory above PELLUMO_SOURCE_DATA, so the
// CLI's answer must match the version the build declares.
TEST(CliVersion, isTheProjectsVersion) {
    std::ifstream cmake(std::string(PELLUMO_SOURCE_DATA) + "/../CMakeLists.txt");
    // Reads the whole file through stream-buffer iterators; if it cannot be opened the text is
    // empty and the ASSERT below fails.
    const std::string text{std::istreambuf_iterator<char>(cmake), std::istreambuf_iterator<char>()};
    std::smatch match;
    // Captures the digits-and-dots group after "VERSION"; match[1] holds it, so a project version
    // X must make the CLI print exactly "pellumo-cli X" and a newline.
    ASSERT_TRUE(std::regex_search(text, match, std::regex("project\\(pellumo VERSION ([0-9.]+)")));
    const CliResult result = runCli({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "pellumo-cli " + match[1].str() + "\n");
}

// Words that start with "-" are arguments unless they are options the command declares; the
// value of an option may start with "-" too.
TEST(CliDashWords, areArgumentsOrValues) {
    // Each case pairs an eval argument list with the exact output expected.
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // The cases cover a negative number glued to an expression, separate "-1" and "-2" words, "--"
    // ending option parsing, a negated parenthesis, and a negative decimal factor; for example
    // -0.5*-4 must print plain "2".
    const Case cases[] = {
        {{"eval", "-1+2"}, "1\n"},    {{"eval", "-1", "+", "-2"}, "-3\n"}, {{"eval", "--", "-3*2"}, "-6\n"},
        {{"eval", "-(2+3)"}, "-5\n"}, {{"eval", "-0.5*-4"}, "2\n"},
    };
    for (const Case& c : cases) {
        const CliResult result = runCli(c.args);
        // c.args[1] is the first word after "eval" and labels any failure; in the "--" case it is
        // "--" itself.
        EXPECT_EQ(result.status, 0) << c.args[1] << ": " << result.err;
        EXPECT_EQ(result.out, c.out) << c.args[1];
    }
    // A negative result minimum is the value of --results, not an option.
    const CliResult negative = runGenerate(
        {"--ops", "-", "--results", "-5:10", "--operands", "0:10", "--count", "10", "--seed", "1"});
    // Both "-" as the value of --ops and "-5:10" as the value of --results must be taken as
    // values, not as options.
    EXPECT_EQ(negative.status, 0) << negative.err;
    EXPECT_FALSE(negative.out.empty());
    // The same kind of settings in name=value form, where the text after "=" starts with "-".
    const CliResult equals = runGenerate({"--results=-5:10", "--count=10", "--seed=1", "--ops=-"});
    EXPECT_EQ(equals.status, 0) << equals.err;
}

// The last of a repeated option wins, as it always has.
TEST(CliRepeatedOption, lastOneWins) {
    // Same seed and final count as the run below, so byte-identical output shows that the later
    // --count 10 was used rather than 20.
    const CliResult twice = runGenerate({"--count", "20", "--count", "10", "--seed", "4"});
    const CliResult once = runGenerate({"--count", "10", "--seed", "4"});
    // Asserting on the reference run stops the test before it compares against a failed run's
    // output.
    ASSERT_EQ(once.status, 0) << once.err;
    EXPECT_EQ(twice.status, 0);
    EXPECT_EQ(twice.out, once.out);
}

} // namespace
