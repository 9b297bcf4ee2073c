// The textbook families of the catalog's kinds as a teacher prints them: a PDF sheet with its key
// of 估算 (three-digit × and ÷ two-digit), 单位换算 with decimals and of mass alone, and
// 凑十法/破十法 drawn as a branching diagram, read back with pdftotext: the key holds every answer,
// the diagram's working filled in on the key and left blank on the sheet; the text file of a
// diagram sheet sets the diagram out in rows.

#include <gtest/gtest.h>

#include "CliRunner.h"

#include <regex>
#include <sstream>
#include <unistd.h>

using namespace pellumo::clitest;

namespace {

std::string squeezed(const std::string& text) {
    // All whitespace is removed, since pdftotext's layout adds spaces and line breaks that the
    // JSON texts lack.
    return std::regex_replace(text, std::regex("\\s+"), "");
}

// One JSON item. lines and blankLines stay empty for items that carry no diagram.
struct JsonItem {
    std::string text;
    std::string answer;
    std::vector<std::string> lines;      // the diagram's working on the key
    std::vector<std::string> blankLines; // and on the sheet
};

// Returns the quoted strings of a JSON array's body in order. An empty body gives an empty list.
std::vector<std::string> quotedList(const std::string& list) {
    std::vector<std::string> out;
    static const std::regex quoted("\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), quoted); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

std::vector<JsonItem> itemsOf(const std::string& json) {
    std::vector<JsonItem> items;
    // The item pattern runs on to the end of the line, so an item's arrays are found only when
    // they sit on the same line as its text.
    static const std::regex item("\"text\": \"([^\"]*)\", \"answer\": \"([^\"]*)\"[^\\n]*");
    // The two arrays must be side by side, lines first. A ']' inside a string would end the array
    // match early.
    static const std::regex lines("\"lines\": \\[([^\\]]*)\\], \"blankLines\": \\[([^\\]]*)\\]");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), item); it != std::sregex_iterator(); ++it) {
        JsonItem parsed{(*it)[1], (*it)[2], {}, {}};
        const std::string whole = (*it)[0];
        std::smatch m;
        if (std::regex_search(whole, m, lines)) {
            parsed.lines = quotedList(m[1]);
            parsed.blankLines = quotedList(m[2]);
        }
        items.push_back(parsed);
    }
    return items;
}

struct Family {
    const char* kind;
    const char* settings;
    bool diagram;
};

void expectPdfReadsBack(const Family& family) {
    // Runs the same settings with seed 8 as JSON and as a PDF with answer pages. The JSON supplies
    // the expected texts, answers and working; the PDF text is split at the first "（答案）" into
    // sheet and key.
    const std::vector<std::string> sheet{"--kind",  family.kind, "--kind-settings", family.settings,
                                         "--count", "12",        "--per-row",       "3",
                                         "--seed",  "8"};
    auto asJson = sheet;
    asJson.insert(asJson.end(), {"--format", "json"});
    const std::string pdf = testing::TempDir() + "pellumo_family_" + std::to_string(::getpid()) + ".pdf";
    auto asPdf = sheet;
    asPdf.insert(asPdf.end(), {"--format", "pdf", "--answers", "pages", "-o", pdf});
    const CliResult json = runGenerate(asJson);
    ASSERT_EQ(json.status, 0) << json.err;
    const std::vector<JsonItem> items = itemsOf(json.out);
    ASSERT_EQ(items.size(), 12u) << family.settings;
    const CliResult made = runGenerate(asPdf);
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string text = squeezed(pdfText(pdf));
    std::remove(pdf.c_str());
    const auto keyStart = text.find("（答案）");
    ASSERT_NE(keyStart, std::string::npos) << family.settings;
    const std::string sheetPart = text.substr(0, keyStart);
    const std::string keyPart = text.substr(keyStart);
    for (const JsonItem& item : items) {
        // Diagram families must have working lines on every item, and other families none.
        ASSERT_EQ(item.lines.empty(), !family.diagram) << item.text;
        if (!family.diagram) {
            // "3.5米=(  )厘米" reads back "3.5米=(350)厘米"; "298×21≈" as "298×21≈6000".
            std::string key = squeezed(item.text);
            // Fill-in texts put the answer into "()" blanks, the squeezed "(  )". An answer with a
            // space fills two blanks in turn, so "…=(  )时(  )分" with answer "3 40" reads
            // "…=(3)时(40)分" in the key.
            const auto blank = key.find("()");
            if (blank == std::string::npos) {
                key += item.answer;
            } else {
                // Without a space, find gives npos, substr takes the whole answer, and only the
                // first blank is filled.
                const auto space = item.answer.find(' ');
                key.replace(blank, 2, "(" + item.answer.substr(0, space) + ")");
                if (space != std::string::npos)
                    key.replace(key.find("()"), 2, "(" + item.answer.substr(space + 1) + ")");
            }
            EXPECT_NE(keyPart.find(key), std::string::npos) << family.settings << ": " << key;
            // The sheet shows the exercise text with its blanks still empty.
            EXPECT_NE(sheetPart.find(squeezed(item.text)), std::string::npos) << item.text;
            continue;
        }
        EXPECT_NE(keyPart.find(item.text + item.answer), std::string::npos) << item.text;
        for (const std::string& line : item.lines) {
            EXPECT_NE(keyPart.find(line), std::string::npos) << item.text << ": " << line;
            // Each working line must appear in the key and not on the sheet. These lines are
            // searched unsqueezed, so they must hold no whitespace; the blank forms are squeezed
            // and must appear on the sheet.
            EXPECT_EQ(sheetPart.find(line), std::string::npos) << item.text << ": " << line;
        }
        for (const std::string& line : item.blankLines)
            EXPECT_NE(sheetPart.find(squeezed(line)), std::string::npos) << item.text << ": " << line;
    }
}

