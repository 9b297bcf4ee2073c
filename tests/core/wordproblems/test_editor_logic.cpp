// The question-bank editor's rules without a window: template minimum length and normalisation,
// duplicate sets, which records a grid lists and the texts of a row, capacity messages, and the
// bank keys that let a pending modification follow its record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BankTestSupport.h"
#include "core/wordproblems/EditorLogic.h"
#include "core/wordproblems/QuestionBank.h"

using namespace pellumo::core;
using pellumo::test::templateRecord;

namespace {

// One typed template text and whether the editor must refuse it as too short.
struct LengthCase {
    const char* typed;
    bool tooShort;
};

class TemplateLength : public ::testing::TestWithParam<LengthCase> {};

// Outer blanks and tabs are trimmed first. Length is then counted with each Chinese character or
// full-width sign as 2 bytes and each ASCII character as 1. For example, 一二三四五六七 is 7×2=14 and too
// short, while adding A makes 15, which is accepted.
TEST_P(TemplateLength, refusesFourteenBytesOrLessAfterTrimming) {
    EXPECT_EQ(isTemplateTooShort(GetParam().typed), GetParam().tooShort) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(Edges, TemplateLength,
                         ::testing::Values(LengthCase{"", true}, LengthCase{"    ", true},
                                           LengthCase{"一二三四五六七", true},     // 14 bytes
                                           LengthCase{"一二三四五六七A", false},   // 15 bytes
                                           LengthCase{"  一二三四五六七  ", true}, // blanks do not count
                                           LengthCase{"\t一二三四五六七\t", true},
                                           LengthCase{"abcdefghijklmn", true},
                                           LengthCase{"abcdefghijklmno", false},
                                           LengthCase{"一二三四五六＜", true}, // full-width signs count 2
                                           LengthCase{"一二三四五六七＜", false}));

struct NormaliseCase {
    const char* typed;
    const char* stored;
};

class TemplateNormalisation : public ::testing::TestWithParam<NormaliseCase> {};

// Full-width letters, digits, brackets and punctuation become half-width, and letters become upper
// case.
TEST_P(TemplateNormalisation, halfWidthThenUpperCase) {
    EXPECT_EQ(normalizeTemplateText(GetParam().typed), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Placeholders, TemplateNormalisation,
    ::testing::Values(NormaliseCase{"<mc1>有<sz1><dw1>", "<MC1>有<SZ1><DW1>"},
                      NormaliseCase{"＜ＭＣ１＞有＜ｓｚ２＞个", "<MC1>有<SZ2>个"},
                      NormaliseCase{"一共有多少个？", "一共有多少个?"}, NormaliseCase{"甲，乙。", "甲,乙。"},
                      NormaliseCase{"a　b～c☆d★", "A B~C*D*"},
                      // Outer blanks are kept; Chinese characters and other signs stay as they are.
                      NormaliseCase{"  小明有<mc1>  ", "  小明有<MC1>  "}, NormaliseCase{"×÷＋－", "×÷+-"}));

// A template's key is its grade and text. insert returns false when the key is already present,
// and after erase the same key can be inserted again.
TEST(DuplicateKeys, templatesArePerGradeAndEraseMakesRoomAgain) {
    const auto x = [](int grade) { return templateRecord(grade, 0, 0, 0, "一共", "X"); };
    DuplicateKeys keys;
    EXPECT_TRUE(keys.insert(x(1)));
    EXPECT_FALSE(keys.insert(x(1)));
    EXPECT_TRUE(keys.insert(x(2)));
    EXPECT_TRUE(keys.insert(x(7))); // 全年级 has its own
    keys.erase(x(1));
    EXPECT_FALSE(keys.contains(x(1)));
    EXPECT_TRUE(keys.contains(x(2)));
    EXPECT_TRUE(keys.insert(x(1)));
    // Erasing a key that was never inserted must leave the other keys alone.
    keys.erase(templateRecord(5, 0, 0, 0, "一共", "Y")); // a grade never used
    // Only grade and text count: semester, operation and categories do not.
    EXPECT_FALSE(keys.insert(templateRecord(1, 1, 2, 8, "倍", "X")));
    // A noun whose noun is a template's text is not that template.
    EXPECT_TRUE(keys.insert(BankRecord::makeNoun(1, "X", "", "", "")));
}

// A noun's key is built from grade, noun, unit and category, and the second category is ignored.
TEST(DuplicateKeys, nounsByGradeNounUnitAndCategoryButNotSecondCategory) {
    const auto key = [](int grade, const char* noun, const char* unit, const char* category,
                        const char* category2 = "") {
        return DuplicateKeys::keyOf(BankRecord::makeNoun(grade, noun, unit, category, category2));
    };
    const auto apple = key(7, "苹果", "个", "水果", "果树");
    EXPECT_EQ(apple, key(7, "苹果", "个", "水果", "植物"));
    EXPECT_NE(apple, key(1, "苹果", "个", "水果", "果树"));
    EXPECT_NE(apple, key(7, "苹果", "筐", "水果", "果树"));
    EXPECT_NE(apple, key(7, "苹果", "个", "植物", "果树"));
    // Parts that run together differently are different nouns, whatever byte they hold.
    EXPECT_NE(key(7, "苹果个", "", "水果"), key(7, "苹果", "个", "水果"));
    // Grade 1 with 2苹果 and grade 12 with 苹果 would run together as 12苹果 if the parts were simply
    // joined. The key must keep them apart, as it must for the separator-like bytes in the lines
    // below.
    EXPECT_NE(key(1, "2苹果", "个", ""), key(12, "苹果", "个", ""));
    EXPECT_NE(key(1, "红|蓝", "支", ""), key(1, "红", "蓝|支", ""));
    EXPECT_NE(key(1, "红\x1f蓝", "支", ""), key(1, "红", "蓝\x1f支", ""));
    EXPECT_NE(key(1, "红:1:蓝", "支", ""), key(1, "红", "1:蓝:支", ""));
}

// The trailing numbers are the 1-based positions that listedRecordNumbers returns.
std::vector<BankRecord> mixedRecords() {
    BankRecord ignored = templateRecord(1, 0, 0, 0, "一共", "忽略的记录忽略的记录");
    // Kind 3 is neither page's kind, so record 5 must never be listed.
    ignored.kind = 3;
    return {
        templateRecord(1, 0, 0, 0, "一共", "第一条一年级上册的题目"),   // 1
        BankRecord::makeNoun(1, "苹果", "个", "水果", ""),              // 2
        templateRecord(1, 1, 0, 0, "一共", "一年级下册的题目一条"),     // 3
        templateRecord(2, 0, 0, 0, "一共", "二年级上册的题目一条"),     // 4
        ignored,                                                        // 5
        templateRecord(1, 0, 2, 7, "还剩", "第二条一年级上册的题目"),   // 6
        BankRecord::makeNoun(7, "小明", "人", "人物", "小孩"),          // 7
        templateRecord(7, 0, 0, 0, "一共", "全年级的题目全年级的题目"), // 8
    };
}

struct ListingCase {
    EditorPage page;
    int grade;
    int semester;
    std::vector<int> numbers;
};

class Listing : public ::testing::TestWithParam<ListingCase> {};

// Returns the 1-based positions of the records of the page's kind that match the grade and
// semester, in bank order.
TEST_P(Listing, listsThePagesKindOfTheGradeAndSemesterInBankOrder) {
    const auto& c = GetParam();
    EXPECT_EQ(listedRecordNumbers(mixedRecords(), c.page, c.grade, c.semester), c.numbers);
}

INSTANTIATE_TEST_SUITE_P(Pages, Listing,
                         ::testing::Values(ListingCase{EditorPage::Problems, 1, 0, {1, 6}},
                                           ListingCase{EditorPage::Problems, 1, 1, {3}},
                                           ListingCase{EditorPage::Problems, 2, 0, {4}},
                                           ListingCase{EditorPage::Problems, 7, 0, {8}},
                                           ListingCase{EditorPage::Problems, 3, 0, {}},
                                           ListingCase{EditorPage::Nouns, 1, 0, {2}},
                                           // Nouns are always listed with semester 0.
                                           ListingCase{EditorPage::Nouns, 7, 1, {7}}));

TEST(GridRow, problemsRowShowsNamesLettersAndStoredFields) {
    auto record = BankRecord::makeTemplate(3, 1, 2, 6, "路程", {"人物", "", "", "", "", "地名"},
                                           "<MC1>走了<SZ1>米", "<SZ1>米", "SZ1=100..900/100", "<SZ1>米");
    // The 4 passed in is the number shown in the first column.
    const auto texts = gridRowTexts(record, 4, EditorPage::Problems);
    // Codes appear as names: grade 3 is 三年级, semester 1 is 下, difficulty 2 is 难 and operation 6 is
    // 除加减. The six categories follow, then text, formula, quantities and steps, making 16 columns.
    const std::array<std::string, kGridColumnCount> expected{"4",
                                                             "三年级",
                                                             "下",
                                                             "难",
                                                             "除加减",
                                                             "路程",
                                                             "人物",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "地名",
                                                             "<MC1>走了<SZ1>米",
                                                             "<SZ1>米",
                                                             "SZ1=100..900/100",
                                                             "<SZ1>米"};
    EXPECT_EQ(texts, expected);
}

TEST(GridRow, nounsRowLeavesTheOperationEmpty) {
    const auto texts =
        gridRowTexts(BankRecord::makeNoun(7, "苹果", "个", "水果", "果树"), 1, EditorPage::Nouns);
    const std::array<std::string, kGridColumnCount> expected{
        "1", "全年级", "上", "简", "", "苹果", "个", "水果", "果树", "", "", "", "", "", "", ""};
    EXPECT_EQ(texts, expected);
}

TEST(GridRow, codesOutsideTheirTablesShowNothingExceptHighOperations) {
    // Any operation code of 9 or above shows 四则, but a negative code shows nothing. The other
    // codes out of their tables likewise show empty text.
    EXPECT_EQ(operationName(9), "四则");
    EXPECT_EQ(operationName(42), "四则");
    EXPECT_EQ(operationName(-1), "");
    EXPECT_EQ(difficultyLetter(3), "");
    EXPECT_EQ(semesterLetter(2), "");
    EXPECT_EQ(gradeName(0), "");
    EXPECT_EQ(gradeName(7), "全年级");
}

TEST(Capacity, namesTheControlThatIsTooLong) {
    auto record = templateRecord(1, 0, 0, 0, "一共", "小明有<MC1>个，又买了<SZ1>个");
    // An empty result means every field fits. Otherwise the message names the field, or control,
    // that is too long.
    EXPECT_FALSE(templateCapacityProblem(record));
    // The text limit is 200 bytes: 200 A's fit and 201 do not.
    record.text = std::string(201, 'A');
    ASSERT_TRUE(templateCapacityProblem(record));
    EXPECT_NE(templateCapacityProblem(record)->find("“题目”最多200个字节"), std::string::npos);
    record.text = std::string(200, 'A');
    EXPECT_FALSE(templateCapacityProblem(record));
    record.categories[3] = "一二三四五六七八九十一"; // 22 bytes
    EXPECT_NE(templateCapacityProblem(record)->find("第3个名词属"), std::string::npos);

    // Ten Chinese characters at two bytes each are 20 bytes, which fit a noun's category.
    auto noun = BankRecord::makeNoun(7, "苹果", "个", "水果", "一二三四五六七八九十"); // 20 bytes fit
    EXPECT_FALSE(nounCapacityProblem(noun));
    // For a noun, categories[1] is the unit. An emoji cannot be saved in the bank's byte encoding,
    // so the message reports an unsaveable character rather than a length.
    noun.categories[1] = "😀";
    EXPECT_NE(nounCapacityProblem(noun)->find("“单位”中有无法保存的字符"), std::string::npos);
}

// keyOf turns a 1-based record number into a stable nonzero key, and numberOfKey finds the key's
// current number. Removing earlier records moves the number, so key 3 becomes number 2. Once the
// record itself is removed, the number is 0, and a number of 0 or beyond the last record gives key
// 0.
TEST(BankKeys, followTheirRecordWhenEarlierRecordsAreRemoved) {
    auto bank = QuestionBank::createInMemory();
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(bank->add(BankRecord::makeNoun(7, "名词" + std::to_string(i), "个", "", "")));
    const auto third = bank->keyOf(3);
    ASSERT_NE(third, 0);
    EXPECT_EQ(bank->keys().size(), 4u);
    EXPECT_EQ(bank->keys()[2], third);
    ASSERT_TRUE(bank->remove(1));
    EXPECT_EQ(bank->numberOfKey(third), 2);
    EXPECT_EQ(bank->record(bank->numberOfKey(third))->noun(), "名词3");
    ASSERT_TRUE(bank->remove(2));
    EXPECT_EQ(bank->numberOfKey(third), 0);
    EXPECT_EQ(bank->keyOf(0), 0);
    EXPECT_EQ(bank->keyOf(3), 0);
    EXPECT_EQ(bank->numberOfKey(0), 0);
}

} // namespace
