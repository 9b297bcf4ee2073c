// pellumo-cli generate's sheet flags: the code of every sheet, --code regenerating the identical
// sheet, and the refusals of flags that contradict each other or a mistyped code.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "CliRunner.h"
#include "core/render/RtfRenderer.h"
#include "core/text/Gbk.h"

using pellumo::clitest::CliResult;
using pellumo::clitest::pdfText;
using pellumo::clitest::readFile;
using pellumo::clitest::runGenerate;

namespace {

// The code a run printed: "编号：XXXX-XXXX" on standard error.
std::string codeOf(const CliResult& result) {
    // The code is taken from standard error, right after the first "编号：" mark. A run that printed
    // no mark yields an empty string, and the callers assert against that.
    const std::string mark = "编号：";
    const auto at = result.err.find(mark);
    if (at == std::string::npos)
        return {};
    const auto start = at + mark.size();
    // The code runs up to the next newline. If no newline follows, find gives npos and substr
    // takes the rest of the stream, so "编号：AB12-CD34\n" yields "AB12-CD34".
    return result.err.substr(start, result.err.find('\n', start) - start);
}

// One parameter of the round trip. name becomes the instance's suffix through the name generator
// below, and args are the flags of the first run.
struct CodeCase {
    const char* name;
    std::vector<std::string> args;
};

class SheetCodeRoundTrip : public testing::TestWithParam<CodeCase> {};

} // namespace

