// The starter bank shipped in data/: it must read cleanly, cover every grade and semester, let
// every template be filled from the shipped nouns, and give every template a formula that fits
// its operation and gives sensible answers for the numbers the generator draws.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "BankTestSupport.h"
#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/generation/HeadlessHost.h"
#include "core/wordproblems/BankText.h"
#include "core/wordproblems/DuplicateKeys.h"
#include "core/wordproblems/WordProblemAnswer.h"
#include "core/wordproblems/WordProblemFormula.h"
#include "core/wordproblems/WordProblemGenerator.h"

using namespace pellumo::core;

namespace {

class StarterBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto parsed = parseBankText(pellumo::test::readFile(pellumo::test::starterSource()));
        ASSERT_FALSE(parsed.error) << "line " << parsed.error->line << ": " << parsed.error->message;
        for (const auto& record : parsed.records)
            (record.isTemplate() ? templates : nouns).push_back(record);
        for (const auto& noun : nouns)
            pool.push_back({noun.grade, noun.noun(), noun.unit(), noun.category(), noun.category2()});
    }

    // Nouns a template of the grade may draw for a category.
    int nounsFor(const std::string& category, int grade) const {
        int count = 0;
        for (const auto& noun : nouns) {
            if ((noun.grade == grade || noun.grade == kAllGrades) &&
                (noun.category() == category || noun.category2() == category))
                ++count;
        }
        return count;
    }

    const BankRecord& templateContaining(const std::string& fragment) const {
        for (const auto& t : templates) {
            if (t.text.find(fragment) != std::string::npos)
                return t;
        }
        ADD_FAILURE() << "no template with " << fragment;
        return templates.front();
    }

    std::vector<BankRecord> templates;
    std::vector<BankRecord> nouns;
    std::vector<NounEntry> pool;
};

TEST_F(StarterBankTest, everyGradeAndSemesterHasTemplatesOfEveryDifficulty) {
    std::map<std::pair<int, int>, std::map<int, int>> counts; // (grade, semester) -> difficulty -> n
    for (const auto& t : templates)
        ++counts[{t.grade, t.semester}][t.difficulty];
    for (int grade = 1; grade <= 6; ++grade) {
        for (int semester = 0; semester <= 1; ++semester) {
            const auto& perDifficulty = counts[{grade, semester}];
            int total = 0;
            for (int difficulty = 0; difficulty <= 2; ++difficulty) {
                const int n = perDifficulty.contains(difficulty) ? perDifficulty.at(difficulty) : 0;
                EXPECT_GE(n, 3) << "grade " << grade << " semester " << semester << " difficulty "
                                << difficulty;
                total += n;
            }
            EXPECT_GE(total, 15) << "grade " << grade << " semester " << semester;
        }
    }
    EXPECT_EQ(counts.size(), 12u) << "templates outside grades 1 to 6";
    for (const auto& noun : nouns) {
        EXPECT_FALSE(noun.unit().empty()) << noun.noun();
        EXPECT_FALSE(noun.category().empty()) << noun.noun();
    }
}

// The operations of the grades' curriculum: addition and subtraction first, multiplication from
// grade 2, division from its second semester, and so on.
TEST_F(StarterBankTest, gradesMeetTheOperationsOfTheirCurriculum) {
    std::map<std::pair<int, int>, std::set<char>> signs;
    for (const auto& t : templates) {
        for (const char c : splitFormula(t.formula).expression) {
            if (c == '+' || c == '-' || c == '*' || c == '/' || c == '%')
                signs[{t.grade, t.semester}].insert(c);
        }
    }
    const auto of = [&signs](int grade, int semester) { return signs[std::make_pair(grade, semester)]; };
    EXPECT_EQ(of(1, 0), (std::set<char>{'+', '-'}));
    EXPECT_EQ(of(1, 1), (std::set<char>{'+', '-'}));
    EXPECT_TRUE(of(2, 0).contains('*'));
    EXPECT_FALSE(of(2, 0).contains('/'));
    EXPECT_TRUE(of(2, 1).contains('/'));
    EXPECT_TRUE(of(6, 0).contains('%'));
    EXPECT_TRUE(of(6, 1).contains('%'));
    for (int grade = 1; grade <= 5; ++grade) {
        EXPECT_FALSE(of(grade, 0).contains('%')) << grade;
        EXPECT_FALSE(of(grade, 1).contains('%')) << grade;
    }
}

