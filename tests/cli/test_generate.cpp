// pellumo-cli generate: the worksheet of the command line, its determinism, its output formats
// and how it ends when the settings admit too few exercises.

#include <gtest/gtest.h>

#include "CliRunner.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <poll.h>
#include <set>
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

std::string tempPath(const std::string& name) {
    return testing::TempDir() + "pellumo_generate_" + std::to_string(::getpid()) + "_" + name;
}

// Splits at every occurrence of separator and always pushes the text after the last one, so a
// trailing separator leaves an empty last part and an empty text gives one empty part. Example:
// "a= b= " on "= " gives {"a", "b", ""}.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// Forty exercises at four a row make ten rows, each closed by \r\n, so splitting gives eleven
// parts with an empty last one.
TEST(CliGenerate, additionWithinTwentyFortyFourToARow) {
    const auto result =
        runGenerate({"--ops", "+", "--operands", "0:20", "--count", "40", "--per-row", "4", "--seed", "1"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = split(result.out, "\r\n");
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines.back(), "") << "the tenth row is full and ends with a line end";
    std::set<std::string> exercises;
    // Column width (2 + 0) × (1 + 2) + 1 + 6 = 13 bytes, and "= " after each exercise.
    for (std::size_t row = 0; row < 10; ++row) {
        const std::string& line = lines[row];
        // Each of the four exercises ends with "= ", so a row splits into five parts, the fifth
        // empty because no padding follows the last cell.
        ASSERT_EQ(split(line, "= ").size(), 5u) << line;
        EXPECT_EQ(line.substr(line.size() - 2), "= ") << "the last cell of a row is not padded";
        std::size_t start = 0;
        for (int i = 0; i < 4; ++i) {
            const auto end = line.find("= ", start);
            const std::string exercise = line.substr(start, end - start);
            if (i < 3) {
                // The padding runs up to the next non-space. The cell, with its "= " and padding,
                // must measure 15 in gbkLength: the 13-byte column plus the two bytes of "= ".
                const auto next = line.find_first_not_of(' ', end + 2);
                EXPECT_EQ(pellumo::core::gbkLength(line.substr(start, next - start)), 13 + 2) << line;
                start = next;
            }
            // The full-width plus takes three bytes in UTF-8, hence plus + 3 to reach the second
            // operand.
            const auto plus = exercise.find("＋");
            ASSERT_NE(plus, std::string::npos) << exercise;
            for (int n : {std::stoi(exercise.substr(0, plus)), std::stoi(exercise.substr(plus + 3))})
                EXPECT_TRUE(n >= 0 && n <= 20) << exercise;
            // The set drops duplicates, so a final size of 40 shows that all forty exercises
            // differ.
            exercises.insert(exercise);
        }
    }
    EXPECT_EQ(exercises.size(), 40u);
}

TEST(CliGenerate, sameSeedSameWorksheetByteForByte) {
    const std::vector<std::string> flags = {"--ops",      "+-*/", "--steps", "3",  "--parens", "0",
                                            "--decimals", "2",    "--count", "60", "--seed"};
    // Only the seed varies: seed 77 must reproduce the first output exactly, and seed 78 must
    // change it.
    auto with = [&](const std::string& seed) {
        auto args = flags;
        args.push_back(seed);
        return runGenerate(args);
    };
    const auto first = with("77");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(with("77").out, first.out);
    EXPECT_NE(with("78").out, first.out);
}

TEST(CliGenerate, tooFewExercisesEndByTheStallRuleWithAMessage) {
    // "十以内加" holds the 66 sums a + b <= 10 of the numbers 0 to 10.
    const auto result = runGenerate({"--preset", "十以内加", "--count", "70", "--per-row", "5", "--seed", "2",
                                     "--max-attempts", "30000"});
    // Status 3 ends a run that stopped short. The message names the 66 found and the 70 asked for.
    // The number of "= " separators shows that all 66 still reach standard output.
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("这些设置下只能出66道不同的题（要求70道）"), std::string::npos) << result.err;
    EXPECT_EQ(split(result.out, "= ").size() - 1, 66u) << "the exercises found are still written";
}

