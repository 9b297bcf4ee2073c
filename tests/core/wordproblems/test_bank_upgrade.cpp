// Banks and export files written before templates had quantity rules and steps: a bank file of the
// second version (made by the program of that version, tests/data/wordproblems/bank_v2.EDB) and
// its export (export_v2.txt) still open, draw, edit and import; the new fields travel through the
// bank and the bank text.

#include <gtest/gtest.h>

#include <unistd.h>

#include "BankTestSupport.h"
#include "core/engine/RandomSource.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/HeadlessHost.h"
#include "core/wordproblems/BankText.h"
#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/SqliteDatabase.h"
#include "core/wordproblems/WordProblemGenerator.h"
#include "core/wordproblems/WordProblemSelectors.h"

using namespace pellumo::core;
using pellumo::test::TempDir;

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

std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(PELLUMO_TEST_DATA) / "wordproblems" / name;
}

const BankRecord kSumTemplate = BankRecord::makeTemplate(
    1, 0, 0, 0, "一共", {"小孩", "水果", "", "", "", ""},
    "<MC1>有<SZ1><DW2><MC2>,妈妈又给了<SZ2><DW2>,<MC1>现在一共有多少<DW2><MC2>?", "<SZ1>+<SZ2><DW2>");

TEST(OldBankTest, secondVersionBank_opensDrawsAndEdits_withTheNewFieldsEmpty) {
    TempDir dir;
    const auto file = dir / "题库.EDB";
    std::filesystem::copy_file(fixture("bank_v2.EDB"), file);
    {
        auto opened = QuestionBank::open(file);
        ASSERT_TRUE(opened.bank) << opened.error;
        QuestionBank& bank = *opened.bank;
        ASSERT_EQ(bank.recordCount(), 5);
        EXPECT_EQ(*bank.record(1), BankRecord::makeNoun(7, "苹果", "个", "水果", ""));
        EXPECT_EQ(*bank.record(3), kSumTemplate);

        // Draws: the old templates of grade 1, 上册, 普通难度 make a sheet.
        WordProblemSelectors selectors;
        selectors.chooseWordProblems(bank, 0, 0);
        selectors.chooseProblemType(bank, static_cast<int>(selectors.problemTypeEntries().size()) - 1);
        HeadlessHost host;
        host.state().flags.generationRunning = true;
        RandomSource random(2);
        WordProblemRequest request;
        request.problemCount = 10;
        request.operandMinimum = 1;
        request.operandMaximum = 20;
        request.maxDraws = 10000;
        runWordProblems(host, random, &bank, selectors, request);
        ASSERT_EQ(host.state().items.size(), 10u) << host.status;
        for (const auto& item : host.state().items) {
            EXPECT_EQ(item.text.find('<'), std::string::npos) << item.text;
            EXPECT_NE(item.answer.find("个"), std::string::npos) << item.text;
        }

        // Edits: rules and steps are kept.
        BankRecord ruled = kSumTemplate;
        ruled.quantities = "SZ1=5..15;SZ2=1..5";
        ruled.steps = "<SZ1>+<SZ2><DW2>";
        ASSERT_TRUE(bank.modify(3, ruled));
    }
    {
        SqliteDatabase db(file, SqliteDatabase::Mode::ReadOnly);
        EXPECT_EQ(db.queryInt("PRAGMA user_version"), 3);
    }
    auto reopened = QuestionBank::open(file);
    ASSERT_TRUE(reopened.bank) << reopened.error;
    EXPECT_EQ(reopened.bank->record(3)->quantities, "SZ1=5..15;SZ2=1..5");
    EXPECT_EQ(reopened.bank->record(3)->steps, "<SZ1>+<SZ2><DW2>");
    EXPECT_EQ(reopened.bank->record(4)->quantities, "");
}

TEST(OldBankTest, writeProtectedSecondVersionBank_isReadAsItIs) {
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not apply to root";
    TempDir dir;
    const auto file = dir / "题库.EDB";
    std::filesystem::copy_file(fixture("bank_v2.EDB"), file);
    const std::string before = pellumo::test::readFile(file);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    auto opened = QuestionBank::open(file);
    ASSERT_TRUE(opened.bank) << opened.error;
    EXPECT_EQ(*opened.bank->record(3), kSumTemplate);
    EXPECT_EQ(pellumo::test::readFile(file), before);
}

TEST(OldExportTest, fourteenColumnExport_importsAsItWasWritten) {
    auto bank = QuestionBank::createInMemory();
    const auto result = importBankText(*bank, pellumo::test::readFile(fixture("export_v2.txt")));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.added, 5);
    EXPECT_EQ(*bank->record(3), kSumTemplate);
    // Written again, the rows without rules and steps are the old rows, byte for byte.
    const std::string again = writeBankText(*bank->snapshot());
    const std::string old = pellumo::test::readFile(fixture("export_v2.txt"));
    EXPECT_EQ(again.substr(again.find("\n名|")), old.substr(old.find("\n名|")));
}

TEST(BankTextRulesTest, rulesAndStepsTravelInColumnsFifteenAndSixteen) {
    const std::string row =
        "题|三年级|上|中|乘加减|总价|文具|||||| 每支<MC1><SZ1>元，买<SZ2>支，付<SZ3>元，找回多少元？ | "
        "<SZ3>-<SZ1>×<SZ2>元 | SZ1=2..9；SZ2=2..5; SZ3=50..100/10 ；答=整数 | "
        "<SZ1>*<SZ2>元；<SZ3>-<SZ1>*<SZ2>元";
    const auto parsed = parseBankText(row);
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    ASSERT_EQ(parsed.records.size(), 1u);
    const BankRecord& record = parsed.records[0];
    EXPECT_EQ(record.formula, "<SZ3>-<SZ1>*<SZ2>元");
    EXPECT_EQ(record.quantities, "SZ1=2..9;SZ2=2..5;SZ3=50..100/10;答=整数");
    EXPECT_EQ(record.steps, "<SZ1>*<SZ2>元;<SZ3>-<SZ1>*<SZ2>元");
    EXPECT_EQ(bankTextLine(record),
              "题|三年级|上|中|乘加减|总价|文具||||||每支<MC1><SZ1>元,买<SZ2>支,付<SZ3>元,找回多少元?|"
              "<SZ3>-<SZ1>*<SZ2>元|SZ1=2..9;SZ2=2..5;SZ3=50..100/10;答=整数|"
              "<SZ1>*<SZ2>元;<SZ3>-<SZ1>*<SZ2>元");
    // Rules without steps end after column 15.
    BankRecord withoutSteps = record;
    withoutSteps.steps.clear();
    const std::string line = bankTextLine(withoutSteps);
    EXPECT_TRUE(line.ends_with("元|SZ1=2..9;SZ2=2..5;SZ3=50..100/10;答=整数")) << line;
    EXPECT_EQ(parseBankText(line).records.at(0), withoutSteps);
}

} // namespace
