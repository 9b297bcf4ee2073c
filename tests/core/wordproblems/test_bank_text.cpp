/*
 * Tests the pipe-separated bank text. parseBankText turns lines into BankRecords, or into a single
 * error carrying its line number. writeBankText must give text that parses back to the same
 * records. importBankText adds parsed rows to a QuestionBank. Grade, semester, difficulty and
 * operation may be written as names or as numeric codes. Any bad row yields no records at all, an
 * import skips duplicates and leaves the bank untouched when it fails, and text that is not UTF-8
 * is refused with a request to save it as UTF-8.
 */
#include <gtest/gtest.h>

#include "BankTestSupport.h"
#include "core/wordproblems/BankText.h"
#include "core/wordproblems/QuestionBank.h"

using namespace pellumo::core;
using pellumo::test::templateRecord;

namespace {

// Holds a byte-order mark, a comment line, a blank line, both CRLF and LF endings, padded fields,
// full-width letters and punctuation, lower-case placeholders and backslash escapes. Each of these
// must be dropped or normalised, because the expectations below hold only the stored forms.
constexpr const char* kGoodText =
    "\xEF\xBB\xBF# 注释\r\n"
    "\r\n"
    "题|一年级|下|中|乘除|一共|小孩|水果||||| <mc1>有<ＳＺ１>个<MC2>，一共多少？ \r\n"
    "  名 | 全年级 | 苹果 | 个 | 水果 \n"
    "名|2|a\\|b|c\\\\d|类|类2\n"
    "题|6|0|2|8|类\\|属|||||||这是一道足够长的题目<SZ1>\n"
    "题|3|下|简|乘|总数|||||||每盒<sz1>个,<SZ2>盒一共多少个? | （<sz1>×<SZ2>）个 ";

TEST(BankTextTest, readsTemplatesAndNouns_withNamesOrCodes) {
    // The comment and blank lines yield nothing, so the five data rows give exactly five records.
    const auto parsed = parseBankText(kGoodText);
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    ASSERT_EQ(parsed.records.size(), 5u);

    const auto& first = parsed.records[0];
    // The text is trimmed, made half-width and upper-cased, and 一年级, 下, 中 and 乘除 arrive as the
    // codes 1, 1, 1 and 7.
    EXPECT_EQ(first, templateRecord(1, 1, 1, 7, "一共", "<MC1>有<SZ1>个<MC2>,一共多少?", "小孩", "水果"));
    // Blanks around each field are trimmed, 全年级 becomes grade 7, and the absent second category is
    // empty.
    EXPECT_EQ(parsed.records[1], BankRecord::makeNoun(7, "苹果", "个", "水果", ""));
    // In the parsed text the field a\|b unescapes to a|b and c\\d to c\d. The grade here is given
    // as the bare code 2.
    EXPECT_EQ(parsed.records[2], BankRecord::makeNoun(2, "a|b", "c\\d", "类", "类2"));
    EXPECT_EQ(parsed.records[3], templateRecord(6, 0, 2, 8, "类|属", "这是一道足够长的题目<SZ1>"));
    // A row written before templates had formulas has none; a formula is stored as the editor
    // stores it.
    EXPECT_EQ(parsed.records[0].formula, "");
    // The last column is the formula: （<sz1>×<SZ2>）个 is stored with half-width parentheses, * for
    // ×, and upper-case placeholders.
    auto withFormula = templateRecord(3, 1, 0, 3, "总数", "每盒<SZ1>个,<SZ2>盒一共多少个?");
    withFormula.formula = "(<SZ1>*<SZ2>)个";
    EXPECT_EQ(parsed.records[4], withFormula);
}

TEST(BankTextTest, writtenTextReadsBackToTheSameRecords_andSkipsOtherKinds) {
    auto records = parseBankText(kGoodText).records;
    BankRecord ignored = records[0];
    // Kind 3 is neither template nor noun, so writeBankText leaves it out. The reread list
    // therefore equals the original only after this record is erased again.
    ignored.kind = 3;
    records.insert(records.begin() + 1, ignored);

    const auto text = writeBankText(records);
    const auto reread = parseBankText(text);
    ASSERT_FALSE(reread.error) << reread.error->line << ": " << reread.error->message;
    records.erase(records.begin() + 1);
    EXPECT_EQ(reread.records, records);
}

struct BadRow {
    const char* name;
    std::string row;
    std::string mentions;
};

class BankTextBadRowTest : public ::testing::TestWithParam<BadRow> {};

TEST_P(BankTextBadRowTest, isReportedWithItsLine_andNothingIsRead) {
    const std::string text =
        "# bank\n名|全年级|苹果|个|水果|\n\n" + GetParam().row + "\n名|全年级|梨|个|水果|\n";
    const auto parsed = parseBankText(text);
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->line, 4);
    EXPECT_NE(parsed.error->message.find(GetParam().mentions), std::string::npos) << parsed.error->message;
    EXPECT_TRUE(parsed.records.empty());
}