// Without the title and the name line, the files are the worksheet's own bytes.
TEST(CliGenerate, filesInEveryFormat) {
    const std::vector<std::string> base = {"--kind", "1", "--ops", "+-", "--count", "12", "--seed", "4"};
    const auto plain = runGenerate(base);
    ASSERT_EQ(plain.status, 0) << plain.err;
    // Kind 1 sheets hold an unknown x, which the plain output must show before it is compared with
    // the files.
    ASSERT_NE(plain.out.find("x"), std::string::npos);

    auto txtArgs = base;
    const std::string txtPath = tempPath("sheet.txt");
    txtArgs.insert(txtArgs.end(), {"--format", "txt", "-o", txtPath, "--no-title", "--no-header"});
    ASSERT_EQ(runGenerate(txtArgs).status, 0);
    // The txt file holds the GBK bytes of the plain output.
    EXPECT_EQ(readFile(txtPath), *pellumo::core::toGbk(plain.out));

    auto rtfArgs = base;
    const std::string rtfPath = tempPath("sheet.rtf");
    // --output is the long form of -o. The rtf file must equal renderUnderline of the same text
    // with a 14-point font.
    rtfArgs.insert(rtfArgs.end(), {"--format", "rtf", "--output", rtfPath, "--no-title", "--no-header"});
    ASSERT_EQ(runGenerate(rtfArgs).status, 0);
    pellumo::core::OutputFont font;
    font.size = 14;
    EXPECT_EQ(readFile(rtfPath), pellumo::core::renderUnderline(plain.out, font));
}

TEST(CliGenerate, refusalsAndBadArgumentsExplainThemselves) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // Two refusals end with status 1: the empty --ops and the reversed range 50:20. The rest are
    // argument errors with status 2. Each message fragment is looked for in standard error, and
    // standard output must stay empty.
    const Case cases[] = {
        {{"--ops", ""}, 1, "我不知道干什么"},
        {{"--kind", "no-such-kind"}, 2, "没有叫“no-such-kind”的题型"},
        {{"--kind", "number-split", "--kind-settings", "total-max=99"}, 2, "“最大的数”应为 2 到 20"},
        {{"--kind", "number-split", "--kind-settings", "steps=2"}, 2, "没有叫“steps”的设置"},
        {{"--ops", "+%"}, 2, "--ops"},
        {{"--operands", "0:abc"}, 2, "--operands"},
        {{"--operands", "50:20"}, 1, "运算数据起止设置错误"},
        {{"--operands", "1000:20"}, 2, "运算数范围"},
        {{"--parens", "1"}, 2, "--steps 2"},
        {{"--integer-quotient"}, 2, "要 --ops 里有 /"},
        {{"--decimals", "2", "--number-type", "1"}, 2, "简写"},
        {{"--operand-kinds", "0,0,0,0,0,0,0,0"}, 2, "--number-type"},
        {{"--preset", "千以内加"}, 2, "十以内加"},
        {{"--format", "odt"}, 2, "--format"},
        {{"--count", "0"}, 2, "--count"},
        {{"stray"}, 2, "stray"},
    };
    for (const auto& c : cases) {
        const auto result = runGenerate(c.args);
        // The first argument labels the failing case in the test output.
        EXPECT_EQ(result.status, c.status) << c.args[0];
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.args[0] << ": " << result.err;
        EXPECT_EQ(result.out, "") << c.args[0];
    }
}

// The items of --format json: each object's "text" and "answer", in order.
std::vector<std::pair<std::string, std::string>> jsonItems(const std::string& json) {
    std::vector<std::pair<std::string, std::string>> items;
    const std::string textKey = "\"text\": \"", answerKey = "\"answer\": \"";
    // Pairs each "text" key with the first "answer" key after it. Each value is taken up to the
    // next double quote character.
    for (auto at = json.find(textKey); at != std::string::npos; at = json.find(textKey, at + 1)) {
        const auto textEnd = json.find('"', at + textKey.size());
        const auto answerAt = json.find(answerKey, textEnd);
        const auto answerEnd = json.find('"', answerAt + answerKey.size());
        items.emplace_back(json.substr(at + textKey.size(), textEnd - at - textKey.size()),
                           json.substr(answerAt + answerKey.size(), answerEnd - answerAt - answerKey.size()));
    }
    return items;
}

std::string asciiSigns(std::string text) {
    for (const auto& [from, to] :
         std::vector<std::pair<std::string, std::string>>{{"＋", "+"}, {"－", "-"}, {"×", "*"}, {"÷", "/"}}) {
        // The search restarts from the start after each replacement until no full-width sign is
        // left, so ExpressionEvaluator sees only +, -, * and /.
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from))
            text.replace(at, from.size(), to);
    }
    return text;
}