TEST_F(StarterBankTest, everyPlaceholderOfEveryTemplateCanBeFilled) {
    const std::regex placeholder("<(SZ|MC|DW)([0-9])>");
    for (const auto& t : templates) {
        std::set<int> nounIndexes;
        int numbers = 0;
        for (std::sregex_iterator it(t.text.begin(), t.text.end(), placeholder), end; it != end; ++it) {
            const int index = std::stoi((*it)[2]);
            EXPECT_GE(index, 1) << t.text;
            EXPECT_LE(index, 6) << t.text;
            if ((*it)[1] == "SZ")
                ++numbers;
            else
                nounIndexes.insert(index);
        }
        EXPECT_GE(numbers, 1) << t.text;
        for (int i = 1; i <= 6; ++i) {
            const auto& category = t.nounCategory(i);
            if (nounIndexes.count(i)) {
                ASSERT_FALSE(category.empty()) << "noun " << i << " of " << t.text;
                // Two or more nouns, so that worksheets vary.
                EXPECT_GE(nounsFor(category, t.grade), 2) << category << " in " << t.text;
            } else {
                EXPECT_TRUE(category.empty()) << "unused category " << category << " in " << t.text;
            }
        }
        // Nothing else in angle brackets, which would show literally.
        const auto stripped = std::regex_replace(t.text, placeholder, "");
        EXPECT_EQ(stripped.find('<'), std::string::npos) << t.text;
    }
}

// The signs a formula of each operation code may use: 加, 减, 加减, 乘, 乘加减, 除, 除加减, 乘除,
// 四则; the first set must be met (a "乘" template multiplies).
TEST_F(StarterBankTest, everyFormulaUsesEveryNumberAndFitsItsOperation) {
    const std::array<std::pair<std::string, std::string>, 9> kSigns{{{"+", "+"},
                                                                     {"-", "-"},
                                                                     {"+-", "+-"},
                                                                     {"*", "*"},
                                                                     {"*", "*+-"},
                                                                     {"/", "/"},
                                                                     {"/", "/+-"},
                                                                     {"*/", "*/"},
                                                                     {"", "+-*/"}}};
    for (const auto& t : templates) {
        ASSERT_FALSE(t.formula.empty()) << t.text;
        EXPECT_FALSE(formulaProblem(t)) << t.text << " | " << t.formula;
        const std::string expression = splitFormula(t.formula).expression;
        // Every number the formula uses is given in the text. The text may give one more that the
        // answer does not need (the minutes of a clock time shown twice, a tank's height).
        for (int i = 1; i <= 6; ++i) {
            const std::string name = "<SZ" + std::to_string(i) + ">";
            if (expression.find(name) != std::string::npos) {
                EXPECT_NE(t.text.find(name), std::string::npos)
                    << name << " in " << t.text << " | " << t.formula;
            }
        }
        // A bracket or a percentage may hold signs of its own ("1-20%"), so they count too.
        std::string withoutPlaceholders = std::regex_replace(expression, std::regex("<SZ[0-9]>"), "n");
        const auto& [needed, allowed] = kSigns[static_cast<std::size_t>(t.operation)];
        bool meets = needed.empty();
        for (const char c : withoutPlaceholders) {
            if (c == '+' || c == '-' || c == '*' || c == '/') {
                EXPECT_NE(allowed.find(c), std::string::npos)
                    << "sign " << c << " in " << t.formula << " of " << kOperationNames[t.operation] << ": "
                    << t.text;
                meets = meets || needed.find(c) != std::string::npos;
            }
        }
        EXPECT_TRUE(meets) << t.formula << " of " << kOperationNames[t.operation] << ": " << t.text;
    }
}

