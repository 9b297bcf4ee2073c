// pellumo-cli generate --format docx|pdf: the save window's Word and PDF writers from the command
// line, checked against the same worksheet as text.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Exit status of the shell command; its standard output goes to `out`.
int runShell(const std::string& command, const std::string& out) {
    const int raw = std::system((command + " >'" + out + "' 2>/dev/null").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string collapsedSpaces(const std::string& text) {
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

std::string zipPart(const std::string& path, const char* name) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    zip_stat_t stat;
    std::string content;
    if (zip_stat(archive, name, 0, &stat) == 0) {
        content.resize(stat.size);
        zip_file_t* file = zip_fopen(archive, name, 0);
        zip_fread(file, content.data(), stat.size);
        zip_fclose(file);
    }
    zip_close(archive);
    return content;
}

class CliExportFormats : public testing::Test {
protected:
    std::string file(const std::string& name) const {
        return testing::TempDir() + "pellumo_export_" + std::to_string(::getpid()) + "_" + name;
    }
    std::string generate(const std::string& format, const std::string& output) const {
        return std::string("'") + PELLUMO_CLI + "' generate --seed 11 --count 12 --per-row 3 --format " +
               format + (output.empty() ? "" : " -o '" + output + "'");
    }
    void TearDown() override {
        for (const char* name : {"sheet.txt", "sheet.docx", "sheet.pdf", "pdf.txt", "none"})
            std::remove(file(name).c_str());
    }
};

// Without the title and the name line, the Word file holds the worksheet's own lines.
TEST_F(CliExportFormats, docxHoldsTheWorksheetLinesInTheOutputFont) {
    ASSERT_EQ(runShell(generate("text", ""), file("sheet.txt")), 0);
    ASSERT_EQ(runShell(generate("docx", file("sheet.docx")) + " --no-title --no-header", file("none")), 0);
    const std::string document = zipPart(file("sheet.docx"), "word/document.xml");
    ASSERT_FALSE(document.empty());

    std::vector<std::string> paragraphs;
    const std::regex paragraph("<w:p>(.*?)</w:p>");
    const std::regex text("<w:t xml:space=\"preserve\">([^<]*)</w:t>");
    for (std::sregex_iterator p(document.begin(), document.end(), paragraph), end; p != end; ++p) {
        const std::string body = (*p)[1];
        std::string line;
        for (std::sregex_iterator t(body.begin(), body.end(), text); t != end; ++t)
            line += (*t)[1];
        paragraphs.push_back(line);
    }
    std::string joined;
    for (std::size_t i = 0; i < paragraphs.size(); ++i)
        joined += (i ? "\r\n" : "") + paragraphs[i];
    EXPECT_EQ(joined, readAll(file("sheet.txt")));
    // Four full rows, each ended by a line end: the last paragraph is empty.
    EXPECT_EQ(paragraphs.size(), 5u);
    EXPECT_NE(document.find("w:eastAsia=\"宋体\""), std::string::npos);
    EXPECT_NE(document.find("<w:sz w:val=\"28\"/>"), std::string::npos);
}

// By default a Word file has the title and the name line, as the PDF has.
TEST_F(CliExportFormats, docxHasTheTitleAndNameLineByDefault) {
    ASSERT_EQ(runShell(generate("docx", file("sheet.docx")), file("none")), 0);
    const std::string document = zipPart(file("sheet.docx"), "word/document.xml");
    const std::size_t title = document.find("练习</w:t>");
    const std::size_t nameLine = document.find("姓名：");
    ASSERT_NE(title, std::string::npos) << document;
    ASSERT_NE(nameLine, std::string::npos);
    EXPECT_LT(title, nameLine);
    EXPECT_NE(document.find("编号："), std::string::npos);
}

TEST_F(CliExportFormats, pdfHoldsTheWorksheetText) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_EQ(runShell(generate("text", ""), file("sheet.txt")), 0);
    // Without the title and the name line that pages get by default, the page starts with the rows.
    ASSERT_EQ(runShell(generate("pdf", file("sheet.pdf")) + " --title '' --no-header", file("none")), 0);
    EXPECT_EQ(readAll(file("sheet.pdf")).substr(0, 4), "%PDF");
    ASSERT_EQ(runShell("pdftotext -layout '" + file("sheet.pdf") + "' -", file("pdf.txt")), 0);
    EXPECT_EQ(collapsedSpaces(readAll(file("pdf.txt"))).find(collapsedSpaces(readAll(file("sheet.txt")))), 0u)
        << readAll(file("pdf.txt"));
}

// A class set in Word: one file, each variant from a new page under its variant title with its
// code, then the answer booklet (every variant's key, each from a new page).
TEST_F(CliExportFormats, copiesInWord_oneFileEveryVariantThenTheBooklet) {
    ASSERT_EQ(runShell(std::string("'") + PELLUMO_CLI +
                           "' generate --seed 4 --count 12 --per-row 4 --copies 3 --format docx -o '" +
                           file("sheet.docx") + "'",
                       file("none")),
              0);
    const std::string document = zipPart(file("sheet.docx"), "word/document.xml");
    std::size_t breaks = 0;
    for (auto at = document.find("w:type=\"page\""); at != std::string::npos;
         at = document.find("w:type=\"page\"", at + 1))
        ++breaks;
    EXPECT_EQ(breaks, 5u);
    std::size_t last = 0;
    for (const std::string title :
         {"（第1份）", "（第2份）", "（第3份）", "（第1份 编号：", "（第2份 编号：", "（第3份 编号："}) {
        const std::size_t at = document.find(title, last);
        ASSERT_NE(at, std::string::npos) << title;
        last = at;
    }
    EXPECT_NE(document.find("姓名："), std::string::npos);
}

TEST_F(CliExportFormats, unknownFormatNamesTheFormats) {
    const int raw = std::system((generate("odt", "") + " 2>'" + file("none") + "'").c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    EXPECT_NE(readAll(file("none")).find("docx、pdf 或 json"), std::string::npos);
}

} // namespace

// Qt speaks about its environment (no XDG_RUNTIME_DIR here) while it sets up the PDF writer; a PDF
// run says on standard error exactly what a text run of the same sheet says, and Qt's words go to
// the debug log when one is named.
TEST_F(CliExportFormats, pdfRunWritesOnlyItsOwnLinesToStandardError) {
    const std::string log = file("none");
    const std::string quietEnv = "env -u XDG_RUNTIME_DIR -u PELLUMO_DEBUG_LOG ";
    const auto errorsOf = [&](const std::string& command) {
        const std::string err = file("pdf.txt");
        const int raw = std::system((command + " >/dev/null 2>'" + err + "'").c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
        return readAll(err);
    };
    const std::string textErrors = errorsOf(quietEnv + generate("txt", file("sheet.txt")));
    EXPECT_NE(textErrors.find("编号："), std::string::npos) << textErrors;
    EXPECT_EQ(errorsOf(quietEnv + generate("pdf", file("sheet.pdf"))), textErrors);
    EXPECT_EQ(readAll(file("sheet.pdf")).substr(0, 4), "%PDF");

    EXPECT_EQ(errorsOf("env -u XDG_RUNTIME_DIR PELLUMO_DEBUG_LOG='" + log + "' " +
                       generate("pdf", file("sheet.pdf"))),
              textErrors);
    EXPECT_NE(readAll(log).find("XDG_RUNTIME_DIR"), std::string::npos) << readAll(log);
}
