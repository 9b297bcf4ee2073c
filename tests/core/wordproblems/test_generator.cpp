/*
 * Tests the making of word problems from question-bank templates. Each GeneratorTest case fills an
 * in-memory bank with templates and nouns, chooses selectors over every template, and drives a
 * GenerationRun against a HeadlessHost. It then checks the worksheet text, status, caption and run
 * flags that the host holds, using problemLines to pick the numbered problem lines out of the
 * CRLF-separated worksheet. Some cases call WordProblemGenerator::fill directly to check one
 * problem at a time. The fixture's run sets the selectors and the host's running flag before
 * runWordProblems, in that order.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "BankTestSupport.h"
#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/HeadlessHost.h"
#include "core/settings/GenerationSettings.h"
#include "core/text/Gbk.h"
#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/WordProblemAnswer.h"
#include "core/wordproblems/WordProblemGenerator.h"
#include "core/wordproblems/WordProblemSelectors.h"

using namespace pellumo::core;
using pellumo::test::templateRecord;

namespace {

// The word-problem run of the generation path over the selectors' templates, without a stall
// budget (the request's draw limit ends a broken run).
void runWordProblems(HeadlessHost& host, RandomSource& random, const QuestionBank* bank,
                     const WordProblemSelectors& selectors, const WordProblemRequest& request) {
    GenerationRun run(host, random);
    run.setStallLimit(0);
    run.setWordProblemSource({bank, &selectors, {}});
    run.run(request);
}

// The problem lines of a worksheet ("n." and the text), in order.
std::vector<std::string> problemLines(const std::string& worksheet) {
    std::vector<std::string> lines;
    // A problem line is digits, a dot and any text, so answer-space lines and blank lines never
    // match.
    const std::regex problem("^[0-9]+\\..*$");
    std::size_t start = 0;
    while (start < worksheet.size()) {
        // The last piece has no "\r\n" after it, so it runs to the end of the text.
        auto end = worksheet.find("\r\n", start);
        if (end == std::string::npos)
            end = worksheet.size();
        const auto line = worksheet.substr(start, end - start);
        if (std::regex_match(line, problem))
            lines.push_back(line);
        // Skipping two bytes passes the "\r\n". For "1.a\r\n\r\n": start 0 gives "1.a" (kept),
        // start 5 gives an empty line, and start 7 equals the size, which ends the loop.
        start = end + 2;
    }
    return lines;
}

// Each test gets a fresh in-memory bank, its own selectors and its own headless host; the helpers
// add records and start runs against them.
class GeneratorTest : public ::testing::Test {
protected:
    // Returns the bank's record count, which is the new template's number because records are
    // numbered in table order. It uses EXPECT rather than ASSERT because gtest's ASSERT macros
    // need a void function.
    int addTemplate(const std::string& text, const std::string& noun1 = "", const std::string& noun2 = "",
                    int grade = 1, int semester = 0, int difficulty = 0) {
        EXPECT_TRUE(bank->add(templateRecord(grade, semester, difficulty, 0, "一共", text, noun1, noun2)));
        return bank->recordCount();
    }
    // This helper returns void, so it can stop the test with ASSERT when the noun is refused.
    void addNoun(int grade, const std::string& noun, const std::string& unit, const std::string& category,
                 const std::string& category2 = "") {
        ASSERT_TRUE(bank->add(BankRecord::makeNoun(grade, noun, unit, category, category2)));
    }

    // Runs over every template of the bank, as the problem type "随机" does.
    void run(WordProblemRequest request, std::uint64_t seed = 1) {
        // The request's grade is 1-based and the selector takes a 0-based index, so grade 1 passes
        // 0.
        selectors.chooseWordProblems(*bank, request.grade - 1, request.semester);
        // Passes the index of the last problem-type entry; with five entries this is 4.
        selectors.chooseProblemType(*bank, static_cast<int>(selectors.problemTypeEntries().size()) - 1);
        if (request.maxDraws == 0)
            request.maxDraws = 100000; // a broken run fails instead of hanging the test
        // The run is started the way a host would start it, with the running flag set and the
        // caption showing "终止". The finished-run tests expect the caption to be back at "生成".
        host.state().flags.generationRunning = true;
        host.caption = "终止";
        // A fixed seed makes each test's draws repeat from run to run.
        RandomSource random(seed);
        runWordProblems(host, random, bank.get(), selectors, request);
    }

    // Gives 1 to 1000 as the operand range. Every other field keeps WordProblemRequest's default,
    // including maxDraws 0, which run replaces.
    static WordProblemRequest request(int count = 10, int grade = 1) {
        WordProblemRequest r;
        r.grade = grade;
        r.problemCount = count;
        r.operandMinimum = 1;
        r.operandMaximum = 1000;
        return r;
    }

    // The reference points into the host's state and stays valid as long as the fixture lives.
    const std::string& worksheet() { return host.state().worksheet.text(); }

    std::unique_ptr<QuestionBank> bank = QuestionBank::createInMemory();
    WordProblemSelectors selectors;
    HeadlessHost host;
};

TEST_F(GeneratorTest, samePlaceholderGetsOneNumber_differentPlaceholdersDrawIndependently) {
    // <SZ1> and <sz1> differ only in case and must get the same number; <SZ2> and <Sz3> are drawn
    // on their own.
    addTemplate("甲<SZ1>乙<sz1>丙<SZ2>丁<Sz3>戊");
    run(request(100));
    const auto lines = problemLines(worksheet());
    ASSERT_EQ(lines.size(), 100u);
    const std::regex shape("^([0-9]+)\\.甲([0-9]+)乙([0-9]+)丙([0-9]+)丁([0-9]+)戊$");
    int differing = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, shape)) << lines[i];
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(i) + 1);
        // Group 2 is <SZ1> and group 3 is <sz1>.
        EXPECT_EQ(m[2], m[3]) << lines[i];
        for (int group = 2; group <= 5; ++group) {
            const int value = std::stoi(m[group]);
            EXPECT_GE(value, 1);
            EXPECT_LE(value, 1000);
        }
        // Counts the lines where <SZ1> and <SZ2> differ. With 100 draws from 1 to 1000, fewer than
        // 51 differing lines would mean the two placeholders share one draw.
        differing += m[2] != m[4];
    }
    EXPECT_GT(differing, 50);
}

TEST_F(GeneratorTest, subtractionStories_neverTakeAwayMoreThanThereIs) {
    // "减": the first number covers everything taken away; "加减": at least the second number.
    ASSERT_TRUE(
        bank->add(templateRecord(1, 0, 0, 1, "连减", "有<SZ1>个,用了<SZ2>个,又用了<SZ3>个,还剩几个?")));
    ASSERT_TRUE(
        bank->add(templateRecord(1, 0, 0, 2, "加减", "有<SZ1>只,飞走<SZ2>只,又飞来<SZ3>只,现在几只?")));
    // A range of 0 to 20 makes over-subtraction likely in a story that had no guard against it.
    auto r = request(100);
    r.operandMinimum = 0;
    r.operandMaximum = 20;
    run(r);
    // Captures the first three numbers. The text must end in a non-digit, as both templates do.
    const std::regex numbers("[^0-9]*([0-9]+)[^0-9]+([0-9]+)[^0-9]+([0-9]+)[^0-9]+");
    int checked = 0;
    for (const auto& line : problemLines(worksheet())) {
        // Drops the "n." prefix so that the problem number is not taken as the first operand.
        const auto text = line.substr(line.find('.') + 1);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, numbers)) << line;
        const int a = std::stoi(m[1]), b = std::stoi(m[2]), c = std::stoi(m[3]);
        // Only the "连减" template contains "还剩", and there the first number must cover both later
        // ones, for example 15 ≥ 6 + 9.
        if (text.find("还剩") != std::string::npos)
            EXPECT_GE(a, b + c) << line;
        else
            EXPECT_GE(a, b) << line;
        ++checked;
    }
    // Each of the 100 lines matched the pattern, so the run made every problem.
    EXPECT_EQ(checked, 100);
}

TEST_F(GeneratorTest, aProblemFromATemplate_givesItsNumbersFormulaAndUnit_withChinesePunctuation) {
    addNoun(7, "苹果", "个", "水果");
    // The noun has grade 7 but is still drawn for this grade-1 template. The later noun test shows
    // that grade-7 nouns serve any grade, while grade-2 nouns do not serve grade 1.
    auto record = templateRecord(1, 0, 0, 1, "还剩", "<MC1>有<SZ1><DW1>,吃了<SZ2><DW1>.还剩几<DW1>?", "水果");
    // The trailing <DW1> is split off into problem.unit, so the problem's formula is "<SZ1>-<SZ2>"
    // and its unit is "个".
    record.formula = "<SZ1>-<SZ2><DW1>";
    // Choosing selectors for grade index 0, semester 0 fills the noun pool that the generator is
    // given.
    selectors.chooseWordProblems(*bank, 0, 0);
    RandomSource random(5);
    WordProblemGenerator generator(random, *bank, {}, selectors.nounPool());
    // The template's ASCII ",", "." and "?" must come out as full-width "，", "。" and "？".
    const std::regex shape("^苹果有([0-9]+)个，吃了([0-9]+)个。还剩几个？$");
    for (int i = 0; i < 200; ++i) {
        const auto filled = generator.fill(record, request());
        ASSERT_TRUE(filled.has_value());
        const auto& problem = *filled;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(problem.text, m, shape)) << problem.text;
        // The numbers are listed in placeholder order, in the same order they appear in the text.
        EXPECT_EQ(problem.numbers, (std::vector<double>{std::stod(m[1]), std::stod(m[2])}));
        EXPECT_EQ(problem.formula, "<SZ1>-<SZ2>");
        EXPECT_EQ(problem.unit, "个");
        // Nothing left over is no story: the first number is the larger.
        EXPECT_GT(problem.numbers[0], problem.numbers[1]) << problem.text;
        const auto item = wordProblemItem(problem);
        // The answer is the difference followed by the unit; for example, 9 and 4 give "5个".
        EXPECT_EQ(item.answer, numberText(problem.numbers[0] - problem.numbers[1]) + "个");
    }
}

// name becomes the test's name; decimalPlaces and maximum go into the request as its decimal
// places and its largest operand.
struct StoryCase {
    const char* name;
    std::string formula;
    int decimalPlaces;
    double maximum;
};

class GeneratorStoryTest : public GeneratorTest, public ::testing::WithParamInterface<StoryCase> {};

// Whatever the formula, the numbers drawn give every step and the answer above 0, and whole
// numbers a whole answer unless the formula's own decimals give it places.
TEST_P(GeneratorStoryTest, numbersAreDrawnUntilTheStoryIsSensible) {
    auto record = templateRecord(4, 0, 0, 8, "四则", "甲<SZ1>乙<SZ2>丙<SZ3>丁的一道题目");
    record.formula = GetParam().formula;
    RandomSource random(9);
    // The text has no noun placeholders, so an empty noun pool is enough.
    WordProblemGenerator generator(random, *bank, {}, {});
    auto r = request();
    r.decimalPlaces = GetParam().decimalPlaces;
    r.operandMaximum = GetParam().maximum;
    // Sets how many decimal places the answer may have. Whole numbers allow 0, unless the formula
    // contains "3.14", which allows 2 (3.14*5*5 = 78.5). Numbers with d places allow 2d, so d = 1
    // allows 2.
    const int places = GetParam().decimalPlaces == 0
                           ? (GetParam().formula.find("3.14") != std::string::npos ? 2 : 0)
                           : 2 * GetParam().decimalPlaces;
    for (int i = 0; i < 100; ++i) {
        const auto filled = generator.fill(record, r);
        ASSERT_TRUE(filled.has_value());
        const auto& problem = *filled;
        const auto answer = wordProblemAnswer(problem.formula, problem.numbers, problem.unit);
        ASSERT_TRUE(answer.computed) << answer.text;
        // Reads the number at the start of the answer's value.
        const double value = ExpressionEvaluator::leadingNumber(answer.value);
        EXPECT_TRUE(isPositive(value)) << answer.shownFormula << "=" << answer.value;
        // A value that equals itself rounded half up to `places` has no more than that many
        // places.
        EXPECT_TRUE(nearlyEqual(value, roundHalfUp(value, places)))
            << answer.shownFormula << "=" << answer.value;
        for (const double n : problem.numbers)
            EXPECT_TRUE(isPositive(n)) << answer.shownFormula;
        // For bracketed formulas with whole answers, the bracketed step must also be positive and
        // whole. For (<SZ1>-<SZ3>)/<SZ2> with 20, 8 and 4, the step is 12 and the answer is 3. The
        // step is the text between the first "(" and the first ")".
        if (GetParam().formula.find('(') != std::string::npos && places == 0) {
            const auto open = answer.expression.find('(');
            const auto inner = answer.expression.substr(open + 1, answer.expression.find(')') - open - 1);
            const double step = ExpressionEvaluator::value(inner);
            EXPECT_TRUE(isPositive(step) && nearlyEqual(step, roundHalfUp(step, 0))) << answer.shownFormula;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formulas, GeneratorStoryTest,
                         ::testing::Values(StoryCase{"difference", "<SZ1>-<SZ2>-<SZ3>", 0, 50},
                                           StoryCase{"quotient", "<SZ1>/<SZ2>", 0, 100},
                                           StoryCase{"quotientOfADifference", "(<SZ1>-<SZ3>)/<SZ2>", 0, 100},
                                           StoryCase{"rateThenTotal", "(<SZ2>/<SZ1>)*<SZ3>", 0, 60},
                                           StoryCase{"circleArea", "3.14*<SZ1>*<SZ1>", 0, 30},
                                           StoryCase{"decimalQuotient", "<SZ1>/<SZ2>", 1, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeneratorTest, nounsComeFromTheirCategory_ofTheGradeOrOfEveryGrade) {
    addNoun(7, "苹果", "个", "水果");
    addNoun(1, "香蕉", "根", "果", "水果");
    addNoun(2, "西瓜", "个", "水果");
    addNoun(7, "小明", "名", "男孩");
    addNoun(7, "铅笔", "支", "文具");
    // The upper- and lower-case spellings of MC2 and DW2 all refer to noun 2: its name, and the
    // unit of that noun.
    addTemplate("<MC1>有<SZ1><DW2><mc2>，<Mc2>是<dW2>", "男孩", "水果");
    run(request(200));
    // 小明 is the only 男孩 noun. Noun 2 must be 苹果 with 个, or 香蕉 with 根, which qualifies through its
    // second category. 西瓜 (grade 2) and 铅笔 (another category) must never appear.
    const std::regex shape("^[0-9]+\\.小明有[0-9]+(个苹果，苹果是个|根香蕉，香蕉是根)$");
    std::set<std::string> seen;
    for (const auto& line : problemLines(worksheet())) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
        // Keeps the matched alternative so the test can check that both fruits turn up within 200
        // problems.
        seen.insert(m[1]);
    }
    EXPECT_EQ(seen.size(), 2u);

    // Clearing the worksheet first means the emptiness checked below comes from the second run
    // alone.
    host.state().worksheet.clear();
    run(request(50, 2));
    EXPECT_TRUE(worksheet().empty()) << "no template of grade 2";
}

TEST_F(GeneratorTest, placeholdersWithoutCategoryOrNoun_stayLiterally) {
    addNoun(2, "西瓜", "个", "水果");
    addNoun(7, "苹果", "个", "水果");
    // Noun category 1 is blank and noun category 2 is "水果".
    addTemplate("<MC1><DW1>和<MC2><DW2>、<MC3>、<SZ7>、<XY1>、<MC2>", "   ", "水果");
    // The lambda reads record 1, changes its fourth category, and returns the changed copy for
    // modify.
    ASSERT_TRUE(bank->modify(1, [&] {
        auto record = *bank->record(1);
        record.categories[3] = "西瓜类"; // noun 3: a category without a noun
        return record;
    }()));
    run(request(10));
    for (const auto& line : problemLines(worksheet()))
        EXPECT_EQ(line.substr(line.find('.') + 1), "<MC1><DW1>和苹果个、<MC3>、<SZ7>、<XY1>、苹果");
}

// after is the exact text expected after each problem's own "\r\n".
struct SpaceCase {
    int mode;
    int steps;
    std::string after;
};

class GeneratorSpaceTest : public GeneratorTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(GeneratorSpaceTest, eachProblemIsNumberedAndFollowedByItsAnswerSpace) {
    addTemplate("篮子里有<SZ1>个的一道题目");
    auto r = request(10);
    r.blankLineMode = GetParam().mode;
    r.stepCount = GetParam().steps;
    run(r);
    std::string expected;
    for (int n = 1; n <= 10; ++n)
        expected += std::to_string(n) + ".篮子里有N个的一道题目\r\n" + GetParam().after;
    // Replacing the drawn number with N lets the whole worksheet be compared as one string.
    EXPECT_EQ(std::regex_replace(worksheet(), std::regex("有[0-9]+个"), "有N个"), expected);
}

// Mode 0 draws one □○ pair per step, then □=□. Modes 2 to 5 add one to four "\r\n". Mode 6 adds
// nothing after the line.
INSTANTIATE_TEST_SUITE_P(Modes, GeneratorSpaceTest,
                         ::testing::Values(SpaceCase{0, 3, "          □○□○□○□=□\r\n\r\n"},
                                           SpaceCase{0, 2, "          □○□○□=□\r\n\r\n"},
                                           SpaceCase{1, 1, "\r\n          _________________\r\n\r\n"},
                                           SpaceCase{2, 1, "\r\n"}, SpaceCase{3, 1, "\r\n\r\n"},
                                           SpaceCase{4, 1, "\r\n\r\n\r\n"},
                                           SpaceCase{5, 1, "\r\n\r\n\r\n\r\n"}, SpaceCase{6, 1, ""}),
                         [](const auto& info) {
                             return "mode" + std::to_string(info.param.mode) + "steps" +
                                    std::to_string(info.param.steps);
                         });

TEST_F(GeneratorTest, finishedRun_rendersCopiesAndResetsTheRunState) {
    addTemplate("篮子里有<SZ1>个的一道题目");
    // With both host options set, the finished run must copy the worksheet to the clipboard and
    // show it as RTF.
    host.autoCopyChecked = true;
    host.renderOnShow = true;
    run(request(10));
    EXPECT_EQ(problemLines(worksheet()).size(), 10u);
    EXPECT_EQ(host.clipboard, worksheet());
    EXPECT_NE(host.shownRtf.find("\\rtf1"), std::string::npos);
    EXPECT_EQ(host.status, "出题完成，已复制到剪辑板");
    EXPECT_EQ(host.caption, "生成");
    EXPECT_FALSE(host.state().flags.generationRunning);
    EXPECT_TRUE(host.state().flags.generationFinished);
}

class GeneratorNoticeTest : public GeneratorTest, public ::testing::WithParamInterface<int> {};

TEST_P(GeneratorNoticeTest, difficultyWithoutTemplates_showsTheNotice) {
    // Templates exist for difficulties 0, 1 and 2 only.
    for (int difficulty = 0; difficulty <= 2; ++difficulty)
        addTemplate("难度" + std::to_string(difficulty) + "的一道题目题目", "", "", 1, 0, difficulty);
    host.autoCopyChecked = true;
    auto r = request(10);
    r.difficulty = GetParam();
    run(r);
    // The notice is shown in place of a worksheet, and nothing is copied even though auto-copy is
    // on.
    EXPECT_EQ(host.shownRtf, noTemplatesNoticeRtf());
    EXPECT_TRUE(worksheet().empty());
    EXPECT_TRUE(host.clipboard.empty());
    // A run that made nothing never says "出题完成".
    EXPECT_EQ(host.status, kNoTemplatesStatus);
    EXPECT_EQ(host.caption, "生成");
    EXPECT_FALSE(host.state().flags.generationRunning);
    EXPECT_TRUE(host.state().flags.generationFinished);
}

// 4 "超级难度" matches no difficulty code the editor stores.
INSTANTIATE_TEST_SUITE_P(Difficulties, GeneratorNoticeTest, ::testing::Values(4));

TEST_F(GeneratorTest, noticeIsRedCentredBoldTitle_inCodePage936) {
    const auto rtf = noTemplatesNoticeRtf();
    // Converts UTF-8 text to GBK. Each byte of 0x80 or above is written as RTF "\'hh" in
    // lower-case hex; ASCII bytes pass through unchanged.
    auto escaped = [](const std::string& utf8) {
        const std::string gbk = toGbk(utf8).value();
        std::string out;
        for (const char c : gbk) {
            if (static_cast<unsigned char>(c) < 0x80) {
                out += c;
                continue;
            }
            // Five chars hold the backslash, the quote, two hex digits and the terminator.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(c));
            out += hex;
        }
        return out;
    };
    // rfind with position 0 matches only at the start, so this checks the prefix.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0u);
    EXPECT_NE(rtf.find("\\fcharset134 " + escaped("宋体") + ";"), std::string::npos);
    // Colour 1 is red, and \cf1 applies it to the title. \qc centres the title, \b makes it bold,
    // and \fs32 sets it to 16 points, because \fs counts half-points.
    EXPECT_NE(rtf.find("{\\colortbl ;\\red255\\green0\\blue0;}"), std::string::npos);
    EXPECT_NE(rtf.find("\\sa200\\sl276\\slmult1\\qc\\cf1\\b\\f0\\fs32\\lang2052 " +
                       escaped("题库中没有相应的题目，请先添加相应的题库后再出题") + "\\par"),
              std::string::npos);
    EXPECT_NE(rtf.find("\\cf0\\b\\fs22 " + escaped("添加方法：") + "\\b0\\par"), std::string::npos);
    EXPECT_NE(rtf.find("\\b " + escaped("有关说明：") + "\\b0\\par"), std::string::npos);
    EXPECT_NE(rtf.find(escaped("  3、其它年级的相关题库可以自行添加后再使用出题功能，方便快捷。") + "\\par"),
              std::string::npos);
    // Equal brace counts are a rough check that the RTF groups are closed.
    EXPECT_EQ(std::count(rtf.begin(), rtf.end(), '{'), std::count(rtf.begin(), rtf.end(), '}'));
    EXPECT_EQ(rtf.back(), '}');
}

TEST_F(GeneratorTest, stopAfterFourOfForty_keepsProblemsOneToFour) {
    addTemplate("篮子里有<SZ1>个的一道题目");
    // The heartbeat sets generationFinished once four problem lines exist, and the run stops
    // there, leaving 4 of the 40 requested.
    host.onHeartbeat = [](HeadlessHost& h) {
        if (problemLines(h.state().worksheet.text()).size() == 4)
            h.state().flags.generationFinished = true;
    };
    run(request(40));
    const auto lines = problemLines(worksheet());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("4\\.篮子里有[0-9]+个的一道题目"))) << lines.back();
    EXPECT_EQ(host.status, "强行终止，已出4道题");
    // One item per problem, as shown without its number.
    ASSERT_EQ(host.state().items.size(), 4u);
    // An item's text is the problem line without its "n." prefix.
    EXPECT_EQ(lines.back(), "4." + host.state().items.back().text);
    EXPECT_EQ(host.state().items.back().formulaKind, kWordProblemKind);
}

TEST_F(GeneratorTest, selectionThatCanNeverMatch_endsTheRunAndSaysSo) {
    // One template is for grade 2, the other for grade 1's second semester; neither fits a grade-1
    // request with its default semester.
    addTemplate("二年级的一道题目题目", "", "", 2);
    addTemplate("一年级下册的一道题目", "", "", 1, 1);
    run(request(10));
    EXPECT_TRUE(worksheet().empty());
    EXPECT_EQ(host.status, kNoMatchingTemplateStatus);
    EXPECT_EQ(host.caption, "生成");
    EXPECT_FALSE(host.state().flags.generationRunning);
    EXPECT_TRUE(host.state().flags.generationFinished);
    // Fewer than two heartbeats shows that the run ends at once instead of drawing until maxDraws.
    EXPECT_LT(host.heartbeats, 2);
}

TEST_F(GeneratorTest, templateRemovedDuringTheRun_isNeverFilledFromTheRecordNowAtItsNumber) {
    addTemplate("没有占位符的一道题目");
    addNoun(1, "苹果", "个", "水果"); // record 2; becomes record 1 after the removal
    // While record 1 is still the template, the heartbeat removes it. Record 1 then becomes the
    // noun, and the run must not fill a problem from that noun.
    host.onHeartbeat = [this](HeadlessHost&) {
        if (bank->record(1)->isTemplate()) {
            ASSERT_TRUE(bank->remove(1));
        }
    };
    run(request(10));
    EXPECT_TRUE(worksheet().empty());
    EXPECT_EQ(host.status, kNoMatchingTemplateStatus);
}

TEST_F(GeneratorTest, drawLimit_endsAHeadlessRun) {
    addTemplate("篮子里有<SZ1>个的一道题目");
    auto r = request(10);
    // With 3 draws allowed and 10 problems asked for, the run ends with three problems and the
    // draw-limit status.
    r.maxDraws = 3;
    run(r);
    EXPECT_EQ(problemLines(worksheet()).size(), 3u);
    EXPECT_EQ(host.status, kDrawLimitStatus);
}

// places goes into the request; minPlaces and maxPlaces bound the place counts seen across all
// numbers drawn.
struct PlacesCase {
    int places;
    int minPlaces;
    int maxPlaces;
};

class GeneratorPlacesTest : public GeneratorTest, public ::testing::WithParamInterface<PlacesCase> {};

TEST_P(GeneratorPlacesTest, numbersCarryTheirDecimalPlaces) {
    addTemplate("数是<SZ1>。这是一道题目");
    auto r = request(100);
    r.operandMinimum = 1;
    r.operandMaximum = 20;
    r.decimalPlaces = GetParam().places;
    run(r, 7);
    std::set<int> placesSeen;
    for (const auto& line : problemLines(worksheet())) {
        // "是" and "。" are three bytes each in UTF-8, so +3 skips "是" and the length ends just
        // before "。".
        const auto number = line.substr(line.find("是") + 3, line.find("。") - line.find("是") - 3);
        const auto point = number.find('.');
        // The places are counted from the dot; for example, "12.05" has 2.
        const int places = point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
        placesSeen.insert(places);
        const double value = std::stod(number);
        EXPECT_GT(value, 0.0) << line;
        EXPECT_LE(value, 20.0) << line;
    }
    EXPECT_GE(*placesSeen.begin(), GetParam().minPlaces);
    EXPECT_LE(*placesSeen.rbegin(), GetParam().maxPlaces);
    // A request for decimal places must produce at least two different place counts across the 100
    // numbers.
    if (GetParam().places != 0) {
        EXPECT_GE(placesSeen.size(), 2u) << "places vary";
    }
}

// The -1 case accepts anything from 0 to 6 places.
INSTANTIATE_TEST_SUITE_P(Places, GeneratorPlacesTest,
                         ::testing::Values(PlacesCase{0, 0, 0}, PlacesCase{2, 0, 2}, PlacesCase{-1, 0, 6}),
                         [](const auto& info) { return "places" + std::to_string(info.index); });

TEST(WordProblemRequestTest, isFilledFromTheSettingsPanel) {
    GenerationSettings settings;
    settings.gradeIndex = 2;
    settings.semesterIndex = 1;
    settings.exerciseCount = 30;
    settings.stepCount = 3;
    settings.blankLineMode = 0;
    settings.operandMinimum = 5;
    settings.operandMaximum = 99;
    settings.decimalPlaces = -1;
    settings.difficulty = 2;
    const auto r = wordProblemRequestFrom(settings);
    // gradeIndex 2 becomes grade 3 (0-based to 1-based), while semesterIndex passes through
    // unchanged. maxDraws stays 0 because the settings have no draw limit.
    EXPECT_EQ(r.grade, 3);
    EXPECT_EQ(r.semester, 1);
    EXPECT_EQ(r.problemCount, 30);
    EXPECT_EQ(r.stepCount, 3);
    EXPECT_EQ(r.blankLineMode, 0);
    EXPECT_EQ(r.operandMinimum, 5);
    EXPECT_EQ(r.operandMaximum, 99);
    EXPECT_EQ(r.decimalPlaces, -1);
    EXPECT_EQ(r.difficulty, 2);
    EXPECT_EQ(r.maxDraws, 0);
}

} // namespace
