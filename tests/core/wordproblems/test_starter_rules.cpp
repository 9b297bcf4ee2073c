// Every template of the starter bank in data/, 200 draws each, at the operand range a teacher of
// its grade chooses: each number within its own range (or the panel's), every result of 算式 and
// 分步 above 0 and whole or within range as the template's rules say, the last step equal to the
// formula, and the answer shown equal to the formula's value.

#include <gtest/gtest.h>

#include <cmath>

#include "BankTestSupport.h"
#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/generation/HeadlessHost.h"
#include "core/sheet/AnswerKey.h"
#include "core/wordproblems/BankText.h"
#include "core/wordproblems/FormulaTree.h"
#include "core/wordproblems/QuantityRules.h"
#include "core/wordproblems/WordProblemAnswer.h"
#include "core/wordproblems/WordProblemFormula.h"
#include "core/wordproblems/WordProblemGenerator.h"

using namespace pellumo::core;

namespace {

// Each template is filled this many times, so one lucky draw cannot hide a rule that fails only at
// some operand values.
constexpr int kDraws = 200;

// The value of a formula with the problem's numbers in place, by the expression evaluator.
double evaluated(const std::string& expression, const std::vector<double>& numbers) {
    // evaluableFormula puts the drawn numbers into the expression, and the evaluator computes the
    // result independently of FormulaTree, so the two are checked against each other below.
    return ExpressionEvaluator::value(evaluableFormula(expression, numbers));
}

TEST(StarterBankRulesTest, everyTemplate_200Draws_keepTheirRanges_andTheAnswerIsTheFormulasValue) {
    // If the starter source fails to parse, the test stops at once and reports the line and
    // message from the parser.
    const auto parsed = parseBankText(pellumo::test::readFile(pellumo::test::starterSource()));
    ASSERT_FALSE(parsed.error) << "line " << parsed.error->line << ": " << parsed.error->message;
    // Only noun records go into this pool. The generator takes the pool so that templates can be
    // filled with nouns of the right grade and category.
    std::vector<NounEntry> pool;
    for (const auto& record : parsed.records) {
        if (record.isNoun())
            pool.push_back(
                {record.grade, record.noun(), record.unit(), record.category(), record.category2()});
    }
    HeadlessHost host;
    // A fixed seed makes the 200 draws of every template the same on every run, so a failure can
    // be reproduced.
    RandomSource random(28);
    auto bank = QuestionBank::createInMemory();
    WordProblemGenerator generator(random, *bank, {}, pool);
    int templates = 0;
    for (const auto& t : parsed.records) {
        if (!t.isTemplate())
            continue;
        ++templates;
        const QuantityRules rules = parseQuantityRules(t.quantities).rules;
        WordProblemRequest request;
        request.grade = t.grade;
        request.semester = t.semester;
        // In a request, difficulty 0 means mixed, so a template's stored difficulty d is asked for
        // as d + 1. The sheet tests below rely on the same shift.
        request.difficulty = t.difficulty + 1;
        request.operandMinimum = 1;
        // Grades 1 and 2 get the 1..20 range and later grades get 1..100. A template must give a
        // problem at these ranges or the test fails at the fill below.
        request.operandMaximum = t.grade <= 2 ? 20 : 100;
        const std::string expression = splitFormula(t.formula).expression;
        // The formula is parsed once per template, outside the draw loop, because only the numbers
        // change between draws.
        const auto tree = FormulaTree::parse(expression);
        for (int draw = 0; draw < kDraws; ++draw) {
            const auto filled = generator.fill(t, request);
            ASSERT_TRUE(filled) << "no problem at 1.." << request.operandMaximum << ": " << t.text;
            const FilledWordProblem& problem = *filled;
            // problem.numbers is 0-based while the placeholders start at SZ1, so numbers[0] is
            // SZ1. Numbers whose placeholder does not appear in the text are not checked.
            for (std::size_t i = 0; i < problem.numbers.size(); ++i) {
                const auto index = i + 1;
                if (t.text.find("<SZ" + std::to_string(index) + ">") == std::string::npos)
                    continue;
                const double n = problem.numbers[i];
                // rules.numbers is indexed by placeholder number. A rule of the template's own
                // overrides the panel's range for that number; without one, the number must lie
                // within the request's operand range.
                if (const auto& rule = rules.numbers[index])
                    EXPECT_TRUE(rule->holds(n)) << n << " for SZ" << index << " of " << t.text;
                else
                    EXPECT_TRUE(n >= request.operandMinimum && n <= request.operandMaximum)
                        << n << " in " << t.text;
            }
            // A template without a formula has no answer to check, so only its number ranges are
            // tested.
            if (expression.empty())
                continue;
            ASSERT_TRUE(tree) << t.formula;
            const double answer = evaluated(expression, problem.numbers);
            EXPECT_TRUE(isPositive(answer)) << problem.text << " = " << answer;
            // The tree gives each intermediate result in steps and each division result in
            // quotients, and both are checked below.
            const auto result = tree->evaluate(problem.numbers);
            for (const double step : result.steps)
                EXPECT_TRUE(isPositive(step)) << problem.text << ": a step gives " << step;
            // lessThan is used on both ends so that a value equal to a bound, within floating
            // tolerance, still counts as inside the range.
            if (rules.answerRange) {
                EXPECT_FALSE(lessThan(answer, rules.answerRange->low) ||
                             lessThan(rules.answerRange->high, answer))
                    << problem.text << " = " << answer << " outside " << t.quantities;
            }
            if (rules.wholeAnswer) {
                EXPECT_TRUE(nearlyEqual(answer, std::round(answer))) << problem.text << " = " << answer;
            }
            // The 整除 rule asks that every division in the formula is exact, not only the final
            // answer.
            if (rules.exactDivision) {
                for (const double quotient : result.quotients)
                    EXPECT_TRUE(nearlyEqual(quotient, std::round(quotient))) << problem.text;
            }
            // When the template has 分步, its last step must equal the formula's value, and every
            // step must also stay above 0.
            const auto steps = splitSteps(t.steps);
            if (!steps.empty()) {
                EXPECT_TRUE(
                    nearlyEqual(evaluated(splitFormula(steps.back()).expression, problem.numbers), answer))
                    << problem.text << " | " << t.steps;
                for (const auto& step : steps)
                    EXPECT_TRUE(isPositive(evaluated(splitFormula(step).expression, problem.numbers)))
                        << problem.text << " | " << step;
            }
            // The key and the answer say the formula's value.
            const SheetItem item = wordProblemItem(problem);
            // The shown answer must start with the formula's value and end with the problem's
            // unit. The key then prefixes that same text with 答：.
            EXPECT_TRUE(nearlyEqual(ExpressionEvaluator::leadingNumber(item.answer), answer)) << item.answer;
            EXPECT_TRUE(item.answer.ends_with(problem.unit)) << item.answer;
            EXPECT_EQ(wordProblemKey(item).answer, "答：" + item.answer) << problem.text;
            if (!steps.empty()) {
                EXPECT_TRUE(wordProblemKey(item).steps.starts_with("分步列式：")) << problem.text;
            }
        }
    }
    // This guards against a bank that parses to no templates, which would otherwise pass without
    // checking anything.
    EXPECT_GT(templates, 0);
}

} // namespace
