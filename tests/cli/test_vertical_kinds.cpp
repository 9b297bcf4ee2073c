// The kinds set in vertical form (竖式) as PDF: the sheet shows the numbers of each exercise, its
// key the completed figure, read back with pdftotext.

#include <gtest/gtest.h>

#include "CliRunner.h"

#include <regex>
#include <sstream>
#include <unistd.h>

using namespace pellumo::clitest;

namespace {

struct JsonItem {
    std::string answer;
    std::vector<std::string> operands;
};

// Each item's answer and its operands array must sit on one line, answer first. Operands are the
// array's quoted strings, in order.
std::vector<JsonItem> jsonItems(const std::string& json) {
    std::vector<JsonItem> items;
    static const std::regex line("\"answer\": \"([^\"]*)\"[^\\n]*\"operands\": \\[([^\\]]*)\\]");
    static const std::regex quoted("\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), line); it != std::sregex_iterator(); ++it) {
        JsonItem item{(*it)[1], {}};
        const std::string operands = (*it)[2];
        for (auto q = std::sregex_iterator(operands.begin(), operands.end(), quoted);
             q != std::sregex_iterator(); ++q)
            item.operands.push_back((*q)[1]);
        items.push_back(item);
    }
    return items;
}

// A puzzle's number with its boxes filled from the answer's digits, in order.
std::string filled(std::string number, const std::vector<std::string>& digits, std::size_t& next) {
    const std::string box = "□";
    // Boxes are filled left to right. next is shared by the caller across an item's numbers, so
    // "3□" and "□5" with digits "7" and "2" become "37" and "25". Once the digits run out, the
    // remaining boxes stay.
    for (auto at = number.find(box); at != std::string::npos && next < digits.size(); at = number.find(box))
        number.replace(at, box.size(), digits[next++]);
    return number;
}

TEST(CliVerticalKinds, sheetShowsTheNumbersAndTheKeyTheCompletedFigure) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    struct Case {
        std::string kind, settings;
    };
    const std::vector<Case> cases = {
        {"decimal-multiply", "form=1"},
        {"decimal-divide", "form=1,divisor=1"},
        {"column-puzzle", "form=1,operation=3"},
        {"multiply-two-digit", "tens-multiplier=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string pdf =
            testing::TempDir() + "pellumo_vertical_" + c.kind + std::to_string(::getpid()) + ".pdf";
        // runCli takes the whole command line, so the subcommand comes first here, unlike with
        // runGenerate.
        const std::vector<std::string> sheet{
            "generate", "--kind", c.kind, "--kind-settings", c.settings, "--count", "8", "--seed", "5"};
        auto asJson = sheet;
        asJson.insert(asJson.end(), {"--format", "json"});
        auto asPdf = sheet;
        asPdf.insert(asPdf.end(), {"--format", "pdf", "--answers", "pages", "-o", pdf});
        // The JSON run gives the expected numbers; the PDF run with the same seed adds the answer
        // pages.
        const CliResult json = runCli(asJson);
        ASSERT_EQ(json.status, 0) << json.err;
        const std::vector<JsonItem> items = jsonItems(json.out);
        ASSERT_EQ(items.size(), 8u);
        const CliResult made = runCli(asPdf);
        ASSERT_EQ(made.status, 0) << made.err;
        std::string text = pdfText(pdf);
        std::remove(pdf.c_str());
        // Whitespace is removed so that numbers split by the layout can still match.
        text = std::regex_replace(text, std::regex("\\s+"), "");
        const auto keyStart = text.find("（答案）");
        ASSERT_NE(keyStart, std::string::npos);
        const std::string sheetPart = text.substr(0, keyStart), keyPart = text.substr(keyStart);
        for (const JsonItem& item : items) {
            // At least two operands are needed, since the first two are searched for below.
            ASSERT_GE(item.operands.size(), 2u);
            if (c.kind == "column-puzzle") {
                // The key writes every number whole (the sheet's boxes are drawn squares).
                std::vector<std::string> digits;
                // The answer is split on whitespace into the strings that fill the boxes, in
                // order.
                std::istringstream in(item.answer);
                for (std::string d; in >> d;)
                    digits.push_back(d);
                // next starts at zero for each item, so one item's digits never fill another
                // item's boxes.
                std::size_t next = 0;
                for (const std::string& number : item.operands) {
                    const std::string whole = filled(number, digits, next);
                    EXPECT_NE(keyPart.find(whole), std::string::npos) << whole;
                }
                continue;
            }
            // The numbers on the sheet; the result in the key (a product may go on with the zeros
            // it strikes out).
            EXPECT_NE(sheetPart.find(item.operands[0]), std::string::npos) << item.operands[0];
            EXPECT_NE(sheetPart.find(item.operands[1]), std::string::npos) << item.operands[1];
            // The key is only searched for the answer as a substring, so a product followed by
            // struck-out zeros still matches.
            EXPECT_NE(keyPart.find(item.answer), std::string::npos) << item.answer;
        }
    }
}

} // namespace
