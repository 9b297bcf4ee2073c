// pellumo-cli sheet: a sheet file's sections made in one go, as the window makes them; the JSON
// lists each section's heading with its items, the key follows the sections in order, one seed
// makes the same sheet again, and a bad sheet file is refused with its reason and writes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliRunner.h"

using namespace pellumo::clitest;
namespace fs = std::filesystem;

namespace {

const std::string kExample = std::string(PELLUMO_SOURCE_DATA) + "/示例试卷.pellumo";

// A scratch folder for the bank and the files a test writes.
struct Folder {
    fs::path path = fs::path(testing::TempDir()) / ("pellumo_sheet_" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

// Each part found after the one before it.
bool inOrder(const std::string& text, const std::vector<std::string>& parts, std::size_t from = 0) {
    for (const std::string& part : parts) {
        from = text.find(part, from);
        if (from == std::string::npos)
            return false;
        from += part.size();
    }
    return true;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The example's first and third sections (口算 and 比大小) as a sheet file of their own: the
// file is laid out as the window writes it, one section object at the second level of indentation.
std::string twoSectionFile() {
    const std::string text = readFile(kExample);
    std::vector<std::size_t> starts;
    for (std::size_t at = text.find("\n        {\n"); at != std::string::npos;
         at = text.find("\n        {\n", at + 1))
        starts.push_back(at);
    if (starts.size() != 4)
        return {};
    const auto section = [&text](std::size_t start) {
        return text.substr(start, text.find("\n        }", start) + 10 - start);
    };
    const std::size_t end = text.find("\n    ]", starts.back());
    return text.substr(0, starts[0]) + section(starts[0]) + "," + section(starts[2]) + text.substr(end);
}

} // namespace

TEST(SheetCommand, exampleSheetAsJson_sectionsWithTheirHeadingsAndItems) {
    Folder folder;
    ASSERT_EQ(runCli({"bank", "init", folder.file("题库.EDB")}).status, 0);
    const CliResult result =
        runCli({"sheet", kExample, "--format", "json", "--seed", "17", "--bank", folder.file("题库.EDB")});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string& json = result.out;
    EXPECT_TRUE(inOrder(json, {"\"sections\": [", "{\"heading\": \"一、口算（共40题）\"", "\"items\": [",
                               "{\"heading\": \"二、竖式计算（共6题）\"", "\"placement\": \"vertical-form\"",
                               "{\"heading\": \"三、比大小（共10题）\"", "\"placement\": \"comparison-sign\"",
                               "{\"heading\": \"四、解决问题（共3题）\"", "\"kind\": \"words\""}))
        << json;
    EXPECT_EQ(occurrences(json, "\"answer\": "), 59u);
    EXPECT_EQ(occurrences(json, "\"kind\": 9"), 10u);
    EXPECT_EQ(occurrences(json, "\"kind\": \"words\""), 3u);
    EXPECT_NE(result.err.find("种子：17"), std::string::npos);

    // The same seed, the same sheet; another seed, another.
    const CliResult again =
        runCli({"sheet", kExample, "--format", "json", "--seed", "17", "--bank", folder.file("题库.EDB")});
    EXPECT_EQ(again.out, json);
    const CliResult other =
        runCli({"sheet", kExample, "--format", "json", "--seed", "18", "--bank", folder.file("题库.EDB")});
    EXPECT_NE(other.out, json);
}

TEST(SheetCommand, twoSections_textWithTheKeyAfterIt_inTheSameOrderUnderTheSameHeadings) {
    Folder folder;
    const std::string file = folder.file("两部分.pellumo");
    const std::string content = twoSectionFile();
    ASSERT_FALSE(content.empty());
    std::ofstream(file, std::ios::binary) << content;

    const CliResult json = runCli({"sheet", file, "--format", "json", "--seed", "5"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(occurrences(json.out, "{\"heading\": "), 2u);
    EXPECT_TRUE(inOrder(json.out, {"一、口算（共40题）", "二、比大小（共10题）"}));

    const CliResult text =
        runCli({"sheet", file, "--format", "text", "--seed", "5", "--title", "周练", "--answers", "pages"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(inOrder(text.out, {"周练\r\n", "一、口算（共40题）", "二、比大小（共10题）", "周练（答案）",
                                   "一、口算（共40题）", "二、比大小（共10题）"}))
        << text.out;
    // Every comparison of the sheet has its sign in the key, after the key's second heading.
    const std::size_t key = text.out.find("周练（答案）");
    const std::size_t comparisons = text.out.find("二、比大小（共10题）", key);
    ASSERT_NE(comparisons, std::string::npos);
    EXPECT_EQ(occurrences(text.out.substr(comparisons), "○"), 0u);
    EXPECT_EQ(occurrences(text.out.substr(0, key), "○"), 10u);
}

TEST(SheetCommand, pdfWithTheKey_andTheKeyAsAFileOfItsOwn) {
    Folder folder;
    ASSERT_EQ(runCli({"bank", "init", folder.file("题库.EDB")}).status, 0);
    const std::string pdf = folder.file("试卷.pdf");
    const CliResult result = runCli({"sheet", kExample, "--format", "pdf", "--answers", "file", "-o", pdf,
                                     "--bank", folder.file("题库.EDB")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(pdf).rfind("%PDF", 0), 0u);
    EXPECT_EQ(readFile(folder.file("试卷（答案）.pdf")).rfind("%PDF", 0), 0u);
}

// The example sheet with its key: at most four pages, every page (the form feed pdftotext puts
// between pages) holding more than a lone exercise, and the text exactly as printed.
TEST(SheetCommand, examplePdfWithItsKey_onFourPagesAtMost) {
    Folder folder;
    ASSERT_EQ(runCli({"bank", "init", folder.file("题库.EDB")}).status, 0);
    const std::string pdf = folder.file("试卷.pdf");
    const CliResult result = runCli({"sheet", kExample, "--format", "pdf", "--answers", "pages", "--seed",
                                     "3", "-o", pdf, "--bank", folder.file("题库.EDB")});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string text = pdfText(pdf);
    std::vector<std::string> pages;
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find('\f', from);
        pages.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    while (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos)
        pages.pop_back();
    EXPECT_LE(pages.size(), 4u) << text;
    for (const std::string& page : pages) {
        std::size_t written = 0; // lines with text: a lone word problem and the footer make three
        for (std::size_t from = 0; from < page.size();) {
            std::size_t end = page.find('\n', from);
            end = end == std::string::npos ? page.size() : end;
            written += page.substr(from, end - from).find_first_not_of(' ') != std::string::npos ? 1 : 0;
            from = end + 1;
        }
        EXPECT_GE(written, 5u) << page;
    }
    EXPECT_NE(text.find("二、竖式计算"), std::string::npos) << text;
    EXPECT_EQ(text.find("\xE2\xBC\x86"), std::string::npos); // the radical ⼆
}

// A class set of a sheet of sections: three variants, each under its variant title with its own
// code (the sheet file's name and the variant's seed) in the footer, then the answer booklet with
// every variant's key; the JSON lists the three with their items.
TEST(SheetCommand, copiesThree_threeVariantsWithTheirKeys) {
    Folder folder;
    ASSERT_EQ(runCli({"bank", "init", folder.file("题库.EDB")}).status, 0);
    const std::string pdf = folder.file("全班.pdf");
    const CliResult result = runCli({"sheet", kExample, "--copies", "3", "--format", "pdf", "--seed", "9",
                                     "-o", pdf, "--bank", folder.file("题库.EDB")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(occurrences(result.err, "编号：示例试卷 种子"), 3u) << result.err;
    const std::string text = pdfText(pdf);
    for (const std::string label : {"第1份", "第2份", "第3份"}) {
        EXPECT_NE(text.find("（" + label + "）"), std::string::npos) << label;
        EXPECT_NE(text.find("（" + label + " 编号：示例试卷 种子"), std::string::npos) << label;
    }
    EXPECT_EQ(occurrences(text, "（答案）"), 3u);
    EXPECT_EQ(occurrences(text, "一、口算（共40题）"), 6u); // three sheets, three keys

    const CliResult json = runCli({"sheet", kExample, "--copies", "3", "--format", "json", "--seed", "9",
                                   "--bank", folder.file("题库.EDB")});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(occurrences(json.out, "\"label\": \"第"), 3u) << json.out.substr(0, 400);
    // Each variant is the sheet of its own seed: `sheet --seed N` makes the first again.
    const std::size_t at = result.err.find("种子");
    ASSERT_NE(at, std::string::npos);
    const std::string firstSeed = result.err.substr(
        at + std::string("种子").size(), result.err.find('\n', at) - at - std::string("种子").size());
    const CliResult again = runCli(
        {"sheet", kExample, "--seed", firstSeed, "--format", "json", "--bank", folder.file("题库.EDB")});
    ASSERT_EQ(again.status, 0) << again.err;
    const std::size_t firstItem = again.out.find("\"text\"");
    ASSERT_NE(firstItem, std::string::npos);
    const std::string sample = again.out.substr(firstItem, again.out.find('\n', firstItem) - firstItem);
    EXPECT_NE(json.out.find(sample), std::string::npos) << sample;
}

TEST(SheetCommand, badSheetFile_isRefusedWithItsReason_andWritesNothing) {
    Folder folder;
    const std::string bad = folder.file("坏.pellumo");
    std::string text = readFile(kExample);
    text.replace(text.find("\"kind\": \"比大小\""), std::string("\"kind\": \"比大小\"").size(),
                 "\"kind\": \"猜谜\"");
    std::ofstream(bad, std::ios::binary) << text;
    const std::string out = folder.file("试卷.txt");
    const CliResult result = runCli({"sheet", bad, "--format", "txt", "-o", out});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("第3部分的“kind”不认识：猜谜"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(out));

    const CliResult missing = runCli({"sheet", folder.file("没有.pellumo")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("打不开"), std::string::npos) << missing.err;

    const CliResult code = runCli({"sheet", kExample, "--code", "7K3Q-92XD"});
    EXPECT_EQ(code.status, 2);
    const CliResult none = runCli({"sheet"});
    EXPECT_EQ(none.status, 2);
}