// Each message must quote the offending field or the limit it breaks. The 14-byte template is
// seven Chinese characters, counted two bytes each. The 11-character category is 22 bytes, over
// the 20 that fit.
INSTANTIATE_TEST_SUITE_P(
    Rows, BankTextBadRowTest,
    ::testing::Values(
        BadRow{"unknownKind", "词|全年级|苹果|个|水果|", "词"},
        BadRow{"tooFewTemplateFields", "题|一年级|上|简|加|一共|这是一道足够长的题目", "13"},
        BadRow{"tooManyTemplateFields",
               "题|一年级|上|简|加|一共|||||||这是一道足够长的题目<SZ1>|<SZ1>|SZ1=1..5|<SZ1>|多余", "16"},
        BadRow{"unreadableRules", "题|一年级|上|简|加|一共|||||||这是一道足够长的题目<SZ1>|<SZ1>|多余",
               "多余"},
        BadRow{"rulesThatGiveNoProblem",
               "题|一年级|上|简|减|还剩|||||||有<SZ1>个,用了<SZ2>个,还剩几个|<SZ1>-<SZ2>|SZ1=1..3;SZ2=5..9",
               "出不了题"},
        BadRow{"stepsWithAPlaceholderTheTextLacks",
               "题|一年级|上|简|加|一共|||||||这是一道足够长的题目<SZ1>|<SZ1>*2||<SZ1>+<SZ3>", "<SZ3>"},
        BadRow{"formulaWithAPlaceholderTheTextLacks",
               "题|一年级|上|简|加|一共|||||||这是一道足够长的题目<SZ1>|<SZ1>+<SZ2>", "<SZ2>"},
        BadRow{"incompleteFormula", "题|一年级|上|简|加|一共|||||||这是一道足够长的题目<SZ1>|<SZ1>*",
               "不完整"},
        BadRow{"badGrade", "名|八年级|苹果|个|水果|", "八年级"},
        BadRow{"gradeCodeZero", "名|0|苹果|个|水果|", "0"},
        BadRow{"badSemester", "题|一年级|中|简|加|一共|||||||这是一道足够长的题目", "中"},
        BadRow{"badDifficulty", "题|一年级|上|3|加|一共|||||||这是一道足够长的题目", "3"},
        BadRow{"badOperation", "题|一年级|上|简|开方|一共|||||||这是一道足够长的题目", "开方"},
        BadRow{"templateOf14Bytes", "题|一年级|上|简|加|一共|||||||七个汉字的题目", "14"},
        BadRow{"emptyNoun", "名|全年级| |个|水果|", "名词"},
        BadRow{"categoryOverCapacity", "名|全年级|苹果|个|一二三四五六七八九十甲|", "类3"},
        BadRow{"textOverCapacity", "题|一年级|上|简|加|一共|||||||" + std::string(201, 'x'), "200"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BankImportTest, addsAllRows_skippingDuplicatesOfTheBankAndOfEarlierRows) {
    // The bank already holds one noun, so the first text row collides with the bank and the fourth
    // with the third.
    auto bank = QuestionBank::createInMemory();
    ASSERT_TRUE(bank->add(BankRecord::makeNoun(7, "苹果", "个", "水果", "")));
    const std::string text = "名|全年级|苹果|个|水果|红的\n" // same key as the bank's noun
                             "名|一年级|苹果|个|水果|\n"     // other grade: not a duplicate
                             "题|一年级|上|简|加|一共|||||||<mc1>有<SZ1>个苹果吗?\n"
                             "题|一年级|下|中|减|还剩|||||||<MC1>有<SZ1>个苹果吗？\n"; // same stored text
    // Row 1 is a duplicate even with a different second category. Row 4 normalises to row 3's
    // stored text for the same grade, even though its semester and operation differ. That gives 2
    // added, 2 skipped and 3 records.
    const auto result = importBankText(*bank, text);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(result.skipped, 2);
    EXPECT_EQ(bank->recordCount(), 3);
    EXPECT_EQ(bank->record(3)->text, "<MC1>有<SZ1>个苹果吗?");
}

TEST(BankImportTest, aBadRow_leavesTheBankUnchanged) {
    auto bank = QuestionBank::createInMemory();
    ASSERT_TRUE(bank->add(BankRecord::makeNoun(7, "苹果", "个", "水果", "")));
    const auto countBefore = bank->changeCount();
    // Row 2 has three fields too many. The unchanged changeCount shows that even the good row 1
    // was not written.
    const auto result = importBankText(*bank, "名|全年级|梨|个|水果|\n名|全年级|桃|个|水果|多|余|栏\n");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("第2行"), std::string::npos) << result.message;
    EXPECT_EQ(bank->recordCount(), 1);
    EXPECT_EQ(bank->changeCount(), countBefore);
}

} // namespace

