// pellumo-cli and the kind catalog: kinds lists every kind, generate takes a kind by name as by
// its number, its own settings and its code, the JSON items carry the kind's name, and the PDF of
// every grade 1-4 kind with its key reads back with each exercise's answer.

#include <gtest/gtest.h>

#include "CliRunner.h"

#include <regex>
#include <unistd.h>

#include "core/kinds/KindCatalog.h"
#include "core/kinds/KindPresets.h"
#include "core/sheet/AnswerKey.h"

using namespace pellumo::clitest;
using pellumo::core::kindByName;
using pellumo::core::kindCatalog;

namespace {

// Counts non-overlapping occurrences by moving past each match by its length. part must not be
// empty, or the search never advances.
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Takes the sheet code printed after 编号： on standard error, up to the next whitespace. Returns an
// empty string when no code is printed.
std::string codeOf(const std::string& err) {
    std::smatch m;
    static const std::regex code("编号：(\\S+)");
    return std::regex_search(err, m, code) ? std::string(m[1]) : std::string();
}

TEST(CliKinds, listsEveryKindWithItsNameTitleAndSettings) {
    const CliResult json = runCli({"kinds", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // The JSON must open exactly one object per catalog kind, hold each kind's name and title
    // pair, and describe total-max with its bounds and default.
    EXPECT_EQ(countOf(json.out, "{\"id\": "), kindCatalog().size());
    for (const auto& kind : kindCatalog()) {
        EXPECT_NE(json.out.find("\"name\": \"" + kind.name + "\", \"title\": \"" + kind.title + "\""),
                  std::string::npos)
            << kind.name;
    }
    EXPECT_NE(json.out.find(
                  "{\"name\": \"total-max\", \"title\": \"最大的数\", \"type\": \"number\", \"minimum\": 2, "
                  "\"maximum\": 20, \"default\": 10}"),
              std::string::npos);

    const CliResult text = runCli({"kinds"});
    ASSERT_EQ(text.status, 0);
    // The text listing puts the id, the name and the title on one line, two spaces apart. Settings
    // are indented four spaces, with their choices and default.
    EXPECT_NE(text.out.find(std::to_string(kindByName("make-ten")->id) + "  make-ten  凑十法/破十法\n"),
              std::string::npos);
    EXPECT_NE(text.out.find("    form  题型  0 分 | 1 合 | 2 分与合，默认 2\n"), std::string::npos);
    // An unknown listing format is an argument error, status 2.
    EXPECT_EQ(runCli({"kinds", "--format", "xml"}).status, 2);
}

TEST(CliKinds, generateTakesTheNameAsTheNumberAndItemsCarryIt) {
    const std::vector<std::string> common{"--count", "20", "--seed", "42", "--format", "json"};
    auto byName = common;
    byName.insert(byName.end(), {"--kind", "make-ten"});
    auto byNumber = common;
    byNumber.insert(byNumber.end(), {"--kind", std::to_string(kindByName("make-ten")->id)});
    const CliResult named = runGenerate(byName);
    ASSERT_EQ(named.status, 0) << named.err;
    // Seed and count are the same, so the name and the number must give identical JSON, and all 20
    // items carry the name.
    EXPECT_EQ(named.out, runGenerate(byNumber).out);
    EXPECT_EQ(countOf(named.out, "\"name\": \"make-ten\""), 20u);
    // With no --kind-settings, the JSON shows the kind's default settings.
    EXPECT_NE(named.out.find("\"kindName\": \"make-ten\", \"kindSettings\": {\"diagram\": 0, "
                             "\"fill-working\": 0, \"method\": 2}"),
              std::string::npos);
    EXPECT_NE(named.out.find("\"working\": ["), std::string::npos);
    // The formula kinds carry their names too.
    EXPECT_NE(
        runGenerate({"--count", "10", "--seed", "1", "--format", "json"}).out.find("\"name\": \"plain\""),
        std::string::npos);
}

TEST(CliKinds, ownSettingsHoldAndTheCodeKeepsThem) {
    // total-min and total-max at 9 fix the total, and form=1 keeps only the 组成 form, so 分成 must be
    // absent and every pair read back must sum to nine.
    const CliResult sheet =
        runGenerate({"--kind", "number-split", "--kind-settings", "total-min=9,total-max=9,form=1", "--count",
                     "8", "--per-row", "4", "--seed", "5"});
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    // "a和b组成(  )" of nine only: eight different ways.
    EXPECT_EQ(countOf(sheet.out, "组成(  )"), 8u);
    EXPECT_EQ(countOf(sheet.out, "分成"), 0u);
    std::smatch m;
    const std::regex join("(\\d)和(\\d)组成");
    for (auto it = std::sregex_iterator(sheet.out.begin(), sheet.out.end(), join);
         it != std::sregex_iterator(); ++it)
        EXPECT_EQ(std::stoi((*it)[1]) + std::stoi((*it)[2]), 9) << (*it)[0];

    const std::string code = codeOf(sheet.err);
    ASSERT_FALSE(code.empty()) << sheet.err;
    // The code alone, passed to --code, must rebuild the same sheet text, kind settings included.
    const CliResult again = runGenerate({"--code", code});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, sheet.out);
}

TEST(CliKinds, presetsByVolumeAndUnitRun) {
    const CliResult run =
        runGenerate({"--preset", "三年级上册/时、分、秒/经过时间", "--count", "12", "--seed", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(countOf(run.out, "经过了"), 12u);
    // Every listed preset must name a kind that kindByName finds.
    for (const auto& preset : pellumo::core::kindPresets())
        EXPECT_TRUE(kindByName(preset.kind)) << preset.kind;
}

// The items of a sheet's JSON as the key needs them: text, answer, placement, working.
std::vector<pellumo::core::SheetItem> itemsOfJson(const std::string& json) {
    std::vector<pellumo::core::SheetItem> items;
    // The optional last group captures a working array when the object has one. Without it, group
    // 5 is empty and no steps are added.
    static const std::regex line("\"text\": \"([^\"]*)\", \"answer\": \"([^\"]*)\", \"placement\": "
                                 "\"([^\"]*)\"(.*\"working\": \\[([^\\]]*)\\])?");
    static const std::regex quotedText("\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), line); it != std::sregex_iterator(); ++it) {
        pellumo::core::SheetItem item;
        item.text = (*it)[1];
        item.answer = (*it)[2];
        const std::string placement = (*it)[3];
        // Any placement string not listed falls back to AfterEquals.
        item.placement = placement == "blanks"              ? pellumo::core::AnswerPlacement::Blanks
                         : placement == "hidden-number"     ? pellumo::core::AnswerPlacement::HiddenNumber
                         : placement == "vertical-form"     ? pellumo::core::AnswerPlacement::VerticalForm
                         : placement == "vertical-division" ? pellumo::core::AnswerPlacement::VerticalDivision
                                                            : pellumo::core::AnswerPlacement::AfterEquals;
        const std::string working = (*it)[5];
        for (auto w = std::sregex_iterator(working.begin(), working.end(), quotedText);
             w != std::sregex_iterator(); ++w)
            item.working.push_back((*w)[1]);
        items.push_back(item);
    }
    return items;
}

// Every new kind's sheet with its key as PDF: pdftotext finds the title, the key's title and each
// exercise's key line (a vertical form: its result, over which the figure is drawn).
TEST(CliKinds, pdfOfEveryNewKindReadsBackWithItsKey) {
    // Skips the whole test when pdftotext is not on PATH.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const auto& kind : kindCatalog()) {
        // Kinds whose draw member is unset are skipped.
        if (!kind.draw)
            continue;
        const std::string pdf =
            testing::TempDir() + "pellumo_kind_" + kind.name + "_" + std::to_string(::getpid()) + ".pdf";
        const std::vector<std::string> sheet{"--kind",    kind.name, "--count", "12",
                                             "--per-row", "1",       "--seed",  "8"};
        auto asJson = sheet;
        asJson.insert(asJson.end(), {"--format", "json"});
        auto asPdf = sheet;
        asPdf.insert(asPdf.end(), {"--format", "pdf", "--answers", "pages", "-o", pdf});
        // The JSON and the PDF use the same kind, count, per-row and seed, so the items read from
        // the JSON are those drawn in the PDF.
        const auto items = itemsOfJson(runGenerate(asJson).out);
        const CliResult made = runGenerate(asPdf);
        ASSERT_EQ(made.status, 0) << kind.name << made.err;
        std::string text = pdfText(pdf);
        std::remove(pdf.c_str());
        // Line breaks and spacing depend on the page layout, so all whitespace is removed from the
        // extracted text. Keys are compared the same way.
        text = std::regex_replace(text, std::regex("\\s+"), "");
        EXPECT_NE(text.find(kind.title + "（答案）"), std::string::npos) << kind.name;
        ASSERT_EQ(items.size(), 12u) << kind.name;
        for (const auto& item : items) {
            const bool figure = item.placement == pellumo::core::AnswerPlacement::VerticalForm ||
                                item.placement == pellumo::core::AnswerPlacement::VerticalDivision;
            // For vertical forms only the part of the answer before …… is searched. Other items
            // use keyText with whitespace removed.
            std::string key = figure
                                  ? item.answer.substr(0, item.answer.find("……"))
                                  : std::regex_replace(pellumo::core::keyText(item), std::regex("\\s+"), "");
            // A comparison's key puts its sign in the circle.
            if (const auto circle = item.text.find("○"); circle != std::string::npos)
                key = std::string(item.text).replace(circle, std::string("○").size(), item.answer);
            // The page draws the dot over a recurring digit as a mark, not as a character.
            for (auto at = key.find("\xCC\x87"); at != std::string::npos; at = key.find("\xCC\x87"))
                key.erase(at, 2);
            // A fraction key is checked number by number, then continue skips the whole-key search
            // below.
            if (key.find('/') != std::string::npos) {
                // Stacked fractions read back part by part: every number of the key is on the page.
                const std::regex number("[0-9]+");
                for (auto it = std::sregex_iterator(key.begin(), key.end(), number);
                     it != std::sregex_iterator(); ++it)
                    EXPECT_NE(text.find(it->str()), std::string::npos) << kind.name << ": " << key;
                continue;
            }
            // Any other key must appear whole in the page text.
            EXPECT_NE(text.find(key), std::string::npos) << kind.name << ": " << key;
        }
    }
}

} // namespace