// Each case runs once as the default text output and once as JSON. The second run gets only --code
// plus the format, so matching output shows that the code alone carries every setting in args.
TEST_P(SheetCodeRoundTrip, codeRegeneratesTheIdenticalSheet) {
    for (const std::string format : {"text", "json"}) {
        std::vector<std::string> args = GetParam().args;
        if (format == "json") {
            // Only where the JSON output exists.
            const CliResult probe = runGenerate({"--count", "10", "--format", "json"});
            // A nonzero status from the probe skips this case's JSON pass instead of failing it.
            if (probe.status != 0)
                continue;
            // The format flags go after the case's own flags. The same pair is added to the --code
            // run, so both runs print the same format.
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
        // Standard output must match byte for byte, and the second run must print the same code
        // again.
        EXPECT_EQ(second.out, first.out) << GetParam().name << " " << format;
        EXPECT_EQ(codeOf(second), code);
    }
}

// Each case's name string becomes the instance name, so the names must stay unique and use only
// characters gtest accepts in test names.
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
    // A 10-item default run supplies a valid code for the cases that pair it with other flags or
    // mistype it.
    const CliResult first = runGenerate({"--count", "10"});
    const std::string code = codeOf(first);
    ASSERT_FALSE(code.empty());
    struct Refused {
        std::vector<std::string> args;
        std::string message;
    };
    std::string typo = code;
    // The first character is replaced by 'A', or by 'B' if it already is 'A'. A code starting "K"
    // thus becomes one starting "A", one character off a real code.
    typo[0] = typo[0] == 'A' ? 'B' : 'A';
    // Each case pairs flags with a fragment that must appear in the error message. Fragments are
    // matched as substrings, so rewording the messages breaks these cases.
    const std::vector<Refused> cases = {
        {{"--code", code, "--ops", "+-"}, "--code 已经定下了所有设置"},
        {{"--code", code, "--seed", "4"}, "请去掉 --seed"},
        {{"--code", typo}, "不对"},
        {{"--code", "hello"}, "不对"},
        {{"--header", "--no-header"}, "只能给一个"},
        {{"--answers", "maybe"}, "none、pages 或 file"},
        {{"--answers-output", "key.txt"}, "--answers-output 要和 --answers file 一起用"},
        {{"--answers", "file"}, "请给 -o FILE 或 --answers-output FILE"},
    };
    for (const Refused& c : cases) {
        const CliResult result = runGenerate(c.args);
        // Every refusal must exit with status 2 and write nothing to standard output. The first
        // two args name the failing case, so every case needs at least two args.
        EXPECT_EQ(result.status, 2) << c.args[0] << " " << c.args[1];
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

namespace {

// RTF's escapes of the GBK bytes of a text ("\\'d0\\'d5" for 姓).
std::string rtfEscaped(const std::string& text) {
    // Lowercase hex digits, so the escapes match the case the RTF output is searched for.
    static const char* digits = "0123456789abcdef";
    std::string escaped;
    // toGbk's result is dereferenced, so the text must be convertible. Bytes below 0x80 are kept
    // as they are; any other byte becomes \' plus two hex digits, so 0xB0 gives "\'b0" from the
    // high nibble 11 and the low nibble 0.
    const std::string gbk = *pellumo::core::toGbk(text);
    for (const char c : gbk) {
        const auto byte = static_cast<unsigned char>(c);
        escaped +=
            byte < 0x80 ? std::string(1, c) : std::string("\\'") + digits[byte >> 4] + digits[byte & 15];
    }
    return escaped;
}

} // namespace

// TXT and RTF files start as the PDF does and as the save window writes them: the title (the
// PDF's), the name line and the code. --no-title --no-header (and no key) leave the worksheet's
// own bytes, the text on standard output is the worksheet unless something is asked for, and
// --no-title and --title contradict each other.
TEST(SheetFlags, filesHaveThePdfsTitleAndNameLineByDefault_noneAsked_theWorksheetsOwnBytes) {
    // pdftotext is needed to read the PDF's title back; without it the test is skipped rather than
    // failed.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::vector<std::string> base = {"--seed", "8", "--count", "12"};
    // Every run prepends the same seed and count, so each format shows the same twelve exercises
    // and the same code. A failing status is reported, but the result is still returned.
    const auto run = [&base](std::vector<std::string> more) {
        more.insert(more.begin(), base.begin(), base.end());
        const CliResult result = runGenerate(more);
        EXPECT_EQ(result.status, 0) << result.err;
        return result;
    };
    // The process id in the name gives each test process its own PDF in the temporary directory.
    const std::string pdf = testing::TempDir() + "pellumo_flags_" + std::to_string(::getpid()) + ".pdf";
    run({"--format", "pdf", "-o", pdf});
    const std::string pages = pdfText(pdf);
    std::remove(pdf.c_str());
    // The title is the PDF text's first line without its leading spaces: a first line "   T"
    // followed by a newline gives "T".
    const std::string title =
        pages.substr(pages.find_first_not_of(' '), pages.find('\n') - pages.find_first_not_of(' '));
    ASSERT_NE(title.find("练习"), std::string::npos) << pages;
    // A run with no extra flags gives the code for this seed and count, read from standard error.
    const std::string code = codeOf(run({}));

    // The TXT output is GBK. fromGbk converts it back so it can be compared with the title and the
    // literals.
    const std::string txt = *pellumo::core::fromGbk(run({"--format", "txt"}).out);
    // rfind with position 0 can only match at the start. This asserts that the file begins with
    // the title, a CRLF line break and the name line.
    EXPECT_EQ(txt.rfind(title + "\r\n姓名：", 0), 0u) << txt;
    EXPECT_NE(txt.find("编号：" + code), std::string::npos);
    // RTF holds non-ASCII text as escaped GBK bytes, so each expected part is escaped the same way
    // before searching.
    const std::string rtf = run({"--format", "rtf"}).out;
    for (const std::string& part : {title, std::string("姓名："), "编号：" + code})
        EXPECT_NE(rtf.find(rtfEscaped(part)), std::string::npos) << part;

    // The plain worksheet on standard output carries no title.
    const std::string worksheet = run({}).out;
    EXPECT_EQ(worksheet.find(title), std::string::npos);
    // With both title and header off, the TXT file must be exactly the worksheet converted to GBK,
    // with nothing added.
    EXPECT_EQ(run({"--format", "txt", "--no-title", "--no-header"}).out, *pellumo::core::toGbk(worksheet));
    // The expected RTF is rendered directly from the worksheet with a default OutputFont whose
    // size is set to 14. An empty --title must then act as no title.
    pellumo::core::OutputFont font;
    font.size = 14;
    EXPECT_EQ(run({"--format", "rtf", "--title", "", "--no-header"}).out,
              pellumo::core::renderUnderline(worksheet, font));

    // Giving both a title and --no-title is refused with status 2, like the flag refusals above.
    const CliResult both = runGenerate({"--title", "X", "--no-title"});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("只能给一个"), std::string::npos) << both.err;
}

namespace {

std::string withoutSpaces(std::string text) {
    // Spaces and line breaks are dropped to undo pdftotext's column layout. The JSON texts are
    // matched unchanged, so they must hold no spaces themselves.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
    return text;
}

// The "text" and "answer" of every item of the JSON output, in order.
std::vector<std::pair<std::string, std::string>> itemsOf(const std::string& json) {
    std::vector<std::pair<std::string, std::string>> items;
    // The pattern needs "text" and "answer" side by side in that order, each value quoted with no
    // quote inside it. Items written any other way are not counted.
    const std::regex item("\"text\": \"([^\"]*)\", \"answer\": \"([^\"]*)\"");
    for (std::sregex_iterator i(json.begin(), json.end(), item), end; i != end; ++i)
        items.emplace_back((*i)[1], (*i)[2]);
    return items;
}

} // namespace

TEST(SheetFlags, pdfOfACodeHasTitleNameLineAndKey_sameTextEveryTime) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const CliResult json = runGenerate(
        {"--steps", "2", "--ops", "+-", "--operands", "0:100", "--count", "40", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const std::string code = codeOf(json);
    // The JSON must carry the same code under "code" as standard error does. Only the first 200
    // characters are shown on failure.
    ASSERT_NE(json.out.find("\"code\": \"" + code + "\""), std::string::npos) << json.out.substr(0, 200);
    const auto items = itemsOf(json.out);
    // All 40 items must be found by the pattern.
    ASSERT_EQ(items.size(), 40u);
    // Regenerating from the code as JSON must reproduce the whole document, code field included.
    EXPECT_EQ(runGenerate({"--code", code, "--format", "json"}).out, json.out);

    const std::string base = testing::TempDir() + "pellumo_sheet_" + std::to_string(::getpid());
    std::string texts[2];
    // The same PDF is made twice from the code. Identical extracted text shows that rendering
    // gives the same sheet each time.
    for (int i = 0; i < 2; ++i) {
        const std::string pdf = base + std::to_string(i) + ".pdf";
        const CliResult result =
            runGenerate({"--code", code, "--format", "pdf", "--answers", "pages", "-o", pdf});
        ASSERT_EQ(result.status, 0) << result.err;
        texts[i] = pdfText(pdf);
        std::remove(pdf.c_str());
    }
    EXPECT_EQ(texts[0], texts[1]);
    const std::string& text = texts[0];
    EXPECT_NE(text.find("两步加减混合运算"), std::string::npos) << text;
    EXPECT_NE(text.find("姓名："), std::string::npos);
    // The key begins at its heading, the sheet's title followed by "（答案）". Text before it is the
    // sheet; the heading and all after it form the key.
    const auto key = text.find("两步加减混合运算（答案）");
    ASSERT_NE(key, std::string::npos);
    const std::string sheetPart = withoutSpaces(text.substr(0, key));
    const std::string keyPart = withoutSpaces(text.substr(key));
    for (const auto& [exercise, answer] : items) {
        EXPECT_NE(sheetPart.find(exercise), std::string::npos) << exercise;
        // In the key, once spaces are gone, each exercise is followed directly by its answer: text
        // "12+30-5=" with answer "37" must appear as "12+30-5=37".
        EXPECT_NE(keyPart.find(exercise + answer), std::string::npos) << exercise << answer;
    }
    EXPECT_NE(text.find("编号：" + code), std::string::npos);
}

TEST(SheetFlags, answersAsAFileBesideTheOutput) {
    const std::string out = testing::TempDir() + "pellumo_sheet_file_" + std::to_string(::getpid()) + ".txt";
    // The key file is expected beside the output, named after it with "（答案）" before the extension.
    const std::string keyFile =
        testing::TempDir() + "pellumo_sheet_file_" + std::to_string(::getpid()) + "（答案）.txt";
    const CliResult result = runGenerate({"--seed", "3", "--count", "12", "--format", "txt", "--title",
                                          "练习", "--answers", "file", "-o", out});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string sheet = readFile(out);
    const std::string key = readFile(keyFile);
    EXPECT_FALSE(sheet.empty());
    EXPECT_FALSE(key.empty());
    // GBK text: the title's first bytes, and the key's title with "（答案）".
    EXPECT_EQ(sheet.substr(0, 4), "\xC1\xB7\xCF\xB0");                          // 练习
    EXPECT_NE(key.find("\xA3\xA8\xB4\xF0\xB0\xB8\xA3\xA9"), std::string::npos); // （答案）
    // The files are removed only after the assertions. A failed ASSERT above returns early and
    // leaves them in the temporary directory.
    std::remove(out.c_str());
    std::remove(keyFile.c_str());
}

// A preset's sheet is titled by the preset, not by the panel it left alone, and has no code.
TEST(SheetFlags, presetSheetIsTitledByThePreset) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::string pdf = testing::TempDir() + "pellumo_preset_" + std::to_string(::getpid()) + ".pdf";
    const CliResult result = runGenerate({"--preset", "二年级上册/表内乘法", "--format", "pdf", "-o", pdf});
    ASSERT_EQ(result.status, 0) << result.err;
    // A preset run prints no code on standard error.
    EXPECT_EQ(result.err.find("编号："), std::string::npos) << result.err;
    const std::string text = pdfText(pdf);
    std::remove(pdf.c_str());
    // The title here is the first line as extracted, leading spaces included; only substrings of
    // it are checked.
    const std::string title = text.substr(0, text.find('\n'));
    EXPECT_NE(title.find("年级上册"), std::string::npos) << title;
    EXPECT_NE(title.find("表内乘法"), std::string::npos) << title;
}