namespace {

TEST(BankTextEncodingTest, aHugeBadField_isShownByItsFirst40Characters) {
    // Three million characters. The message must still quote only the first 40, followed by an
    // ellipsis, and stay under 200 bytes.
    const std::string field(3 * 1000 * 1000, '8');
    const auto parsed = parseBankText("名|全年级|苹果|个|水果|\n名|" + field + "|梨|个|水果|\n");
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->line, 2);
    EXPECT_NE(parsed.error->message.find("“" + std::string(40, '8') + "…”"), std::string::npos)
        << parsed.error->message.substr(0, 200);
    EXPECT_LT(parsed.error->message.size(), 200u);
}

TEST(BankTextEncodingTest, aFieldOf40Characters_isShownWhole) {
    // Exactly 40 characters, one of them a three-byte Chinese character. Being shown whole proves
    // the limit counts characters, not bytes.
    const std::string field = "八" + std::string(39, '8');
    const auto parsed = parseBankText("名|" + field + "|梨|个|水果|\n");
    ASSERT_TRUE(parsed.error);
    EXPECT_NE(parsed.error->message.find("“" + field + "”"), std::string::npos) << parsed.error->message;
}

struct EncodingCase {
    const char* name;
    std::string text;
    int line;
    bool saysGbk;
};

class BankTextEncodingCaseTest : public ::testing::TestWithParam<EncodingCase> {};

// The message must name the failing line and ask for UTF-8. It mentions GBK only when saysGbk is
// set, and the bank stays empty.
TEST_P(BankTextEncodingCaseTest, aTextThatIsNotUtf8_isRefused_askingForUtf8) {
    auto bank = QuestionBank::createInMemory();
    const auto result = importBankText(*bank, GetParam().text);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("第" + std::to_string(GetParam().line) + "行"), std::string::npos)
        << result.message;
    EXPECT_NE(result.message.find("请用UTF-8保存"), std::string::npos) << result.message;
    EXPECT_EQ(result.message.find("GBK") != std::string::npos, GetParam().saysGbk) << result.message;
    EXPECT_EQ(bank->recordCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BankTextEncodingCaseTest,
    ::testing::Values(
        // "名|全年级|苹果|个|水果|" saved in code page 936.
        EncodingCase{
            "gbkFile",
            "# bank\n\xC3\xFB|\xC8\xAB\xC4\xEA\xBC\xB6|\xC6\xBB\xB9\xFB|\xB8\xF6|\xCB\xAE\xB9\xFB|\n", 2,
            true},
        EncodingCase{"brokenBytes", "名|全年级|苹果|个|水果|\n\n名|全年级|\xFF\xFE|个|水果|\n", 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
