// Quantity rules of templates (数量), the draws they allow, and how a sheet spreads its draws over
// the templates: ranges per number, whole and bounded answers, results within the 得数 range,
// every eligible template before any comes twice, never the same problem twice, "混合难度".

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "BankTestSupport.h"
#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/HeadlessHost.h"
#include "core/sheet/AnswerKey.h"
#include "core/wordproblems/BankText.h"
#include "core/wordproblems/FormulaTree.h"
#include "core/wordproblems/QuantityRules.h"
#include "core/wordproblems/TemplateQuantities.h"
#include "core/wordproblems/WordProblemAnswer.h"
#include "core/wordproblems/WordProblemGenerator.h"
#include "core/wordproblems/WordProblemSelectors.h"

using namespace pellumo::core;

namespace {

// The word-problem run of the generation path over the selectors' templates, without a stall
// budget (the request's draw limit ends a broken run).
void runWordProblems(HeadlessHost& host, RandomSource& random, const QuestionBank* bank,
                     const WordProblemSelectors& selectors, const WordProblemRequest& request) {
    // The third part of the source is left empty. The run ends either when the problem count is
    // reached or when request.maxDraws is exhausted.
    GenerationRun run(host, random);
    run.setStallLimit(0);
    run.setWordProblemSource({bank, &selectors, {}});
    run.run(request);
}

// Builds a grade 3 template at difficulty 0 (the third argument, as addTemplate shows), with empty
// noun slots, so only the text, formula, rules and steps vary.
BankRecord ruledTemplate(const std::string& text, const std::string& formula, const std::string& rules,
                         const std::string& steps = {}) {
    return BankRecord::makeTemplate(3, 0, 0, 8, "四则", {"", "", "", "", "", ""}, text, formula, rules,
                                    steps);
}

// ---------------------------------------------------------------------------------------------
// Reading the rules

struct RulesCase {
    std::string typed;
    // Storing the rules in canonical form lets two typings of the same rules compare equal.
    std::string stored; // empty: refused
};

class QuantityRulesTest : public ::testing::TestWithParam<RulesCase> {};

TEST_P(QuantityRulesTest, readsWhatATeacherTypes_andStoresItCanonically) {
    // A refusal must name 数量, so that the teacher is told which field of the template to correct.
    const auto parsed = parseQuantityRules(GetParam().typed);
    if (GetParam().stored.empty()) {
        ASSERT_TRUE(parsed.error) << GetParam().typed;
        EXPECT_NE(parsed.error->find("数量"), std::string::npos) << *parsed.error;
        return;
    }
    ASSERT_FALSE(parsed.error) << *parsed.error;
    // Both the parse-then-print path and normalizeQuantityRules must produce the same canonical
    // text.
    EXPECT_EQ(quantityRulesText(parsed.rules), GetParam().stored);
    EXPECT_EQ(normalizeQuantityRules(GetParam().typed), GetParam().stored);
}

// Accepted texts show the normalisation: full-width letters and signs, lower case, spaces and ；
// are accepted, number rules are sorted by index, and a trailing separator is dropped. The refused
// cases are a reversed range, SZ7, a zero step, a number given twice, a non-numeric 答, free text
// and a negative low end.
INSTANTIATE_TEST_SUITE_P(
    Texts, QuantityRulesTest,
    ::testing::Values(RulesCase{"SZ1=1000..8000/100;SZ2=2..5;答=整数", "SZ1=1000..8000/100;SZ2=2..5;答=整数"},
                      RulesCase{" sz2 = 20..60 ； SZ1=1..10 ;", "SZ1=1..10;SZ2=20..60"},
                      RulesCase{"ＳＺ３＝0.5..9.5/0.5；答＝1..100；整除", "SZ3=0.5..9.5/0.5;答=1..100;整除"},
                      RulesCase{"SZ1=10..1", ""}, RulesCase{"SZ7=1..5", ""}, RulesCase{"SZ1=1..5/0", ""},
                      RulesCase{"SZ1=1..5;SZ1=2..3", ""}, RulesCase{"答=很多", ""}, RulesCase{"单价一千", ""},
                      RulesCase{"SZ1=-5..5", ""}));

TEST(QuantityRulesEmptyTest, noRules_leaveEveryNumberToThePanel) {
    // A text of nothing but a separator and spaces parses to empty rules, not to an error.
    const auto parsed = parseQuantityRules(" ; ");
    ASSERT_FALSE(parsed.error);
    EXPECT_TRUE(parsed.rules.empty());
    EXPECT_EQ(normalizeQuantityRules(""), "");
}

TEST(NumberRuleTest, stepsAreCountedFromTheLowEnd_decimalsIncluded) {
    const auto parsed = parseQuantityRules("SZ1=0.5..9.5/0.5;SZ2=1000..8000/100;SZ3=3..10/4");
    ASSERT_FALSE(parsed.error);
    const NumberRule half = *parsed.rules.numbers[1];
    // The count is (9.5 − 0.5) / 0.5 + 1 = 19, and value(18) = 0.5 + 18 × 0.5 = 9.5. Likewise SZ2
    // gives (8000 − 1000) / 100 + 1 = 71 values.
    EXPECT_EQ(half.count(), 19);
    EXPECT_DOUBLE_EQ(half.value(18), 9.5);
    EXPECT_TRUE(half.holds(4.5));
    // 4.25 lies within the range but is not a whole number of 0.5 steps from the low end 0.5, so
    // it fails the rule.
    EXPECT_FALSE(half.holds(4.25));
    EXPECT_EQ(parsed.rules.numbers[2]->count(), 71);
    const NumberRule odd = *parsed.rules.numbers[3];
    EXPECT_EQ(odd.count(), 2); // 3 and 7: 11 is beyond 10
    EXPECT_FALSE(odd.holds(10));
}

// ---------------------------------------------------------------------------------------------
// Saving a template checks that its rules can give a problem

struct SaveCase {
    const char* name;
    BankRecord record;
    // The check passes when the refusal contains this text, so a case need only give the part that
    // names the reason.
    std::string expected; // a part of the refusal; empty: accepted
};

class TemplateRulesSaveTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(TemplateRulesSaveTest, refusesRulesThatCannotGiveAProblem_withTheReason) {
    const auto problem = checkRecordForSaving(GetParam().record);
    if (GetParam().expected.empty()) {
        // problem is dereferenced only in the failure message, which runs only when a refusal
        // exists.
        EXPECT_FALSE(problem) << *problem;
    } else {
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(GetParam().expected), std::string::npos) << *problem;
    }
}