TEST(CliGenerate, jsonListsEveryEquationWithItsHiddenNumber) {
    const auto result = runGenerate({"--kind", "1", "--ops", "+-", "--operands", "0:100", "--count", "20",
                                     "--seed", "5", "--format", "json"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"seed\": 5"), std::string::npos);
    EXPECT_NE(result.out.find("\"settings\": {"), std::string::npos);
    EXPECT_NE(result.out.find("\"worksheet\": \""), std::string::npos);
    const auto items = jsonItems(result.out);
    ASSERT_EQ(items.size(), 20u);
    // Order is checked only inside the worksheet section, from the "worksheet" key up to the
    // "summary" key.
    const auto worksheetAt = result.out.find("\"worksheet\"");
    const std::string worksheet =
        result.out.substr(worksheetAt, result.out.find("\"summary\"") - worksheetAt);
    std::size_t from = 0;
    for (const auto& [text, answer] : items) {
        // Put the number back: the equation is exact.
        std::string filled = asciiSigns(text);
        // The answer replaces the first x inside parentheses, so a negative number stays one
        // operand. For example, x＋3=10 with answer 7 becomes (7)+3=10, and the left side evaluates
        // to the right side's 10.
        filled.replace(filled.find('x'), 1, "(" + answer + ")");
        const auto equals = filled.find('=');
        EXPECT_NEAR(pellumo::core::ExpressionEvaluator::value(filled.substr(0, equals)),
                    std::stod(filled.substr(equals + 1)), 1e-7)
            << text << " with x = " << answer;
        // The same exercise stands in the worksheet, in order.
        const auto at = worksheet.find(text, from);
        EXPECT_NE(at, std::string::npos) << text;
        // from moves past each match, so the items must appear in worksheet order. A miss leaves
        // from unchanged, so the later items are still checked.
        from = at == std::string::npos ? from : at + text.size();
    }
    // The worksheet is the text format's, byte for byte (JSON escapes aside).
    const auto text =
        runGenerate({"--kind", "1", "--ops", "+-", "--operands", "0:100", "--count", "20", "--seed", "5"});
    std::string escaped;
    // Only \r and \n are turned into their JSON escapes before the whole text format is looked for
    // inside the worksheet string.
    for (const char c : text.out)
        escaped += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    EXPECT_NE(result.out.find("\"worksheet\": \"" + escaped + "\""), std::string::npos);
}

TEST(CliGenerate, comparisonsAndVerticalFormsCarryTheirAnswersInJson) {
    // Kind 9 items are comparisons, so every answer is a comparison sign; kind 10 multiplications
    // must carry a partialProducts array.
    const auto comparison = runGenerate({"--kind", "9", "--difficulty", "3", "--ops", "+-", "--count", "10",
                                         "--seed", "3", "--format", "json"});
    ASSERT_EQ(comparison.status, 0) << comparison.err;
    for (const auto& [text, answer] : jsonItems(comparison.out))
        EXPECT_TRUE(answer == ">" || answer == "<" || answer == "=") << text << " " << answer;
    const auto vertical = runGenerate({"--kind", "10", "--ops", "*", "--operands", "10:100", "--count", "4",
                                       "--seed", "2", "--format", "json"});
    ASSERT_EQ(vertical.status, 0) << vertical.err;
    EXPECT_EQ(jsonItems(vertical.out).size(), 4u);
    EXPECT_NE(vertical.out.find("\"partialProducts\": ["), std::string::npos);
}

