/*
 * These tests drive WordProblemSelectors against an in-memory QuestionBank. Each test adds
 * template and noun records, calls chooseWordProblems for a grade index and a semester, then
 * checks the type entries, the chosen index, the selected record numbers, the template numbers and
 * the noun pool. The entries are the bank categories of that grade and semester, followed by
 * kFixed. chooseProblemType, changeGrade, changeSemester and rebuildIfBankChanged each recompute
 * the selection from the bank they are given.
 */
#include <gtest/gtest.h>

#include "BankTestSupport.h"
#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/WordProblemSelectors.h"

using namespace pellumo::core;
using pellumo::test::templateRecord;

namespace {

// The tests expect these entries after the bank categories, in exactly this order.
const std::vector<std::string> kFixed{"加", "减", "加减", "乘", "除", "乘除", "四则", "随机"};

// The vector is taken by value, so a braced list is extended and returned: {"一共"} becomes nine
// entries.
std::vector<std::string> withFixed(std::vector<std::string> categories) {
    categories.insert(categories.end(), kFixed.begin(), kFixed.end());
    return categories;
}

// The running counter makes each template's text different, and each text holds one noun, one
// number and one unit placeholder.
std::string longText(int i) {
    return "第" + std::to_string(i) + "道题目<MC1>有<SZ1><DW1>";
}

class SelectorsTest : public ::testing::Test {
protected:
    // Adds a template; returns its record number.
    int addTemplate(int grade, int semester, int operation, const std::string& category) {
        // The pre-increment numbers the first text 1. The returned record number is the bank's
        // count, which equals the new record's number only while no record has been removed.
        EXPECT_TRUE(bank->add(templateRecord(grade, semester, 0, operation, category, longText(++made))));
        return bank->recordCount();
    }

    // Returns the last index holding entry. When none matches, it records a test failure and
    // returns -1.
    int typeIndex(const std::string& entry) const {
        const auto& entries = selectors.problemTypeEntries();
        // The fixed entries come last: search from the end so that a bank category of the same
        // text does not hide them.
        for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
            if (entries[static_cast<std::size_t>(i)] == entry)
                return i;
        }
        ADD_FAILURE() << "no entry " << entry;
        return -1;
    }

    std::unique_ptr<QuestionBank> bank = QuestionBank::createInMemory();
    WordProblemSelectors selectors;
    int made = 0;
};

// Grade index 0 selects records of grade 1, as the later changeGrade to index 1 shows with the
// grade-2 category. "一共" from templates 1 and 3 is listed once, and the all-blank category yields
// no entry.
TEST_F(SelectorsTest, categoriesListedOnceInOrderOfFirstTemplate_thenTheFixedEntries) {
    addTemplate(1, 0, 0, "一共");
    addTemplate(1, 0, 1, "还剩 ");
    addTemplate(1, 0, 0, "一共");
    addTemplate(1, 0, 0, "   ");
    addTemplate(1, 1, 0, "下册的类");
    addTemplate(2, 0, 0, "二年级的类");
    selectors.chooseWordProblems(*bank, 0, 0);
    EXPECT_EQ(selectors.problemTypeEntries(), withFixed({"一共", "还剩"}));
    EXPECT_EQ(selectors.problemTypeIndex(), 0);
    EXPECT_EQ(selectors.selectedTemplates(), (std::vector<int>{1, 3}));

    selectors.chooseProblemType(*bank, 1);
    EXPECT_EQ(selectors.selectedTemplates(), (std::vector<int>{2})) << "trailing blank ignored";

    // Only grade 2's category remains, because changing the grade rebuilds the entries.
    selectors.changeGrade(*bank, 1, 0);
    EXPECT_EQ(selectors.problemTypeEntries(), withFixed({"二年级的类"}));
}

TEST_F(SelectorsTest, emptyBank_givesOnlyTheFixedEntries_andNoTemplates) {
    selectors.chooseWordProblems(*bank, 0, 0);
    EXPECT_EQ(selectors.problemTypeEntries(), kFixed);
    EXPECT_TRUE(selectors.selectedTemplates().empty());
    EXPECT_TRUE(selectors.templateNumbers().empty());
    EXPECT_TRUE(selectors.nounPool().empty());
}

// Record 2 is a template with kind 3, and record 4 is a noun with kind 0. Neither shows up as an
// entry, a template number, a pool noun or a "随机" selection.
TEST_F(SelectorsTest, recordsOfOtherKinds_areIgnoredEverywhere) {
    addTemplate(1, 0, 0, "一共");
    BankRecord odd = templateRecord(1, 0, 0, 0, "怪类", longText(99));
    odd.kind = 3;
    ASSERT_TRUE(bank->add(odd));
    ASSERT_TRUE(bank->add(BankRecord::makeNoun(7, "苹果", "个", "水果", "")));
    BankRecord oddNoun = BankRecord::makeNoun(7, "梨", "个", "水果", "");
    oddNoun.kind = 0;
    ASSERT_TRUE(bank->add(oddNoun));

    selectors.chooseWordProblems(*bank, 0, 0);
    EXPECT_EQ(selectors.templateNumbers(), (std::vector<int>{1}));
    EXPECT_EQ(selectors.problemTypeEntries(), withFixed({"一共"}));
    ASSERT_EQ(selectors.nounPool().size(), 1u);
    EXPECT_EQ(selectors.nounPool()[0].noun, "苹果");
    selectors.chooseProblemType(*bank, typeIndex("随机"));
    EXPECT_EQ(selectors.selectedTemplates(), (std::vector<int>{1}));
}