// Every template filled many times in the operand range a teacher of the grade chooses: the text
// is complete, the numbers shown are the numbers drawn, and the answer is a positive number, whole
// unless the formula itself carries decimals (π as 3.14).
TEST_F(StarterBankTest, everyTemplateFillsWithSensibleAnswers) {
    HeadlessHost host;
    RandomSource random(20);
    auto bank = QuestionBank::createInMemory();
    WordProblemGenerator generator(random, *bank, {}, pool);
    for (const auto& t : templates) {
        WordProblemRequest request;
        request.grade = t.grade;
        request.semester = t.semester;
        request.operandMinimum = 1;
        request.operandMaximum = t.grade <= 2 ? 20 : 100;
        // Decimals written in the formula (π as 3.14) or in the quantity rules (a price of 2.9元)
        // give decimal answers.
        const bool decimalConstants =
            std::regex_search(splitFormula(t.formula).expression, std::regex("[0-9]\\.[0-9]")) ||
            std::regex_search(t.quantities, std::regex("[0-9]\\.[0-9]"));
        for (int draw = 0; draw < 25; ++draw) {
            const auto filled = generator.fill(t, request);
            ASSERT_TRUE(filled.has_value());
            const auto& problem = *filled;
            EXPECT_EQ(problem.text.find('<'), std::string::npos) << problem.text;
            for (const char c : std::string(",?!;")) {
                EXPECT_EQ(problem.text.find(c), std::string::npos)
                    << "half-width " << c << " in " << problem.text;
            }
            for (std::size_t i = 0; i < problem.numbers.size(); ++i) {
                if (t.text.find("<SZ" + std::to_string(i + 1) + ">") != std::string::npos) {
                    EXPECT_NE(problem.text.find(numberText(problem.numbers[i])), std::string::npos)
                        << problem.text;
                }
            }
            const auto answer = wordProblemAnswer(problem.formula, problem.numbers, problem.unit);
            ASSERT_TRUE(answer.computed) << problem.text << " | " << t.formula;
            const double value = ExpressionEvaluator::leadingNumber(answer.value);
            EXPECT_TRUE(isPositive(value)) << problem.text << " = " << answer.text;
            if (!decimalConstants) {
                EXPECT_TRUE(nearlyEqual(value, roundHalfUp(value, 0)))
                    << problem.text << " = " << answer.text;
            }
            EXPECT_EQ(answer.text.find('<'), std::string::npos) << answer.text;
            EXPECT_FALSE(problem.unit.empty()) << t.text;
        }
    }
}

struct KnownAnswer {
    std::string fragment; // identifies the template
    std::vector<double> numbers;
    std::string answer;
};

class StarterBankAnswerTest : public StarterBankTest, public ::testing::WithParamInterface<KnownAnswer> {};

// Formulas worked out by hand for the numbers given.
TEST_P(StarterBankAnswerTest, formulaGivesTheAnswerWorkedOutByHand) {
    const BankRecord& t = templateContaining(GetParam().fragment);
    const auto parts = splitFormula(t.formula);
    EXPECT_EQ(wordProblemAnswer(parts.expression, GetParam().numbers, parts.unit).text, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Templates, StarterBankAnswerTest,
                         ::testing::Values(KnownAnswer{"从左数排第", {4, 6}, "9人"},
                                           KnownAnswer{"后面有<SZ2>人", {4, 6}, "11人"},
                                           KnownAnswer{"两人的<MC3>同样多,原来", {3}, "6<DW3>"},
                                           KnownAnswer{"剩下的平均分给<SZ3>个小组", {30, 6, 4}, "6朵"},
                                           KnownAnswer{"长比宽多<SZ2>米", {20, 5}, "90米"},
                                           KnownAnswer{"经过几小时相遇", {300, 40, 60}, "3小时"},
                                           KnownAnswer{"全组的平均身高", {2, 130, 3, 140}, "136厘米"},
                                           KnownAnswer{"梯形的稻田", {3, 5, 4}, "16平方米"},
                                           KnownAnswer{"第二天看了全书的1/4", {33}, "60页"},
                                           KnownAnswer{"环形铁片", {10, 6}, "200.96平方厘米"},
                                           KnownAnswer{"半圆形花坛", {10}, "25.7米"},
                                           KnownAnswer{"打八折出售,比原价便宜", {40}, "200元"},
                                           KnownAnswer{"年利率是2.25%", {1000}, "1045元"},
                                           KnownAnswer{"长和宽的比是3∶2,这个长方形的长", {50}, "15厘米"},
                                           KnownAnswer{"按4∶3∶2", {270}, "120本"}));

TEST_F(StarterBankTest, holdsNoDuplicates) {
    DuplicateKeys keys;
    for (const auto& record : templates)
        EXPECT_TRUE(keys.insert(record)) << record.text;
    for (const auto& record : nouns)
        EXPECT_TRUE(keys.insert(record)) << record.noun();
}

} // namespace
