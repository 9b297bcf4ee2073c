// Formulas of word-problem templates: how they are split, stored and checked, the answer a key
// shows, and the punctuation of shown problems.

#include <gtest/gtest.h>

#include "BankTestSupport.h"
#include "core/items/SheetItem.h"
#include "core/wordproblems/ChinesePunctuation.h"
#include "core/wordproblems/FilledWordProblem.h"
#include "core/wordproblems/WordProblemAnswer.h"
#include "core/wordproblems/WordProblemFormula.h"

using namespace pellumo::core;

namespace {

// A formula and the expression and unit it must split into.
struct SplitCase {
    const char* formula;
    const char* expression;
    const char* unit;
};

class SplitFormulaTest : public ::testing::TestWithParam<SplitCase> {};

// splitFormula trims outer blanks and takes a trailing unit word, a unit placeholder such as
// <DW1>, or a unit in parentheses, whose parentheses are dropped. A trailing % belongs to the
// expression, not the unit. Without a unit the unit is empty, and a bare unit gives an empty
// expression.
TEST_P(SplitFormulaTest, separatesTheExpressionFromTheUnitAfterIt) {
    const auto parts = splitFormula(GetParam().formula);
    EXPECT_EQ(parts.expression, GetParam().expression);
    EXPECT_EQ(parts.unit, GetParam().unit);
}

INSTANTIATE_TEST_SUITE_P(Formulas, SplitFormulaTest,
                         ::testing::Values(SplitCase{"<SZ1>-<SZ2><DW1>", "<SZ1>-<SZ2>", "<DW1>"},
                                           SplitCase{" (<SZ1>+<SZ2>)*2 米 ", "(<SZ1>+<SZ2>)*2", "米"},
                                           SplitCase{"<SZ1>*(1-20%)元", "<SZ1>*(1-20%)", "元"},
                                           SplitCase{"<SZ1>+<SZ2>(个)", "<SZ1>+<SZ2>", "个"},
                                           SplitCase{"<SZ1>/<SZ2>", "<SZ1>/<SZ2>", ""}, SplitCase{"", "", ""},
                                           SplitCase{"平方米", "", "平方米"}));

TEST(NormalizeFormulaTest, storesHalfWidthUpperCaseWithTheEvaluatorsSigns) {
    // Full-width signs become half-width, × becomes *, ÷ becomes /, and placeholders are
    // upper-cased whatever their case or width. Outer blanks are trimmed.
    EXPECT_EQ(normalizeFormula(" （<sz1>＋<ＳＺ2>）×2÷<Sz3>个 "), "(<SZ1>+<SZ2>)*2/<SZ3>个");
}

struct ProblemCase {
    const char* name;
    std::string formula;
    std::string mentions; // empty: the formula fits the template
};

class FormulaProblemTest : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(FormulaProblemTest, judgesWhetherTheFormulaFitsItsTemplate) {
    auto record = pellumo::test::templateRecord(1, 0, 0, 0, "一共",
                                                "<MC1>有<SZ1><DW1>,又来了<SZ2><DW1>,一共多少?", "水果");
    record.formula = GetParam().formula;
    // formulaProblem returns nothing when the formula fits. The template text holds <MC1>, <SZ1>,
    // <SZ2> and <DW1>, and only the first noun has a category (水果).
    const auto problem = formulaProblem(record);
    if (GetParam().mentions.empty()) {
        EXPECT_FALSE(problem) << *problem;
    } else {
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(GetParam().mentions), std::string::npos) << *problem;
    }
}