// Nouns of grades 7 and 2 both appear, so the pool is not filtered by the chosen grade. The
// interleaved template is skipped.
TEST_F(SelectorsTest, nounPoolHoldsEveryNounInBankOrder_withItsGrade) {
    ASSERT_TRUE(bank->add(BankRecord::makeNoun(7, "苹果", "个", "水果", "红")));
    addTemplate(1, 0, 0, "一共");
    ASSERT_TRUE(bank->add(BankRecord::makeNoun(2, "牛", "头", "家畜", "")));
    selectors.chooseWordProblems(*bank, 0, 0);
    EXPECT_EQ(selectors.nounPool(),
              (std::vector<NounEntry>{{7, "苹果", "个", "水果", "红"}, {2, "牛", "头", "家畜", ""}}));
}

struct TypeCase {
    const char* entry;
    std::vector<int> expected;
};

class SelectorsTypeTest : public SelectorsTest, public ::testing::WithParamInterface<TypeCase> {};

// Templates 1 … 9 carry the editor's operation codes 0 … 8; 10 has the category "加减" and code 0;
// 11 has "乘除" and code 8; 12 and 13 are of another grade and semester.
TEST_P(SelectorsTypeTest, fixedEntriesSelectByTheEditorsOperationCodes) {
    // By these expectations, "加", "减", "乘", "除" and "四则" take codes 0, 1, 3, 5 and 8. "加减" takes
    // codes 0 to 2, and "乘除" takes codes 3, 5 and 7. Templates 10 and 11, whose category equals
    // the entry text, are listed twice. Only "随机" also takes 12 and 13 from the other grade and
    // semester.
    for (int operation = 0; operation <= 8; ++operation)
        addTemplate(1, 0, operation, "类" + std::to_string(operation));
    addTemplate(1, 0, 0, "加减");
    addTemplate(1, 0, 8, "乘除");
    addTemplate(2, 0, 0, "一共");
    addTemplate(1, 1, 1, "一共");
    selectors.chooseWordProblems(*bank, 0, 0);
    selectors.chooseProblemType(*bank, typeIndex(GetParam().entry));
    EXPECT_EQ(selectors.selectedTemplates(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, SelectorsTypeTest,
                         ::testing::Values(TypeCase{"加", {1, 10}}, TypeCase{"减", {2}},
                                           TypeCase{"加减", {1, 2, 3, 10, 10}}, TypeCase{"乘", {4}},
                                           TypeCase{"除", {6}}, TypeCase{"乘除", {4, 6, 8, 11, 11}},
                                           TypeCase{"四则", {9, 11}},
                                           TypeCase{"随机", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}),
                         [](const auto& info) { return "entry" + std::to_string(info.index); });

// The three method entries are the same for every grade index, but they are enabled only at index
// 0.
TEST_F(SelectorsTest, methodListIsEnabledForTheFirstGradeOnly) {
    addTemplate(1, 0, 0, "一共");
    for (int grade = 0; grade < 6; ++grade) {
        selectors.changeGrade(*bank, grade, 0);
        EXPECT_EQ(selectors.methodEntries(), (std::vector<std::string>{"纯文", "纯图", "图文"}));
        EXPECT_EQ(selectors.methodEnabled(), grade == 0) << grade;
    }
}

TEST_F(SelectorsTest, semesterChange_keepsEntries_andSelectsByTheNewSemester) {
    addTemplate(1, 0, 0, "一共");
    addTemplate(1, 0, 1, "还剩");
    addTemplate(1, 1, 1, "还剩");
    selectors.chooseWordProblems(*bank, 0, 0);
    selectors.chooseProblemType(*bank, 0); // "一共"
    // The entries stay as built for semester 0, yet the selection follows semester 1. There, "一共"
    // matches nothing, while "还剩" matches record 3.
    selectors.changeSemester(*bank, 1);
    EXPECT_EQ(selectors.problemTypeEntries(), withFixed({"一共", "还剩"}));
    EXPECT_TRUE(selectors.selectedTemplates().empty());
    selectors.chooseProblemType(*bank, 1); // "还剩"
    EXPECT_EQ(selectors.selectedTemplates(), (std::vector<int>{3}));
}

TEST_F(SelectorsTest, bankChange_rebuildsLists_keepingTheChosenEntry) {
    addTemplate(1, 0, 0, "一共");
    addTemplate(1, 0, 1, "还剩");
    selectors.chooseWordProblems(*bank, 0, 0);
    selectors.chooseProblemType(*bank, 1); // "还剩"
    // The result is false while the bank is unchanged since the last build.
    EXPECT_FALSE(selectors.rebuildIfBankChanged(*bank));

    ASSERT_TRUE(bank->remove(1));
    addTemplate(1, 0, 1, "还剩");
    addTemplate(1, 0, 0, "连加");
    // After record 1 is removed, the later records are renumbered, so the old "还剩" record becomes
    // 1. The chosen "还剩" is kept and moves to index 0.
    ASSERT_TRUE(selectors.rebuildIfBankChanged(*bank));
    EXPECT_EQ(selectors.problemTypeEntries(), withFixed({"还剩", "连加"}));
    EXPECT_EQ(selectors.problemTypeIndex(), 0);
    EXPECT_EQ(selectors.selectedTemplates(), (std::vector<int>{1, 2}));
    EXPECT_EQ(selectors.templateNumbers(), (std::vector<int>{1, 2, 3}));

    selectors.chooseProblemType(*bank, typeIndex("随机"));
    addTemplate(1, 0, 0, "连加");
    ASSERT_TRUE(selectors.rebuildIfBankChanged(*bank));
    // The chosen index follows "随机" to its new position once "连加" is no longer new.
    EXPECT_EQ(selectors.problemTypeEntries()[static_cast<std::size_t>(selectors.problemTypeIndex())], "随机");
    EXPECT_EQ(selectors.selectedTemplates(), (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
