/*
 * Checks the zip writer and the Word writer by reading their output back with libzip. unzip lists
 * each entry in stored order with its content. paragraphs pulls each paragraph's text and
 * underlined text out of word/document.xml with regular expressions. The tests compare these with
 * the input entries, worksheet and font. The last test exports to a temporary folder and converts
 * the file with LibreOffice, skipping itself when it is not installed.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/output/DocxWriter.h"
#include "core/output/WorksheetExport.h"
#include "core/output/ZipArchive.h"

using namespace pellumo::core;
namespace fs = std::filesystem;

namespace {

// Four lines: XML special characters, an empty line, underline markers around ＋ 3, and a last line
// with no CRLF.
const std::string kWorksheet = "1＋2=  a&b<c> \r\n\r\n  36÷6=  \\ul ＋ 3 \\ulnone \r\n末行";

// The package's parts, read back with libzip, in their stored order.
struct Package {
    // Entry names in archive index order; parts maps the same names to their contents.
    std::vector<std::string> names;
    std::map<std::string, std::string> parts;
};

Package unzip(const std::string& bytes) {
    Package package;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    // ZIP_CHECKCONS has libzip check the archive's consistency while opening, so a malformed
    // archive fails here.
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        if (source)
            zip_source_free(source);
        ADD_FAILURE() << "not a zip archive";
        return package;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        // Each buffer is sized from the entry's stat, and the read must fill it exactly.
        std::string content(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        EXPECT_EQ(zip_fread(file, content.data(), stat.size), static_cast<zip_int64_t>(stat.size));
        zip_fclose(file);
        package.names.push_back(stat.name);
        package.parts[stat.name] = content;
    }
    zip_close(archive);
    return package;
}

// &amp; is replaced last so that &amp;lt; becomes &lt; and not <.
std::string unescape(std::string text) {
    for (const auto& [entity, plain] : std::vector<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, entity.size(), plain);
    }
    return text;
}

// Each paragraph's text, and the text of its underlined runs.
struct Paragraph {
    std::string text;
    std::string underlined;
};

std::vector<Paragraph> paragraphs(const std::string& documentXml) {
    std::vector<Paragraph> result;
    // Lazy matches keep each paragraph and run apart. Under std::regex's default grammar, . does
    // not match line breaks, so a paragraph is found only when it is written on one line.
    const std::regex paragraph("<w:p>(.*?)</w:p>");
    const std::regex run("<w:r>(.*?)</w:r>");
    const std::regex text("<w:t xml:space=\"preserve\">([^<]*)</w:t>");
    for (std::sregex_iterator p(documentXml.begin(), documentXml.end(), paragraph), end; p != end; ++p) {
        Paragraph out;
        const std::string body = (*p)[1];
        for (std::sregex_iterator r(body.begin(), body.end(), run); r != end; ++r) {
            const std::string runXml = (*r)[1];
            for (std::sregex_iterator t(runXml.begin(), runXml.end(), text); t != end; ++t) {
                const std::string piece = unescape((*t)[1]);
                out.text += piece;
                // A run counts as underlined when its properties hold a single underline.
                if (runXml.find("<w:u w:val=\"single\"/>") != std::string::npos)
                    out.underlined += piece;
            }
        }
        result.push_back(out);
    }
    return result;
}

// The archive writer, read back by libzip with its consistency checks: names (UTF-8 ones too)
// in the order given, every content exact, whether it compresses well, not at all, or is empty.
TEST(ZipArchive, entriesReadBackExactly_inTheirOrder) {
    // Deterministic pseudo-random bytes, taken from the high bits of a linear congruential state.
    // The data hardly compresses but is the same on every run.
    std::string noise(70000, '\0');
    unsigned state = 12345;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 23);
    }
    const std::vector<ZipEntry> entries = {
        {"[Content_Types].xml", std::string(5000, 'a') + "<end/>"},
        {"word/题目.xml", "一、口算（共40题）\r\n1＋2="},
        {"empty.txt", ""},
        {"noise.bin", noise},
    };
    const std::optional<std::string> archive = zipArchive(entries);
    ASSERT_TRUE(archive.has_value());
    const Package package = unzip(*archive);
    ASSERT_EQ(package.names.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(package.names[i], entries[i].first);
        EXPECT_EQ(package.parts.at(entries[i].first), entries[i].second) << entries[i].first;
    }
    // The archive is smaller than the two large entries together only if the 5000 repeated letters
    // were compressed.
    EXPECT_LT(archive->size(), 5000u + noise.size()) << "the repeated text is compressed";
}

// The same entries give the same bytes (no clock in the archive), so the same worksheet saves
// as the same Word file; an archive with no entries is still one.
TEST(ZipArchive, sameEntriesSameBytes_emptyArchiveReadable) {
    const std::vector<ZipEntry> entries = {{"a.xml", "<a/>"}, {"b.xml", "<b/>"}};
    // Two calls on the same entries must give equal results, so the bytes are identical.
    EXPECT_EQ(zipArchive(entries), zipArchive(entries));
    EXPECT_EQ(docxFileBytes(kWorksheet, OutputFont{"宋体", 14}).bytes,
              docxFileBytes(kWorksheet, OutputFont{"宋体", 14}).bytes);
    const std::optional<std::string> empty = zipArchive({});
    ASSERT_TRUE(empty.has_value());
    // An archive with no entries still opens and lists nothing.
    EXPECT_TRUE(unzip(*empty).names.empty());
}

TEST(DocxFile, packageHoldsTheWordprocessingParts_contentTypesFirst) {
    const ExportBytes bytes = docxFileBytes(kWorksheet, OutputFont{"宋体", 14});
    ASSERT_TRUE(bytes.ok()) << bytes.error;
    const Package package = unzip(bytes.bytes);
    ASSERT_FALSE(package.names.empty());
    // Content types must come first among the stored entries.
    EXPECT_EQ(package.names.front(), "[Content_Types].xml");
    for (const char* part :
         {"_rels/.rels", "word/document.xml", "word/styles.xml", "word/_rels/document.xml.rels"})
        EXPECT_TRUE(package.parts.count(part)) << part;
    const std::string& types = package.parts.at("[Content_Types].xml");
    // Checks that document.xml is registered as the main document. The package and document
    // relationships must point to it and to styles.xml.
    EXPECT_NE(types.find("PartName=\"/word/document.xml\" ContentType=\"application/"
                         "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\""),
              std::string::npos);
    EXPECT_NE(package.parts.at("_rels/.rels").find("Target=\"word/document.xml\""), std::string::npos);
    EXPECT_NE(package.parts.at("word/_rels/document.xml.rels").find("Target=\"styles.xml\""),
              std::string::npos);
}

TEST(DocxFile, oneParagraphPerLine_spacesAndSignsKept_markersBecomeUnderline) {
    const Package package = unzip(docxFileBytes(kWorksheet, OutputFont{"宋体", 14}).bytes);
    const std::vector<Paragraph> lines = paragraphs(package.parts.at("word/document.xml"));
    // The CRLF pair in the middle yields an empty paragraph, so there are four lines in all.
    ASSERT_EQ(lines.size(), 4u);
    // After unescape, the original characters and the trailing space must come back.
    EXPECT_EQ(lines[0].text, "1＋2=  a&b<c> ");
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[2].text, "  36÷6=  ＋ 3 ");
    // The markers vanish from the text, and only the words between them are underlined.
    EXPECT_EQ(lines[2].underlined, "＋ 3 ");
    EXPECT_EQ(lines[3].text, "末行");
    EXPECT_EQ(lines[3].underlined, "");
}

TEST(DocxFile, everyRunAndTheDefaultsCarryTheOutputFont_inHalfPoints) {
    struct Case {
        OutputFont font;
        std::string rFonts;
        std::string size;
    };
    // Sizes are doubled into half-points, 14 to 28 and 72 to 144. An ampersand in the font name is
    // escaped as &amp;.
    for (const Case& c : {Case{{"宋体", 14}, "宋体", "28"}, Case{{"A&B", 72}, "A&amp;B", "144"}}) {
        const Package package = unzip(docxFileBytes("x\r\ny", c.font).bytes);
        const std::string fonts = "<w:rFonts w:ascii=\"" + c.rFonts + "\" w:hAnsi=\"" + c.rFonts +
                                  "\" w:eastAsia=\"" + c.rFonts + "\"";
        const std::string size = "<w:sz w:val=\"" + c.size + "\"/>";
        const std::string& document = package.parts.at("word/document.xml");
        const std::string& styles = package.parts.at("word/styles.xml");
        EXPECT_NE(styles.find(fonts), std::string::npos) << styles;
        EXPECT_NE(styles.find(size), std::string::npos);
        // Two paragraphs, each with its paragraph mark and its one run in the font.
        const std::regex runFont("<w:rPr>" +
                                 std::regex_replace(fonts, std::regex("[.^$|()\\[\\]{}*+?\\\\]"), "\\$&"));
        const auto count = std::distance(std::sregex_iterator(document.begin(), document.end(), runFont),
                                         std::sregex_iterator());
        // Two paragraphs, each with a paragraph mark and one run, give four property blocks that
        // start with the font.
        EXPECT_EQ(count, 4);
        EXPECT_NE(document.find(size), std::string::npos);
        EXPECT_NE(document.find("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"), std::string::npos) << "A4";
    }
}

TEST(DocxFile, invalidText_isRefused) {
    // The bytes FF FE are not valid UTF-8, so the export reports failure.
    EXPECT_FALSE(docxFileBytes(std::string("\xFF\xFE"), OutputFont{}).ok());
}

// Where LibreOffice is installed, it must read the file back to the worksheet's lines.
TEST(DocxFile, libreOfficeReadsTheWorksheetBack) {
    std::string soffice;
    for (const char* name : {"soffice", "libreoffice"}) {
        if (std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0) {
            soffice = name;
            break;
        }
    }
    if (soffice.empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";

    const fs::path folder = fs::temp_directory_path() / ("pellumo_docx_lo_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string worksheet = "1＋2=  3－1= \r\n4×5=  8÷2= ";
    ASSERT_TRUE(
        exportWorksheet(folder / "sheet.DOC", ExportType::Word, worksheet, OutputFont{"宋体", 14}).ok);
    // Converts to UTF-8 plain text with its own user profile inside the temporary folder.
    const std::string command = soffice + " -env:UserInstallation=file://" + (folder / "profile").string() +
                                " --headless --convert-to 'txt:Text (encoded):UTF8' --outdir " +
                                folder.string() + " " + (folder / "sheet.DOC").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(folder / "sheet.txt", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A UTF-8 byte order mark at the start is removed before the text is searched.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    EXPECT_NE(text.find("1＋2=  3－1= "), std::string::npos) << text;
    EXPECT_NE(text.find("4×5=  8÷2= "), std::string::npos) << text;
    fs::remove_all(folder);
}

} // namespace
