/*
 * Tests the path from worksheet text to exported bytes and files. The parameterised cases fix how
 * worksheetLines splits text into lines of underline runs. txtFileBytes and plainWorksheetText
 * must produce GBK text in which each underline becomes a row of dashes. worksheetFileBytes picks
 * the encoder for each ExportType. exportWorksheet writes the chosen bytes into a temporary folder
 * named after the process, and FailingDisk shows that a refused or failed save still leaves an
 * older file readable.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FailingDisk.h"
#include "core/output/TxtWriter.h"
#include "core/output/WorksheetExport.h"
#include "core/output/WorksheetLines.h"
#include "core/render/RtfRenderer.h"
#include "core/text/Gbk.h"

using namespace pellumo::core;
namespace fs = std::filesystem;

namespace {

// kRows mixes full-width operators, CR LF line ends, an empty line and a leading space, so one
// input covers encoding, spacing and blank lines together.
const std::string kRows = "1＋2=  3－1= \r\n4×5=  8÷2= \r\n\r\n 7＋(  )=9";
const std::string kVertical = "  12\r\n\\ul ＋ 3 \\ulnone \r\n  15";

// Binary mode keeps CR LF pairs and GBK bytes exactly as stored; on a missing file the iterator
// pair is empty, so the result is an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---------------------------------------------------------------------------------------------
// Lines and runs

struct LinesCase {
    const char* name;
    std::string worksheet;
    // One inner vector per line, each holding runs of text with an underline flag; an empty inner
    // vector is a line with no text at all.
    std::vector<WorksheetLine> lines;
};

class WorksheetLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(WorksheetLinesTest, splitsLinesAndUnderlineRuns) {
    // The vectors are compared whole, so the number of lines matters as much as the runs,
    // including the empty last line after a trailing line end.
    EXPECT_EQ(worksheetLines(GetParam().worksheet), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorksheetLinesTest,
    ::testing::Values(
        LinesCase{"empty", "", {{}}}, LinesCase{"spacesKept", " a  b ", {{{" a  b ", false}}}},
        LinesCase{"crlfAndTrailingLineEnd", "a\r\nb\r\n", {{{"a", false}}, {{"b", false}}, {}}},
        LinesCase{"loneCrAndLfEndLinesToo", "a\rb\nc", {{{"a", false}}, {{"b", false}}, {{"c", false}}}},
        LinesCase{"markersSwitchUnderline",
                  "x\\ul ＋ 3 \\ulnone y",
                  {{{"x", false}, {"＋ 3 ", true}, {"y", false}}}},
        LinesCase{"underlineCarriesOverLineEnd",
                  "\\ul a\r\nb\\ulnone c",
                  {{{"a", true}}, {{"b", true}, {"c", false}}}},
        LinesCase{"backslashWithoutMarkerIsText", "a\\ulx\\b", {{{"a\\ulx\\b", false}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// TXT and RTF bytes

TEST(TxtFile, holdsExactlyTheWorksheetGbkBytes) {
    // Without underline markers, TXT output must equal plain GBK conversion byte for byte, with
    // nothing added or dropped, even for the empty worksheet and a stray backslash.
    for (const std::string& worksheet : {kRows, std::string(), std::string("a\\ulx\\b")}) {
        const ExportBytes bytes = txtFileBytes(worksheet);
        ASSERT_TRUE(bytes.ok()) << bytes.error;
        EXPECT_EQ(bytes.bytes, *toGbk(worksheet));
    }
    // The full-width plus is the two bytes A3 AB; CR LF stays CR LF; no byte-order mark.
    EXPECT_EQ(txtFileBytes("1＋2\r\n").bytes, std::string("1\xA3\xAB"
                                                          "2\r\n"));
}

// A vertical form in a text file: no control word, the rule drawn with "-" under exactly the
// underlined columns (full-width signs count two), line ends CR LF.
TEST(TxtFile, verticalFormRule_isDrawnWithCharacters) {
    // In kVertical the underlined run "＋ 3 " is five columns wide (two for the full-width plus and
    // one each for the space, the 3 and the space), so the rule line is "-----", placed right
    // under the row it marks.
    const ExportBytes bytes = txtFileBytes(kVertical);
    ASSERT_TRUE(bytes.ok()) << bytes.error;
    // No backslash may remain, so the markers are removed, not passed through.
    EXPECT_EQ(bytes.bytes.find('\\'), std::string::npos);
    EXPECT_EQ(*fromGbk(bytes.bytes), "  12\r\n＋ 3 \r\n-----\r\n  15");
    // Two forms side by side, each with its own rule; underlining carried over a line end.
    EXPECT_EQ(plainWorksheetText(" \\ul ＋ 4 \\ulnone    \\ul － 56 \\ulnone \r\n"),
              " ＋ 4    － 56 \r\n -----   ------\r\n");
    // Each rule starts under its run's first column: in the two-form case above, " ＋ 4 " yields a
    // space and then five dashes, and "－ 56 " yields six. When underlining spans a line end, each
    // line gets a rule for its own underlined part: "a" gets "-" and the "b" of "bc" gets "-". The
    // last rule has no CR LF because the input has no trailing line end.
    EXPECT_EQ(plainWorksheetText("\\ul a\r\nb\\ulnone c"), "a\r\n-\r\nbc\r\n-");
}

TEST(TxtFile, recurringDecimalDots_areWrittenAsSpacingDots) {
    // 1÷7 = 0.142857 recurring: the dots stand over the first and the last recurring digit.
    const ExportBytes bytes = txtFileBytes("1÷7=0.1\xCC\x87"
                                           "42857\xCC\x87\r\n");
    ASSERT_TRUE(bytes.ok()) << bytes.error;
    // In the decoded text a spacing dot follows each marked digit, so the mark becomes a character
    // of its own and is not dropped.
    EXPECT_EQ(*fromGbk(bytes.bytes), "1÷7=0.1˙42857˙\r\n");
}

// One four-byte and one three-byte UTF-8 character are tried; in both cases the export fails as a
// whole, returns no bytes, and the error quotes the character between Chinese quotation marks.
TEST(TxtFile, characterWithoutGbkForm_isRefusedAndNamed) {
    for (const std::string& odd : {std::string("😀"), std::string("ẞ")}) {
        const ExportBytes bytes = txtFileBytes("1＋2=" + odd + "\r\n");
        EXPECT_FALSE(bytes.ok());
        EXPECT_TRUE(bytes.bytes.empty());
        EXPECT_NE(bytes.error.find("“" + odd + "”"), std::string::npos) << bytes.error;
    }
}

// For each input the RTF export bytes are exactly renderUnderline's output for the same font.
TEST(RtfFile, isTheUnderlineRenderersOutput) {
    const OutputFont font{"楷体", 20};
    for (const std::string& worksheet : {kRows, kVertical, std::string()}) {
        const ExportBytes bytes = worksheetFileBytes(ExportType::Rtf, worksheet, font);
        ASSERT_TRUE(bytes.ok());
        EXPECT_EQ(bytes.bytes, renderUnderline(worksheet, font));
    }
}

// Extensions are upper case; completion texts are checked only for Word, TXT and RTF.
TEST(ExportTypes, extensionsAndCompletionTexts) {
    EXPECT_EQ(extensionOf(ExportType::Word), ".DOC");
    EXPECT_EQ(extensionOf(ExportType::Txt), ".TXT");
    EXPECT_EQ(extensionOf(ExportType::Rtf), ".RTF");
    EXPECT_EQ(extensionOf(ExportType::Pdf), ".PDF");
    EXPECT_EQ(completionText(ExportType::Word), "保存为Word文档完成");
    EXPECT_EQ(completionText(ExportType::Txt), "保存为TXT文件完成");
    EXPECT_EQ(completionText(ExportType::Rtf), "保存为RTF文件完成");
}

// ---------------------------------------------------------------------------------------------
// Writing files

class ExportFileTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps separate test processes apart; remove_all first
    // clears anything left by an earlier run with the same id.
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("pellumo_export_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    fs::path m_folder;
};

// The targets have a Chinese file stem, so non-ASCII paths are covered. Word output is only
// checked for the ZIP signature "PK" at its start; the other types must match worksheetFileBytes
// exactly.
TEST_F(ExportFileTest, eachTypeWritesItsBytes) {
    const OutputFont font{"宋体", 14};
    for (ExportType type : {ExportType::Word, ExportType::Txt, ExportType::Rtf}) {
        const fs::path target = m_folder / ("题目" + std::string(extensionOf(type)));
        const WriteOutcome outcome = exportWorksheet(target, type, kRows, font);
        ASSERT_TRUE(outcome.ok) << outcome.error;
        const std::string written = readAll(target);
        if (type == ExportType::Word)
            EXPECT_EQ(written.substr(0, 2), "PK");
        else
            EXPECT_EQ(written, worksheetFileBytes(type, kRows, font).bytes);
    }
}

// The first save is refused before anything is written, because the emoji has no GBK form. The
// second runs while FailingDisk(2) keeps files from growing past two bytes, so the write itself
// fails. Both times the target must still read "older", so exportWorksheet must not cut the
// existing file short before the new bytes are complete.
TEST_F(ExportFileTest, refusedOrFailedSave_leavesOlderFileIntact) {
    const fs::path target = m_folder / "old.TXT";
    { std::ofstream(target, std::ios::binary) << "older"; }
    const WriteOutcome refused = exportWorksheet(target, ExportType::Txt, "😀", OutputFont{});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(readAll(target), "older");

    FailingDisk disk(2);
    const WriteOutcome failed = exportWorksheet(target, ExportType::Rtf, kRows, OutputFont{});
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.empty());
    EXPECT_EQ(readAll(target), "older");
}

} // namespace
