// --answer-boxes: the answer sheet's PDF and the JSON of its answer cells agree page for page.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "CliRunner.h"

using namespace pellumo::clitest;

namespace {

// Collects every integer written as "key": N. Because the pattern needs the closing quote right
// after the key, "page" does not also match "pages".
std::vector<int> numbersAfter(const std::string& text, const std::string& key) {
    std::vector<int> found;
    const std::regex pattern("\"" + key + "\": ([0-9]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        found.push_back(std::stoi((*it)[1]));
    return found;
}

// Counts non-overlapping occurrences, resuming the search just past each match.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Pages of a PDF file as pdftotext sees them.
int pdfPages(const std::string& path) {
    // pdftotext ends each page with a form feed, so counting them gives the page count. A failed
    // pdftotext gives empty text and therefore 0.
    const std::string text = pdfText(path);
    return static_cast<int>(std::count(text.begin(), text.end(), '\f'));
}

} // namespace

// Every item of a sheet (sums and comparisons, one sheet or a class set) gets its cells, their
// pages are the pages of the PDF that the same arguments write, and a comparison has its three
// tick boxes.
TEST(AnswerBoxes, jsonCellsFollowThePdfPages) {
    struct Case {
        std::vector<std::string> args;
        // The number of sheets the arguments make; each sheet writes its own "pages" entry in the
        // JSON.
        int copies;
    };
    const std::vector<Case> cases = {
        {{"generate", "--ops", "+-", "--operands", "0:100", "--count", "90", "--seed", "4"}, 1},
        {{"generate", "--kind", "9", "--difficulty", "3", "--ops", "+-", "--operands", "0:100", "--count",
          "20", "--seed", "2"},
         1},
        {{"generate", "--ops", "+", "--operands", "0:20", "--count", "70", "--seed", "9", "--copies", "3"},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2] + " copies " + std::to_string(c.copies));
        std::vector<std::string> json = c.args;
        // Runs the same arguments as the PDF step below, but asks for the answer cells as JSON.
        json.insert(json.end(), {"--answer-boxes", "--format", "json"});
        const CliResult made = runCli(json);
        ASSERT_EQ(made.status, 0) << made.err;
        const std::size_t items = count(made.out, "\"answer\": ");
        // Each item carries one "answer" key, so there must be exactly one "cells" list per item.
        EXPECT_EQ(count(made.out, "\"cells\": ["), items);
        const std::vector<int> sheetPages = numbersAfter(made.out, "pages");
        ASSERT_EQ(sheetPages.size(), static_cast<std::size_t>(c.copies));
        int total = 0;
        for (const int pages : sheetPages)
            total += pages;
        const std::vector<int> cellPages = numbersAfter(made.out, "page");
        ASSERT_FALSE(cellPages.empty());
        // Cell page numbers run on through a whole class set, from 1 up to the sum of every
        // sheet's pages. For example, three sheets of 2 pages reach page 6.
        EXPECT_EQ(*std::min_element(cellPages.begin(), cellPages.end()), 1);
        EXPECT_EQ(*std::max_element(cellPages.begin(), cellPages.end()), total);
        // args[2] is "--kind" only in the second case, whose items are all comparisons with three
        // sign boxes each.
        if (c.args[2] == "--kind") {
            EXPECT_EQ(count(made.out, "\"role\": \"sign\""), 3 * items);
        }

        const std::string pdf = testing::TempDir() + "answer_boxes.pdf";
        std::vector<std::string> print = c.args;
        // Writes the same sheets as a PDF without answers; its page count must equal the JSON's
        // total, and the 学号 label must be printed.
        print.insert(print.end(), {"--answer-boxes", "--answers", "none", "--format", "pdf", "-o", pdf});
        const CliResult printed = runCli(print);
        ASSERT_EQ(printed.status, 0) << printed.err;
        EXPECT_EQ(pdfPages(pdf), total);
        EXPECT_NE(pdfText(pdf).find("学号"), std::string::npos);
    }
}

// Each of these formats is refused with a non-zero status and a message naming --answer-boxes.
TEST(AnswerBoxes, formatsWithoutPagesAreRefused) {
    for (const char* format : {"docx", "txt", "rtf"}) {
        const CliResult result = runGenerate({"--answer-boxes", "--format", format, "-o", "/tmp/x"});
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.err.find("--answer-boxes 只用于"), std::string::npos) << result.err;
    }
}
