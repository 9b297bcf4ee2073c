/*
 * Checks how a worksheet with its items, options and font is composed into TXT, RTF and Word
 * bytes, and how the answer key is laid out after it. Each test builds additions with the
 * additions helper, wraps them in a SheetFile or ComposedSheet, and asks sheetFileBytes,
 * composedDocxBytes or composedText for output. It then counts markers in the result; Word output
 * is first unzipped with libzip to its word/document.xml. Two tests also export to a temporary
 * folder and run LibreOffice, and they skip themselves when it is not installed.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/output/ComposedSheet.h"
#include "core/output/TxtWriter.h"
#include "core/output/WorksheetExport.h"
#include "core/settings/SettingsTables.h"
#include "core/sheet/AnswerKey.h"

using namespace pellumo::core;
namespace fs = std::filesystem;

namespace {

// Ten additions, four a row, as the worksheet and as items.
struct Sheet {
    // The same exercises as one text, rows joined by CRLF, each exercise followed by six spaces.
    std::string worksheet;
    SheetItems items;
};

// Item i reads (i+10)＋i= with answer 2i+10, so item 0 is 10＋0= with 10 and item 9 is 19＋9= with
// 28. A CRLF follows every perRow-th item except the last: with 10 items at 4 a row, breaks fall
// after items 4 and 8, giving three lines.
Sheet additions(int count = 10, int perRow = 4) {
    Sheet sheet;
    for (int i = 0; i < count; ++i) {
        SheetItem item;
        item.text = std::to_string(i + 10) + "＋" + std::to_string(i) + "=";
        item.answer = std::to_string(2 * i + 10);
        sheet.items.push_back(item);
        sheet.worksheet += item.text + "      ";
        if ((i + 1) % perRow == 0 && i + 1 < count)
            sheet.worksheet += "\r\n";
    }
    return sheet;
}

// Returns the main document part of a Word package held in memory. When the bytes are not a zip
// archive, it records a test failure and returns an empty string.
std::string documentXml(const std::string& docx) {
    zip_error_t error;
    zip_error_init(&error);
    // The final 0 tells libzip not to free the buffer, which docx still owns. Once the archive
    // opens, the source belongs to it and zip_close releases it, so only the failure path frees
    // the source itself.
    zip_source_t* source = zip_source_buffer_create(docx.data(), docx.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        if (source)
            zip_source_free(source);
        ADD_FAILURE() << "not a zip archive";
        return {};
    }
    zip_stat_t stat;
    zip_stat(archive, "word/document.xml", 0, &stat);
    std::string content(stat.size, '\0');
    zip_file_t* file = zip_fopen(archive, "word/document.xml", 0);
    zip_fread(file, content.data(), stat.size);
    zip_fclose(file);
    zip_close(archive);
    return content;
}

// Counts non-overlapping occurrences by restarting the search after each match, so count("aaaa",
// "aa") is 2.
long count(const std::string& text, const std::string& piece) {
    long n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

} // namespace

// With default options and formula kind 0, the composed TXT and RTF are byte for byte the plain
// worksheet export. For Word only document.xml is compared, not the whole package.
TEST(SheetFile, nothingChosen_filesAreTheWorksheetsOwnBytes) {
    const Sheet sheet = additions();
    const OutputFont font{"宋体", 14};
    for (const ExportType type : {ExportType::Txt, ExportType::Rtf}) {
        const SheetFile file{sheet.worksheet, sheet.items, SheetOptions{}, 4, 0, font};
        EXPECT_EQ(sheetFileBytes(type, file).bytes, worksheetFileBytes(type, sheet.worksheet, font).bytes);
    }
    const SheetFile file{sheet.worksheet, sheet.items, SheetOptions{}, 4, 0, font};
    EXPECT_EQ(documentXml(sheetFileBytes(ExportType::Word, file).bytes),
              documentXml(worksheetFileBytes(ExportType::Word, sheet.worksheet, font).bytes));
}

TEST(SheetFile, verticalForms_rtfOnA4AndTextWithTheRuleDrawn) {
    // A vertical form whose second line carries RTF underline markers around the operator and the
    // second number.
    const std::string worksheet = "  37    \r\n\\ul ＋ 48 \\ulnone   ";
    const SheetItems items;
    const SheetFile file{
        worksheet, items, SheetOptions{}, 4, FormulaKind::VerticalForm, OutputFont{"宋体", 14}};
    // The RTF keeps the markers and is laid out on A4.
    const std::string rtf = sheetFileBytes(ExportType::Rtf, file).bytes;
    EXPECT_NE(rtf.find("\\paperw11906\\paperh16838"), std::string::npos);
    EXPECT_NE(rtf.find("\\ul "), std::string::npos);
    const ExportBytes txt = sheetFileBytes(ExportType::Txt, file);
    ASSERT_TRUE(txt.ok());
    EXPECT_EQ(txt.bytes.find("\\ul"), std::string::npos);
    // In TXT the markers and the space after each are dropped, and a line of six dashes is added
    // below for the rule.
    EXPECT_EQ(txt.bytes, txtFileBytes("  37    \r\n＋ 48   \r\n------").bytes);
}

TEST(ComposedSheet, textHoldsTitleNameLineWorksheetAndKey) {
    const Sheet sheet = additions();
    SheetOptions options;
    options.title = "20以内加法练习";
    options.header = true;
    options.answers = AnswerMode::Pages;
    options.code = "7K3Q-92XD";
    const SheetFile file{sheet.worksheet, sheet.items, options, 4, 0, OutputFont{"宋体", 14}};
    const ExportBytes bytes = sheetFileBytes(ExportType::Txt, file);
    ASSERT_TRUE(bytes.ok());
    // Expected start: title, name line, the code with its prefix, a blank line, then the worksheet
    // unchanged.
    const std::string expectedStart = txtFileBytes("20以内加法练习\r\n" + std::string(kNameLine) +
                                                   "\r\n编号：7K3Q-92XD\r\n\r\n" + sheet.worksheet)
                                          .bytes;
    EXPECT_EQ(bytes.bytes.substr(0, expectedStart.size()), expectedStart);
    // Ten items at four a row give three key rows, and three CRLFs are expected. The first row
    // starts with item 0 and its answer.
    const std::string key = keyTextRows(sheet.items, 4);
    EXPECT_EQ(count(key, "\r\n"), 3);
    EXPECT_EQ(key.substr(0, key.find("\r\n")).find("10＋0=10"), 0u);
    EXPECT_NE(key.find("19＋9=28"), std::string::npos);
    // The key, encoded as TXT, must be the tail of the full file.
    EXPECT_EQ(bytes.bytes.substr(bytes.bytes.size() - txtFileBytes(key).bytes.size()),
              txtFileBytes(key).bytes);

    // With the key-only flag the file holds the title suffixed with （答案）, the code line, a blank
    // line and the key, with no name line.
    const ExportBytes keyOnly = sheetFileBytes(ExportType::Txt, file, true);
    EXPECT_EQ(keyOnly.bytes, txtFileBytes("20以内加法练习（答案）\r\n编号：7K3Q-92XD\r\n\r\n" + key).bytes);
}

TEST(ComposedSheet, wordTableHasTheRowsAndColumnsAndTheKeyAfterAPageBreak) {
    // 23 items give 23, 6 and 3 rows for 1, 4 and 10 a row. The last row's free cells still count,
    // e.g. 6 × 4 = 24 cells for 23 items.
    for (const int perRow : {1, 4, 10}) {
        const Sheet sheet = additions(23, perRow);
        SheetOptions options;
        options.title = "20以内加法练习";
        options.answers = AnswerMode::Pages;
        const SheetFile file{sheet.worksheet, sheet.items, options, perRow, 0, OutputFont{"宋体", 14}};
        const std::string xml = documentXml(sheetFileBytes(ExportType::Word, file).bytes);
        const long rows = (23 + perRow - 1) / perRow;
        // Doubled because the sheet table and the key table have the same shape.
        EXPECT_EQ(count(xml, "<w:tr>"), 2 * rows) << perRow;
        EXPECT_EQ(count(xml, "<w:tc>"), 2 * rows * perRow) << perRow;
        EXPECT_EQ(count(xml, "<w:gridCol "), 2 * perRow);
        EXPECT_EQ(count(xml, "w:type=\"page\""), 1);
        const auto pageBreak = xml.find("w:type=\"page\"");
        for (const SheetItem& item : sheet.items) {
            // Matching between > and < finds each exercise as a whole text node. It appears once
            // in the sheet before the page break, and its key text appears once after it.
            EXPECT_EQ(count(xml.substr(0, pageBreak), ">" + item.text + "<"), 1) << item.text;
            EXPECT_EQ(count(xml.substr(pageBreak), ">" + keyText(item) + "<"), 1) << keyText(item);
        }
        EXPECT_NE(xml.find("20以内加法练习（答案）"), std::string::npos);
    }
}

TEST(ComposedSheet, rtfTableOnA4WithACellPerExercise) {
    // 10 items at 3 a row make 4 rows and 12 cells, the last row holding one item and two empty
    // cells.
    const Sheet sheet = additions(10, 3);
    SheetOptions options;
    options.header = true;
    const SheetFile file{sheet.worksheet, sheet.items, options, 3, 0, OutputFont{"宋体", 14}};
    const std::string rtf = sheetFileBytes(ExportType::Rtf, file).bytes;
    EXPECT_NE(rtf.find("\\paperw11906\\paperh16838"), std::string::npos);
    // One \cellx per cell, repeated in each row's definition, so it matches the cell count. The
    // brace balance is a coarse check that every group is closed.
    EXPECT_EQ(count(rtf, "\\row"), 4);
    EXPECT_EQ(count(rtf, "\\cell\r\n"), 12);
    EXPECT_EQ(count(rtf, "\\cellx"), 12);
    EXPECT_EQ(rtf.front(), '{');
    EXPECT_EQ(rtf.back(), '}');
    EXPECT_EQ(count(rtf, "{"), count(rtf, "}"));
}

TEST(ComposedSheet, answerFileIsNamedBesideTheSheet) {
    // The suffix goes before the extension, whose case is kept.
    EXPECT_EQ(answerFilePath(fs::path("/tmp/练习.DOC")), fs::path("/tmp/练习（答案）.DOC"));
}

// Where LibreOffice is installed, it must open the composed Word file with its table columns.
TEST(ComposedSheet, libreOfficeOpensTheWordTableWithItsColumns) {
    std::string soffice;
    for (const char* name : {"soffice", "libreoffice"}) {
        // command -v succeeds only when the program is on PATH; its output is discarded.
        if (std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0) {
            soffice = name;
            break;
        }
    }
    if (soffice.empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";

    // The process id keeps concurrent runs apart, and the folder is cleared first in case an
    // earlier run left files behind.
    const fs::path folder = fs::temp_directory_path() / ("pellumo_composed_lo_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const Sheet sheet = additions(10, 4);
    SheetOptions options;
    options.title = "20以内加法练习";
    options.header = true;
    const SheetFile file{sheet.worksheet, sheet.items, options, 4, 0, OutputFont{"宋体", 14}};
    ASSERT_TRUE(exportSheet(folder / "sheet.DOC", ExportType::Word, file).ok);
    // The conversion runs with its own user profile inside the temporary folder.
    const std::string command = soffice + " -env:UserInstallation=file://" + (folder / "profile").string() +
                                " --headless --convert-to html --outdir " + folder.string() + " " +
                                (folder / "sheet.DOC").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(folder / "sheet.html", std::ios::binary);
    const std::string html{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(count(html, "<table"), 1) << html;
    // Ten exercises at four a row give three rows and twelve cells, the last two cells empty.
    EXPECT_EQ(count(html, "<tr"), 3);
    EXPECT_EQ(count(html, "<td"), 12);
    // The text without its markup (LibreOffice splits runs by script).
    std::string text;
    // Drops everything from a < up to the next >, plus newlines and tabs, leaving only the
    // rendered text.
    bool inTag = false;
    for (const char c : html) {
        if (c == '<' || c == '>')
            inTag = c == '<';
        else if (!inTag && c != '\n' && c != '\t')
            text.push_back(c);
    }
    EXPECT_NE(text.find("20以内加法练习"), std::string::npos) << text;
    EXPECT_NE(text.find("姓名"), std::string::npos);
    // Every exercise in a cell of its own, in reading order.
    std::size_t at = 0;
    for (const SheetItem& item : sheet.items) {
        // Each search starts at the previous match, so the items must appear in their own order.
        at = text.find(item.text, at);
        ASSERT_NE(at, std::string::npos) << item.text;
    }

    // The RTF and the Word file with the key on pages after the sheet: two pages, the key on the
    // second, and the name line on one line between the margins.
    SheetOptions withKey = options;
    withKey.answers = AnswerMode::Pages;
    const SheetFile keyed{sheet.worksheet, sheet.items, withKey, 4, 0, OutputFont{"宋体", 14}};
    for (const auto& [name, type] :
         {std::pair{"keyed.rtf", ExportType::Rtf}, {"keyed.DOC", ExportType::Word}}) {
        ASSERT_TRUE(exportSheet(folder / name, type, keyed).ok);
        const std::string toPdf = soffice + " -env:UserInstallation=file://" + (folder / "profile").string() +
                                  " --headless --convert-to pdf --outdir " + folder.string() + " " +
                                  (folder / name).string() + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(toPdf.c_str()), 0);
        std::ifstream pdfIn(folder / fs::path(name).replace_extension(".pdf"), std::ios::binary);
        const std::string pdf{std::istreambuf_iterator<char>(pdfIn), std::istreambuf_iterator<char>()};
        // The page count is read as the number after the first /Count in the PDF; 7 is the length
        // of "/Count ".
        const std::size_t pages = pdf.find("/Count ");
        ASSERT_NE(pages, std::string::npos) << name;
        EXPECT_EQ(std::atoi(pdf.c_str() + pages + 7), 2) << name;
        const fs::path pdfPath = folder / fs::path(name).replace_extension(".pdf");
        const fs::path textPath = folder / fs::path(name).replace_extension(".txt");
        // pdftotext is optional: when it fails, the name-line check is skipped.
        if (std::system(("pdftotext -layout " + pdfPath.string() + " " + textPath.string()).c_str()) == 0) {
            std::ifstream textIn(textPath);
            std::string line;
            // Skips to the first line holding 姓名. The score blank on that same line shows the name
            // line was not wrapped.
            while (std::getline(textIn, line) && line.find("姓名") == std::string::npos) {
            }
            EXPECT_NE(line.find("得分：______"), std::string::npos) << name << ": " << line;
        }
    }
    fs::remove_all(folder);
}

// A sheet of sections: in Word each section's heading stands before its own table of its own
// width, and the key (after the sheet, and as a TXT key file) follows the same order under the
// same headings.
TEST(ComposedSheet, sections_eachUnderItsHeadingInItsOwnTable_keyInTheSameOrder) {
    Sheet sheet = additions(10);
    // Each span gives a heading, the first item index, the item count and the column count: items
    // 0 to 5 in three columns, then items 6 to 9 in two.
    const SectionSpans spans{{"一、口算（共6题）", 0, 6, 3}, {"二、笔算（共4题）", 6, 4, 2}};
    SheetOptions options;
    options.title = "数学练习";
    options.answers = AnswerMode::Pages;
    const ComposedSheet composed{sheet.items, options, sheet.worksheet, 4, OutputFont{}, false, spans};

    const std::string xml = documentXml(composedDocxBytes(composed).bytes);
    const std::size_t first = xml.find("一、口算（共6题）");
    const std::size_t second = xml.find("二、笔算（共4题）");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // The first table must start after the first heading and before the second.
    const std::size_t firstTable = xml.find("<w:tbl>", first);
    EXPECT_LT(firstTable, second);
    // Three columns for the first section, two for the second: the text width shared out.
    const auto grid = [&xml](std::size_t from) {
        // Returns the grid from its opening tag up to, but not including, the closing tag.
        const std::size_t begin = xml.find("<w:tblGrid>", from);
        return xml.substr(begin, xml.find("</w:tblGrid>", begin) - begin);
    };
    // 3 × 2768 = 8304 and 2 × 4153 = 8306, so both tables span about the same width.
    EXPECT_EQ(grid(firstTable), "<w:tblGrid><w:gridCol w:w=\"2768\"/><w:gridCol w:w=\"2768\"/>"
                                "<w:gridCol w:w=\"2768\"/>");
    EXPECT_EQ(grid(second), "<w:tblGrid><w:gridCol w:w=\"4153\"/><w:gridCol w:w=\"4153\"/>");
    // The key's headings come again, after the sheet's, in the same order.
    const std::size_t keyFirst = xml.find("一、口算（共6题）", second);
    ASSERT_NE(keyFirst, std::string::npos);
    EXPECT_NE(xml.find("二、笔算（共4题）", keyFirst), std::string::npos);

    ComposedSheet keyOnly = composed;
    keyOnly.keyOnly = true;
    const std::string key = composedText(keyOnly);
    std::size_t at = 0;
    for (const SectionSpan& span : spans) {
        // The search position only moves forward, so headings and answers must come in span order.
        at = key.find(span.heading + "\r\n", at);
        ASSERT_NE(at, std::string::npos) << span.heading;
        for (std::size_t i = span.first; i < span.first + span.count; ++i) {
            at = key.find(keyText(sheet.items[i]), at);
            ASSERT_NE(at, std::string::npos) << i;
        }
    }
    // No section's answers run into the next heading's line.
    EXPECT_NE(key.find("\r\n\r\n二、笔算（共4题）\r\n"), std::string::npos);
}
