#include <gtest/gtest.h>

#include "core/wordproblems/QuestionBank.h"
#include "test_words_run.h"

using namespace pellumo::clitest;

namespace {

class CliBank : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty bank, so that record numbers are known.
        ASSERT_TRUE(pellumo::core::QuestionBank::open(std::filesystem::path(bank)).bank);
    }

    CliResult bankCommand(std::vector<std::string> args) {
        args.insert(args.begin(), "bank");
        args.insert(args.begin() + 2, {"--bank", bank});
        return runCli(dir, args);
    }

    CliResult addNoun(const std::string& noun) {
        return bankCommand(
            {"add-noun", "--grade", "7", "--noun", noun, "--unit", "个", "--category", "水果"});
    }

    ScratchDir dir;
    std::string bank = dir / "bank.edb";
};

TEST_F(CliBank, addTemplateWithAFormula_storesItNormalised_andRefusesOneThatDoesNotFit) {
    const auto added = bankCommand({"add-template", "--grade", "3", "--semester", "0", "--difficulty", "0",
                                    "--operation", "3", "--category", "周长", "--text",
                                    "正方形菜地边长<SZ1>米,周长多少米?", "--formula", "<sz1>×4米"});
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out, "1\t题|三年级|上|简|乘|周长|||||||正方形菜地边长<SZ1>米,周长多少米?|<SZ1>*4米\n");
    const auto refused = bankCommand({"add-template", "--grade", "3", "--semester", "0", "--difficulty", "0",
                                      "--operation", "3", "--category", "周长", "--text",
                                      "长方形菜地边长<SZ1>米,周长多少米?", "--formula", "<SZ1>*<SZ2>米"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("<SZ2>"), std::string::npos) << refused.err;
    EXPECT_EQ(bankCommand({"list"}).out, added.out);
}

TEST_F(CliBank, addListRemove_numbersRecordsInTableOrder) {
    ASSERT_EQ(addNoun("苹果").status, 0);
    const auto added = bankCommand({"add-template", "--grade", "1", "--semester", "1", "--difficulty", "2",
                                    "--operation", "7", "--category", "一共", "--nouns", "小孩, 水果",
                                    "--text", "<mc1>有<ＳＺ１>个<MC2>，一共多少个？"});
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out, "2\t题|一年级|下|难|乘除|一共|小孩|水果|||||<MC1>有<SZ1>个<MC2>,一共多少个?\n");
    ASSERT_EQ(addNoun("梨").status, 0);

    EXPECT_EQ(bankCommand({"list", "--kind", "nouns"}).out,
              "1\t名|全年级|苹果|个|水果|\n3\t名|全年级|梨|个|水果|\n");
    const auto removed = bankCommand({"remove", "1"});
    ASSERT_EQ(removed.status, 0) << removed.err;
    const auto lines = linesOf(bankCommand({"list"}).out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 2), "1\t");
    EXPECT_EQ(lines[1], "2\t名|全年级|梨|个|水果|");
    EXPECT_EQ(bankCommand({"remove", "3"}).status, 1);
}

struct AddRefusal {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string mentions;
};

class CliBankRefusal : public CliBank, public ::testing::WithParamInterface<AddRefusal> {};

TEST_P(CliBankRefusal, leavesTheBankAsItWas) {
    ASSERT_EQ(addNoun("苹果").status, 0);
    const auto before = bankCommand({"export"}).out;
    const auto result = bankCommand(GetParam().args);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
    EXPECT_EQ(bankCommand({"export"}).out, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliBankRefusal,
    ::testing::Values(AddRefusal{"duplicateNoun",
                                 {"add-noun", "--grade", "7", "--noun", " 苹果 ", "--unit", "个",
                                  "--category", "水果", "--category2", "红"},
                                 1,
                                 "重复"},
                      AddRefusal{"nounOverCapacity",
                                 {"add-noun", "--grade", "7", "--noun", "一二三四五六七八九十甲", "--unit",
                                  "个", "--category", "水果"},
                                 1,
                                 "类1"},
                      AddRefusal{"shortTemplate",
                                 {"add-template", "--grade", "1", "--semester", "0", "--difficulty", "0",
                                  "--operation", "0", "--category", "一共", "--text", "七个汉字的题目"},
                                 1,
                                 "14"},
                      AddRefusal{"badOperation",
                                 {"add-template", "--grade", "1", "--semester", "0", "--difficulty", "0",
                                  "--operation", "9", "--category", "一共", "--text", "这是一道足够长的题目"},
                                 2,
                                 "--operation"},
                      AddRefusal{"importWithABadRow",
                                 {"import", PELLUMO_TEST_DATA "/wordproblems/bad_row.txt"},
                                 1,
                                 "第4行"},
                      AddRefusal{"unknownSubcommand", {"purge"}, 2, "purge"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliBank, exportThenImport_copiesABankToAnother) {
    const auto starter = std::string(PELLUMO_SOURCE_DATA) + "/starter_bank.txt";
    const auto imported = bankCommand({"import", starter});
    ASSERT_EQ(imported.status, 0) << imported.err;
    ASSERT_EQ(bankCommand({"export", "-o", dir / "shared.txt"}).status, 0);

    const std::string other = dir / "other.edb";
    ASSERT_TRUE(pellumo::core::QuestionBank::open(std::filesystem::path(other)).bank);
    const auto copy = runCli(dir, {"bank", "import", dir / "shared.txt", "--bank", other});
    ASSERT_EQ(copy.status, 0) << copy.err;
    EXPECT_EQ(runCli(dir, {"bank", "list", "--bank", other}).out, bankCommand({"list"}).out);

    const auto again = runCli(dir, {"bank", "import", dir / "shared.txt", "--bank", other});
    ASSERT_EQ(again.status, 0);
    EXPECT_NE(again.out.find("导入0条"), std::string::npos) << again.out;
}

} // namespace