bool hasPdfText() {
    // True when the shell's command -v finds pdftotext.
    return std::system("command -v pdftotext >/dev/null 2>&1") == 0;
}

TEST(CliTextbookFamilies, estimateThreeDigitTimesTwoDigitPdf) {
    if (!hasPdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    expectPdfReadsBack({"estimate", "operation=4", false});
}

TEST(CliTextbookFamilies, estimateDivisionByTwoDigitToWholeTensPdf) {
    if (!hasPdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    expectPdfReadsBack({"estimate", "operation=5,rounding=1", false});
}

TEST(CliTextbookFamilies, unitConvertWithDecimalsPdf) {
    if (!hasPdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    expectPdfReadsBack({"unit-convert", "family=7,decimals=1", false});
}

TEST(CliTextbookFamilies, unitConvertGramsAndKilogramsPdf) {
    if (!hasPdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    expectPdfReadsBack({"unit-convert", "family=8", false});
}

TEST(CliTextbookFamilies, makeTenDiagramPdf) {
    if (!hasPdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    expectPdfReadsBack({"make-ten", "method=2,diagram=1", true});
}

TEST(CliTextbookFamilies, aDiagramSheetAsTextSetsTheDiagramOutInRows) {
    const CliResult made =
        runGenerate({"--kind", "make-ten", "--kind-settings", "method=0,diagram=1", "--count", "2",
                     "--per-row", "2", "--seed", "8", "--answers", "pages", "--format", "text"});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::vector<JsonItem> items =
        itemsOf(runGenerate({"--kind", "make-ten", "--kind-settings", "method=0,diagram=1", "--count", "2",
                             "--per-row", "2", "--seed", "8", "--format", "json"})
                    .out);
    ASSERT_EQ(items.size(), 2u);
    const std::string& out = made.out;
    const auto key = out.find("（答案）");
    ASSERT_NE(key, std::string::npos) << out;
    // The sheet: the exercise, the branches, two blanks for the parts and the working with its blanks;
    // the key: the same rows filled.
    for (const bool inKey : {false, true}) {
        const std::string part = inKey ? out.substr(key) : out.substr(0, key);
        std::vector<std::string> rows;
        std::istringstream stream(part);
        for (std::string row; std::getline(stream, row);)
            rows.push_back(row);
        // rows.size() marks "not found", which the ASSERT_LT below then rejects.
        std::size_t exercise = rows.size();
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r].find(inKey ? items[0].text + items[0].answer : items[0].text) != std::string::npos) {
                exercise = r;
                break;
            }
        // Rows exercise+1 to exercise+4 are read below, so they must all exist.
        ASSERT_LT(exercise + 4, rows.size()) << part;
        // Both diagrams of the row branch on the line below it.
        EXPECT_EQ(squeezed(rows[exercise + 1]), "／＼／＼") << rows[exercise + 1];
        for (std::size_t k = 0; k < items[0].lines.size(); ++k) {
            const std::string& line = inKey ? items[0].lines[k] : items[0].blankLines[k];
            // Working line k is expected on row exercise+3+k: filled in the key, blank on the
            // sheet.
            EXPECT_NE(rows[exercise + 3 + k].find(line), std::string::npos) << rows[exercise + 3 + k];
        }
        if (!inKey) {
            // On the sheet the row under the branches holds two empty "(  )" blanks for the parts.
            EXPECT_NE(rows[exercise + 2].find("(  )  (  )"), std::string::npos) << rows[exercise + 2];
        }
    }
}

} // namespace