// Reads the child's standard error until `line` has appeared in it or the child has closed it;
// returns everything read. A bound of a few minutes keeps a broken run from hanging the suite.
std::string readErrorsUntil(int fd, const std::string& line) {
    // Only timed-out polls add to waited, so the time spent reading does not count toward the
    // 180000 ms bound.
    constexpr int kGiveUpAfterMs = 180000;
    constexpr int kPollMs = 100;
    std::string seen;
    for (int waited = 0; seen.find(line) == std::string::npos && waited < kGiveUpAfterMs;) {
        pollfd readable{fd, POLLIN, 0};
        // A pipe whose writer has closed also polls as ready. The read then returns 0 and ends the
        // loop.
        const int ready = ::poll(&readable, 1, kPollMs);
        if (ready == 0) {
            waited += kPollMs;
            continue;
        }
        char buffer[512];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return seen;
}

TEST(CliGenerate, anInterruptWritesWhatWasMade) {
    // Forty-three distinct exercises exist; with no stall limit only Ctrl-C ends the run.
    const std::string out = tempPath("interrupted.txt");
    // Removes any file of the same name, so the file read at the end comes from this child.
    std::remove(out.c_str());
    int errors[2];
    ASSERT_EQ(::pipe(errors), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child sends its standard error into the pipe and replaces itself with the CLI.
    // --max-attempts 0 takes away the stall limit. _exit(127) is reached only if execl fails.
    if (child == 0) {
        ::dup2(errors[1], STDERR_FILENO);
        ::close(errors[0]);
        ::close(errors[1]);
        ::execl(PELLUMO_CLI, PELLUMO_CLI, "generate", "--preset", "十以内加", "--count", "70", "--seed", "2",
                "--max-attempts", "0", "-o", out.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(errors[1]);
    // The run says on standard error when it has made nothing new for a second: once it is stuck
    // looking for a sixty-seventh exercise, interrupt it.
    const std::string stuck = "已出66道（要求70道）";
    // Waits until the line for 66 of 70 appears, the bound runs out or the pipe closes.
    const std::string progress = readErrorsUntil(errors[0], stuck);
    ::kill(child, SIGINT);
    // Drain what it says while it writes and ends, so that it never blocks on a full pipe.
    char rest[512];
    // The parent closed its write end, so this read reaches end of file once the child has exited
    // and closed its own.
    while (::read(errors[0], rest, sizeof rest) > 0) {
    }
    ::close(errors[0]);
    int raw = 0;
    ASSERT_EQ(::waitpid(child, &raw, 0), child);
    ASSERT_NE(progress.find(stuck), std::string::npos) << progress;
    ASSERT_TRUE(WIFEXITED(raw));
    // Exit 130 is 128 plus SIGINT's number 2. The file must still hold the 66 exercises made
    // before the interrupt.
    EXPECT_EQ(WEXITSTATUS(raw), 130);
    std::ifstream in(out, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(split(written, "= ").size() - 1, 66u);
}

// Takes a variable out of the environment for its lifetime (the CLI runs as this test's child).
class WithoutVariable {
public:
    // Saves the value, if any, before unsetting it, so the destructor can put it back. A variable
    // that was absent stays absent. m_name keeps the caller's pointer, so name must outlive the
    // object; string literals do.
    explicit WithoutVariable(const char* name) : m_name(name) {
        if (const char* value = std::getenv(name))
            m_value = value;
        ::unsetenv(name);
    }
    ~WithoutVariable() {
        if (m_value)
            ::setenv(m_name, m_value->c_str(), 1);
    }
    WithoutVariable(const WithoutVariable&) = delete;
    WithoutVariable& operator=(const WithoutVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_value;
};

TEST(CliGenerate, aPdfAndItsKeyFileAreWrittenWithoutADisplay) {
    // As on a server: no display and no platform chosen. Each PDF file gets its own offscreen
    // application, the key's as well as the sheet's.
    const WithoutVariable platform("QT_QPA_PLATFORM"), display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    const std::string sheet = tempPath("headless.pdf");
    // With --answers file the key is expected beside the sheet, under the sheet's name with （答案）
    // before the extension.
    const std::string key = tempPath("headless（答案）.pdf");
    const auto result =
        runGenerate({"--count", "10", "--seed", "1", "--format", "pdf", "--answers", "file", "-o", sheet});
    EXPECT_EQ(result.status, 0) << result.err;
    // rfind from position 0 only tests whether the file starts with %PDF.
    EXPECT_EQ(readFile(sheet).rfind("%PDF", 0), 0u);
    EXPECT_EQ(readFile(key).rfind("%PDF", 0), 0u);
    std::remove(sheet.c_str());
    std::remove(key.c_str());
}

TEST(CliGenerate, unwritableOutputFailsWithoutAFile) {
    // The directory is never created, so the write fails with status 1 and a message that the
    // folder does not exist.
    const std::string path = tempPath("no_such_dir") + "/sheet.txt";
    const auto result = runGenerate({"--count", "10", "--seed", "1", "-o", path});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("文件夹不存在"), std::string::npos) << result.err;
}

} // namespace