// Each refused case has no draw that could work. SZ1 ≤ 5 is below SZ2 ≥ 10; a sum of at most 10 is
// below 50; 7 divides by neither 2 nor 3; the last step adds where the formula subtracts; and SZ3
// is not in the text.
INSTANTIATE_TEST_SUITE_P(
    Records, TemplateRulesSaveTest,
    ::testing::Values(
        SaveCase{"fits",
                 ruledTemplate("一台电脑<SZ1>元,买<SZ2>台要多少元?", "<SZ1>*<SZ2>元",
                               "SZ1=1000..8000/100;SZ2=2..5"),
                 ""},
        SaveCase{"alwaysNegative",
                 ruledTemplate("有<SZ1>个,用了<SZ2>个,还剩多少个?", "<SZ1>-<SZ2>个", "SZ1=1..5;SZ2=10..20"),
                 "这个模板在这些范围里出不了题：算式或分步的某一步得数不大于0"},
        SaveCase{"answerOutOfReach",
                 ruledTemplate("有<SZ1>个,又来<SZ2>个,一共多少个?", "<SZ1>+<SZ2>个",
                               "SZ1=1..5;SZ2=1..5;答=50..60"),
                 "这个模板在这些范围里出不了题：答不在规定的范围里"},
        SaveCase{"neverExact",
                 ruledTemplate("<SZ1>个平均分给<SZ2>人,每人几个?", "<SZ1>/<SZ2>个", "SZ1=7..7;SZ2=2..3;整除"),
                 "这个模板在这些范围里出不了题：除法除不尽"},
        SaveCase{"stepsDisagree",
                 ruledTemplate("每支<SZ1>元,买<SZ2>支,付<SZ3>元,找回多少元?", "<SZ3>-<SZ1>*<SZ2>元",
                               "SZ1=2..5;SZ2=2..5;SZ3=50..100", "<SZ1>*<SZ2>元;<SZ3>+<SZ1>*<SZ2>元"),
                 "分步的最后一步和算式的得数不相等"},
        SaveCase{"ruleWithoutItsNumber",
                 ruledTemplate("有<SZ1>个,又来<SZ2>个,一共多少个?", "<SZ1>+<SZ2>个", "SZ3=1..5"),
                 "SZ3在题目中没有"},
        SaveCase{"answerRuleWithoutFormula",
                 ruledTemplate("有<SZ1>个,又来<SZ2>个,一共多少个?", "", "答=整数"), "要有算式"},
        SaveCase{"stepsWithoutFormula",
                 ruledTemplate("有<SZ1>个,又来<SZ2>个,一共多少个?", "", "", "<SZ1>+<SZ2>"), "还要写算式"},
        SaveCase{"unreadable", ruledTemplate("有<SZ1>个,又来<SZ2>个,一共多少个?", "<SZ1>+<SZ2>", "SZ1=1到5"),
                 "数量中的“SZ1=1到5”"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Draws

class TemplateDrawTest : public ::testing::Test {
protected:
    // Each call makes a fresh generator seeded with 31, so repeated calls with the same record and
    // request draw the same numbers. The loop stops at the first failed fill and records one
    // failure.
    std::vector<FilledWordProblem> fillMany(const BankRecord& record, WordProblemRequest request, int times) {
        RandomSource random(31);
        WordProblemGenerator generator(random, *bank, {}, {});
        std::vector<FilledWordProblem> problems;
        for (int i = 0; i < times; ++i) {
            auto problem = generator.fill(record, request);
            if (!problem) {
                ADD_FAILURE() << "no problem from " << record.text;
                break;
            }
            problems.push_back(std::move(*problem));
        }
        return problems;
    }

    // The test templates are grade 3 with difficulty 0, and this request's default difficulty is
    // left untouched.
    static WordProblemRequest request(double maximum = 100) {
        WordProblemRequest r;
        r.grade = 3;
        r.operandMinimum = 1;
        r.operandMaximum = maximum;
        return r;
    }

    HeadlessHost host;
    std::unique_ptr<QuestionBank> bank = QuestionBank::createInMemory();
};

// The operand panel of 1..10 is far below every rule range here, so every number can only come
// from its own rule. For example, 2500 × 3 paid with 10000 gives change 2500, which is within
// 100..5000.
TEST_F(TemplateDrawTest, everyNumberKeepsItsOwnRange_andTheAnswerItsRules) {
    const auto record =
        ruledTemplate("一台电脑<SZ1>元,买<SZ2>台,付了<SZ3>元,找回多少元?", "<SZ3>-<SZ1>*<SZ2>元",
                      "SZ1=1000..8000/100;SZ2=2..5;SZ3=10000..40000/1000;答=100..5000",
                      "<SZ1>*<SZ2>元;<SZ3>-<SZ1>*<SZ2>元");
    // The record must pass the save check first, so that a failed draw below points at the
    // generator and not at the template.
    ASSERT_FALSE(checkRecordForSaving(record));
    for (const auto& problem : fillMany(record, request(10), 200)) {
        ASSERT_EQ(problem.numbers.size(), 3u);
        const double price = problem.numbers[0], count = problem.numbers[1], paid = problem.numbers[2];
        EXPECT_TRUE(price >= 1000 && price <= 8000 && std::fmod(price, 100) == 0) << problem.text;
        EXPECT_TRUE(count >= 2 && count <= 5 && std::fmod(count, 1) == 0) << problem.text;
        EXPECT_TRUE(paid >= 10000 && paid <= 40000 && std::fmod(paid, 1000) == 0) << problem.text;
        const double change = paid - price * count;
        EXPECT_TRUE(change >= 100 && change <= 5000) << problem.text;
        const SheetItem item = wordProblemItem(problem);
        EXPECT_EQ(item.answer, numberText(change) + "元");
        const WordProblemKey key = wordProblemKey(item);
        // The second step uses what the first worked out.
        EXPECT_EQ(key.steps, "分步列式：" + numberText(price) + "×" + numberText(count) + "=" +
                                 numberText(price * count) + "（元）  " + numberText(paid) + "－" +
                                 numberText(price * count) + "=" + numberText(change) + "（元）");
        // keyText joins the steps, formula and answer with two spaces between them.
        EXPECT_EQ(keyText(item), key.steps + "  " + key.formula + "  " + key.answer);
    }
}

TEST_F(TemplateDrawTest, wholeAndExactRules_holdForDecimalSteps) {
    const auto record = ruledTemplate("每千克<SZ1>元,买<SZ2>千克,一共多少元?", "<SZ1>*<SZ2>元",
                                      "SZ1=0.5..9.5/0.5;SZ2=1..10;答=整数");
    const auto divided =
        ruledTemplate("<SZ1>本书平均放在<SZ2>层,每层几本?", "<SZ1>/<SZ2>本", "SZ1=20..99;SZ2=2..9;整除");
    for (const auto& problem : fillMany(record, request(), 200)) {
        // The rule of 0.5 steps is rebuilt here to check the drawn price against it.
        const NumberRule halves{0.5, 9.5, 0.5, 1};
        EXPECT_TRUE(halves.holds(problem.numbers[0])) << problem.text;
        // With halves, 答=整数 rejects a pair such as 2.5 × 3 = 7.5 and keeps one such as 2.5 × 4 =
        // 10.
        const double answer = problem.numbers[0] * problem.numbers[1];
        EXPECT_TRUE(nearlyEqual(answer, std::round(answer))) << problem.text;
    }
    for (const auto& problem : fillMany(divided, request(), 200))
        EXPECT_EQ(std::fmod(problem.numbers[0], problem.numbers[1]), 0.0) << problem.text;
}

// Grade 1 within 20: a sum never goes beyond 20, whether the 得数 range is set or the operand
// range alone says so; with a 得数 range every step keeps to it.
TEST_F(TemplateDrawTest, resultsKeepToTheResultRange_andSumsToTheOperandRangeWithoutOne) {
    // Neither template has quantity rules, so every number comes from the request alone.
    const auto sum = ruledTemplate("树上有<SZ1>只鸟,又飞来<SZ2>只,一共多少只?", "<SZ1>+<SZ2>只", "");
    const auto twoSteps =
        ruledTemplate("有<SZ1>个,吃了<SZ2>个,又买来<SZ3>个,现在有多少个?", "<SZ1>-<SZ2>+<SZ3>个", "");
    auto withinTwenty = request(20);
    withinTwenty.operandMinimum = 0;
    // Only the operand range is set (0..20), yet the sum of the two numbers still stays within 20.
    for (const auto& problem : fillMany(sum, withinTwenty, 200))
        EXPECT_LE(problem.numbers[0] + problem.numbers[1], 20) << problem.text;
    // With a 得数 range, the intermediate SZ1 − SZ2 must be above 0 and at most 20, and so must the
    // final result.
    withinTwenty.resultMinimum = 0;
    withinTwenty.resultMaximum = 20;
    for (const auto& problem : fillMany(twoSteps, withinTwenty, 200)) {
        const double left = problem.numbers[0] - problem.numbers[1];
        EXPECT_TRUE(left > 0 && left <= 20) << problem.text;
        EXPECT_LE(left + problem.numbers[2], 20) << problem.text;
    }
}

TEST_F(TemplateDrawTest, aTemplateThatCannotFitTheSettings_givesNoProblem) {
    const auto record =
        ruledTemplate("一台电脑<SZ1>元,买<SZ2>台要多少元?", "<SZ1>*<SZ2>元", "SZ1=1000..8000/100");
    auto r = request();
    r.resultMaximum = 100; // every price alone is above the 得数 range
    RandomSource random(3);
    WordProblemGenerator generator(random, *bank, {}, {});
    // fill gives no value, instead of a problem that breaks the 得数 range.
    EXPECT_FALSE(generator.fill(record, r));
}

// ---------------------------------------------------------------------------------------------
// Sheets

class SheetSpreadTest : public ::testing::Test {
protected:
    // Every template here is grade 1 and semester 0, differing only in difficulty, text and
    // optionally the rules. ASSERT_TRUE in a void helper ends only this helper on failure.
    void addTemplate(int difficulty, const std::string& text, const std::string& formula = "<SZ1>+<SZ2>个",
                     const std::string& rules = "") {
        ASSERT_TRUE(bank->add(BankRecord::makeTemplate(1, 0, difficulty, 0, "一共", {"", "", "", "", "", ""},
                                                       text, formula, rules)));
    }
    void run(WordProblemRequest request, std::uint64_t seed) {
        // The templates are chosen for the request's grade, passed as a 0-based index, and its
        // semester, and then the last problem type entry is selected.
        selectors.chooseWordProblems(*bank, request.grade - 1, request.semester);
        selectors.chooseProblemType(*bank,
                                    static_cast<int>(selectors.problemTypeEntries().size()) - 1); // 随机
        // The 20000 draw limit ends a run that cannot fill the sheet, since runWordProblems sets
        // no stall limit.
        request.maxDraws = 20000;
        // The host is marked as generating before each run.
        host.state().flags.generationRunning = true;
        RandomSource random(seed);
        runWordProblems(host, random, bank.get(), selectors, request);
    }
    static WordProblemRequest request(int count, int difficulty = 1) {
        WordProblemRequest r;
        r.problemCount = count;
        r.difficulty = difficulty;
        r.operandMinimum = 1;
        r.operandMaximum = 20;
        return r;
    }
    // The template each problem came from: the templates are told apart by their first words.
    std::vector<std::string> templatesUsed() {
        std::vector<std::string> used;
        for (const auto& item : host.state().items)
            used.push_back(item.text.substr(0, item.text.find("有")));
        return used;
    }

    std::unique_ptr<QuestionBank> bank = QuestionBank::createInMemory();
    WordProblemSelectors selectors;
    HeadlessHost host;
};

// The 35 templates are difficulty 0, which request difficulty 1 selects. The 30 problems must come
// from 30 different templates under each of three seeds.
TEST_F(SheetSpreadTest, thirtyProblems_fromThirtyFiveTemplates_useThirtyDifferentOnes) {
    for (int i = 0; i < 35; ++i)
        addTemplate(0, "第" + std::to_string(i) + "组有<SZ1>个,又来<SZ2>个,一共多少个?");
    // Difficulty 1 matches request difficulty 2, not 1.
    addTemplate(1, "中等组有<SZ1>个,又来<SZ2>个,一共多少个?"); // another difficulty: never drawn
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        // Items are cleared between seeds because the host keeps the previous run's items.
        host.state().items.clear();
        run(request(30), seed);
        const auto used = templatesUsed();
        ASSERT_EQ(used.size(), 30u);
        EXPECT_EQ(std::set<std::string>(used.begin(), used.end()).size(), 30u) << "seed " << seed;
        for (const auto& name : used)
            EXPECT_NE(name, "中等组");
    }
}

TEST_F(SheetSpreadTest, fewTemplates_comeInTurns_andNoProblemComesTwice) {
    for (int i = 0; i < 3; ++i)
        addTemplate(0, "第" + std::to_string(i) + "组有<SZ1>个,又来<SZ2>个,一共多少个?");
    run(request(12), 7);
    const auto used = templatesUsed();
    ASSERT_EQ(used.size(), 12u);
    // Twelve problems from three templates form four rounds of three. Each round must use all
    // three templates before any template comes again.
    for (std::size_t round = 0; round < 4; ++round)
        EXPECT_EQ(std::set<std::string>(used.begin() + 3 * round, used.begin() + 3 * round + 3).size(), 3u);
    std::set<std::string> texts;
    for (const auto& item : host.state().items)
        EXPECT_TRUE(texts.insert(item.text).second) << item.text;
}

TEST_F(SheetSpreadTest, aTemplateWithFewProblems_neverRepeatsOne) {
    // SZ1 and SZ2 each allow only 1 or 2, so this template has exactly four distinct problems.
    addTemplate(0, "小组有<SZ1>个,又来<SZ2>个,一共多少个?", "<SZ1>+<SZ2>个", "SZ1=1..2;SZ2=1..2");
    run(request(10), 4);
    std::set<std::string> texts;
    for (const auto& item : host.state().items)
        EXPECT_TRUE(texts.insert(item.text).second) << item.text;
    EXPECT_EQ(texts.size(), 4u); // 1+1, 1+2, 2+1, 2+2: then the template is used up
    // After the four distinct problems, the run stops short of 10 and reports that the templates
    // are used up.
    EXPECT_EQ(host.status, kTemplatesUsedUpStatus);
}

TEST_F(SheetSpreadTest, mixedDifficulty_drawsFromEveryDifficulty) {
    for (int difficulty = 0; difficulty <= 2; ++difficulty) {
        for (int i = 0; i < 3; ++i)
            addTemplate(difficulty, "难度" + std::to_string(difficulty) + "第" + std::to_string(i) +
                                        "组有<SZ1>个,又来<SZ2>个,一共多少个?");
    }
    // Request difficulty 0 means mixed difficulty. Nine different templates out of nine, three per
    // difficulty, means every difficulty was drawn from.
    run(request(9, 0), 5);
    const auto used = templatesUsed();
    ASSERT_EQ(used.size(), 9u);
    EXPECT_EQ(std::set<std::string>(used.begin(), used.end()).size(), 9u);
}

TEST_F(SheetSpreadTest, templatesThatCannotFit_areLeftOut_andARunOfOnlySuchStopsAndSaysSo) {
    // Any sum of 500..900 and 500..900 is at least 1000, so this template never fits the 得数 range
    // of 0..20 set below.
    addTemplate(0, "大组有<SZ1>个,又来<SZ2>个,一共多少个?", "<SZ1>+<SZ2>个", "SZ1=500..900;SZ2=500..900");
    addTemplate(0, "小组有<SZ1>个,又来<SZ2>个,一共多少个?");
    auto r = request(10);
    r.resultMinimum = 0;
    r.resultMaximum = 20;
    run(r, 8);
    for (const auto& name : templatesUsed())
        EXPECT_EQ(name, "小组");
    EXPECT_EQ(host.state().items.size(), 10u);

    // Removing id 2, the second template added (小组), leaves only the template that cannot fit. The
    // run then gives no items and reports that no template is usable.
    ASSERT_TRUE(bank->remove(2));
    host.state().items.clear();
    run(r, 8);
    EXPECT_TRUE(host.state().items.empty());
    EXPECT_EQ(host.status, kNoUsableTemplateStatus);
}

} // namespace

namespace pellumo::core {
namespace {

struct SharesCase {
    // This is an expression with no unit. shares tells whether it divides by written numbers that
    // form a share of a whole.
    const char* formula;
    bool shares;
};

class FormulaSharesTest : public ::testing::TestWithParam<SharesCase> {};

// A formula that works with shares of a whole may give fractional steps; a plain written divisor
// (half of base times height) keeps the results whole, and a group of written numbers is no step.
TEST_P(FormulaSharesTest, sharesAreToldFromPlainWrittenDivisors) {
    const auto tree = FormulaTree::parse(GetParam().formula);
    ASSERT_TRUE(tree) << GetParam().formula;
    // A divisor that is a single written number, or a division of placeholders only, does not
    // count. A written fraction such as 2/5 or 3/4, or 1/<SZ1>, does count.
    EXPECT_EQ(tree->hasWrittenShares(), GetParam().shares) << GetParam().formula;
}

INSTANTIATE_TEST_SUITE_P(Formulas, FormulaSharesTest,
                         ::testing::Values(SharesCase{"<SZ1>*<SZ2>/2", false},
                                           SharesCase{"(<SZ1>+<SZ2>)*2", false},
                                           SharesCase{"<SZ1>/(<SZ2>+<SZ3>)", false},
                                           SharesCase{"<SZ1>/(1-2/5)", true}, SharesCase{"<SZ1>/(3/4)", true},
                                           SharesCase{"1/(1/<SZ1>+1/<SZ2>)", true},
                                           SharesCase{"<SZ3>/(1-<SZ2>/<SZ1>)", true}));

TEST(FormulaStepsTest, aGroupOfWrittenNumbersIsNoStep) {
    const auto tree = FormulaTree::parse("<SZ1>*(1-2/5)");
    ASSERT_TRUE(tree);
    // With SZ1 = 20, the written group 1 − 2/5 = 0.6 and 20 × 0.6 = 12. Only the multiplication
    // counts as a step, and the division inside the written group records no quotient.
    const FormulaTree::Result result = tree->evaluate({20});
    EXPECT_DOUBLE_EQ(result.value, 12);
    ASSERT_EQ(result.steps.size(), 1u);
    EXPECT_TRUE(result.quotients.empty());
}

} // namespace
} // namespace pellumo::core