// <SZ1>+<DW1> counts as incomplete because the trailing <DW1> is taken as the unit, leaving an
// expression that ends in +. <DW2> is refused because noun 2 has no category.
INSTANTIATE_TEST_SUITE_P(
    Formulas, FormulaProblemTest,
    ::testing::Values(ProblemCase{"none", "", ""}, ProblemCase{"sumWithNounUnit", "<SZ1>+<SZ2><DW1>", ""},
                      ProblemCase{"percentAndFixedUnit", "(<SZ1>+<SZ2>)*(1+25%)个", ""},
                      ProblemCase{"placeholderNotInText", "<SZ1>+<SZ3>", "<SZ3>"},
                      ProblemCase{"placeholderBeyondSix", "<SZ1>+<SZ7>", "<SZ7>"},
                      ProblemCase{"incomplete", "<SZ1>+<DW1>", "不完整"},
                      ProblemCase{"unbalanced", "(<SZ1>+<SZ2>", "不完整"},
                      ProblemCase{"onlyAUnit", "个", "开头"},
                      ProblemCase{"unitOfANounWithoutCategory", "<SZ1>+<SZ2><DW2>", "<DW2>"},
                      ProblemCase{"nounInTheUnit", "<SZ1>+<SZ2><MC1>", "<DW1>"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    std::string formula;
    std::vector<double> numbers;
    std::string unit;
    std::string shownFormula;
    std::string text;
};

class WordProblemAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(WordProblemAnswerTest, isTheFormulasValueWithTheUnit) {
    const auto& c = GetParam();
    // Placeholders take the numbers in order (<SZ1> is numbers[0]). The shown formula uses
    // full-width ＋ and －, with × and ÷, and keeps %. The text is the value followed by the unit
    // argument.
    const auto answer = wordProblemAnswer(c.formula, c.numbers, c.unit);
    EXPECT_EQ(answer.shownFormula, c.shownFormula);
    EXPECT_EQ(answer.text, c.text);
    // computed is false exactly when the text is one of the full-width parenthesised notices.
    EXPECT_EQ(answer.computed, c.text.find("（") == std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WordProblemAnswerTest,
    ::testing::Values(
        AnswerCase{"difference", "<SZ1>-<SZ2>", {15, 7}, "个", "15－7", "8个"},
        AnswerCase{"samePlaceholderTwice", "<SZ1>*<SZ1>+<SZ2>", {4, 1}, "", "4×4＋1", "17"},
        AnswerCase{"perimeter", "(<SZ1>+<SZ2>)*2", {3, 4.5}, "米", "(3＋4.5)×2", "15米"},
        AnswerCase{"discount", "<SZ1>*(1-20%)", {200}, "元", "200×(1－20%)", "160元"},
        AnswerCase{"divideByAPercentage", "<SZ1>/25%", {200}, "", "200÷25%", "800"},
        AnswerCase{"percentOfAGroup", "(<SZ1>+<SZ2>)%*<SZ3>", {30, 20, 8}, "人", "(30＋20)%×8", "4人"},
        AnswerCase{"fraction", "<SZ1>*3/4", {24}, "千克", "24×3÷4", "18千克"},
        AnswerCase{"decimalValue", "<SZ1>/<SZ2>", {7, 2}, "米", "7÷2", "3.5米"},
        AnswerCase{"storedFormulaWithItsUnit", "<SZ1>+<SZ2><DW1>", {2, 3}, "只", "2＋3", "5只"},
        AnswerCase{"noFormula", "", {1, 2}, "个", "", "（未设算式）"},
        AnswerCase{"divisionByZero", "<SZ1>/(<SZ2>-<SZ3>)", {1, 2, 2}, "", "1÷(2－2)", "（算式有误）"},
        AnswerCase{"missingNumber", "<SZ1>+<SZ3>", {1, 2}, "", "", "（算式有误）"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordProblemItemTest, recordsTheProblemWithItsAnswer) {
    // The fields are the shown text, numbers, formula, unit and steps, as the checks below match
    // them.
    const FilledWordProblem problem{
        "小明有15个苹果，吃了7个，还剩多少个？", {15, 7}, "<SZ1>-<SZ2>", "个", {{"<SZ1>-<SZ2>", "个"}}};
    const SheetItem item = wordProblemItem(problem);
    EXPECT_EQ(item.formulaKind, kWordProblemKind);
    EXPECT_EQ(item.placement, AnswerPlacement::WordProblem);
    EXPECT_EQ(item.text, problem.text);
    EXPECT_EQ(item.answer, "8个");
    EXPECT_EQ(item.numbers, problem.numbers);
    EXPECT_EQ(item.formula, "<SZ1>-<SZ2>");
    EXPECT_EQ(item.unit, "个");
    EXPECT_EQ(item.steps, problem.steps);
    // The item keeps numbers, formula and unit, so its answer can be worked out again from the
    // item alone.
    EXPECT_EQ(wordProblemAnswer(item).shownFormula, "15－7");
}

struct PunctuationCase {
    std::string stored;
    std::string shown;
};

class ChinesePunctuationTest : public ::testing::TestWithParam<PunctuationCase> {};

// ASCII commas, question marks, exclamation marks, semicolons, colons, parentheses and full stops
// become full-width. A dot or colon between two digits is kept, as in 3.5 and 8:30. A dot missing
// a digit on either side becomes 。, as 5. and .5 show, and / is left alone.
TEST_P(ChinesePunctuationTest, showsFullWidthMarksButKeepsNumbers) {
    EXPECT_EQ(toChinesePunctuation(GetParam().stored), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ChinesePunctuationTest,
    ::testing::Values(PunctuationCase{"小明有3个苹果,吃了1个,还剩几个?",
                                      "小明有3个苹果，吃了1个，还剩几个？"},
                      PunctuationCase{"一根绳子长3.5米.", "一根绳子长3.5米。"},
                      PunctuationCase{"8:30出发,路程是:120千米;快!", "8:30出发，路程是：120千米；快！"},
                      PunctuationCase{"(1)用去了1/4.", "（1）用去了1/4。"}, PunctuationCase{"5.", "5。"},
                      PunctuationCase{".5", "。5"}, PunctuationCase{"已经是，全角？", "已经是，全角？"}));

} // namespace
