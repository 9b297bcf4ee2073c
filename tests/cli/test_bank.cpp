/*
 * Runs pellumo-cli's bank subcommands against a fresh bank file in a scratch folder, checking how
 * records are numbered, listed, removed, exported and imported. The fixture opens an empty bank in
 * SetUp, and bankCommand puts "--bank <path>" right after the subcommand, so every test talks to
 * that one file. Refusal cases, whether from parameter tables or from odd import files, compare
 * the bank before and after the command. Further tests cover two concurrent adds, outputs that
 * name the open bank, a record damaged directly through sqlite3, and endless standard input to
 * render.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

#include "core/wordproblems/QuestionBank.h"
#include "test_words_run.h"

using namespace pellumo::clitest;

namespace {

class CliBank : public ::testing::Test {
protected:
    // Opening the path makes an empty bank, so the first record added is number 1.
    void SetUp() override {
        // An empty bank, so that record numbers are known.
        ASSERT_TRUE(pellumo::core::QuestionBank::open(std::filesystem::path(bank)).bank);
    }

    // Turns {"list"} into bank list --bank <path>, so args must hold at least the subcommand.
    CliResult bankCommand(std::vector<std::string> args) {
        args.insert(args.begin(), "bank");
        args.insert(args.begin() + 2, {"--bank", bank});
        return runCli(dir, args);
    }

    CliResult addNoun(const std::string& noun) {
        return bankCommand(
            {"add-noun", "--grade", "7", "--noun", noun, "--unit", "个", "--category", "水果"});
    }

    // dir is declared before bank, so it is constructed first; the initialiser of bank uses it.
    ScratchDir dir;
    std::string bank = dir / "bank.edb";
};

// The formula's lower-case <sz1> is stored as <SZ1> and × as *. The second formula names <SZ2>,
// which its text lacks, so it is refused with that tag named, and the list shows only the first
// template.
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

// Numbers follow table order across kinds: noun 1, template 2, noun 3. The template's text is also
// normalised, with tags in upper case, full-width ＳＺ１ as SZ1, and full-width punctuation as ASCII.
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
    // After record 1 is removed the records are numbered again: the template becomes 1 and 梨
    // becomes 2, so removing 3 now fails.
    const auto removed = bankCommand({"remove", "1"});
    ASSERT_EQ(removed.status, 0) << removed.err;
    const auto lines = linesOf(bankCommand({"list"}).out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 2), "1\t");
    EXPECT_EQ(lines[1], "2\t名|全年级|梨|个|水果|");
    EXPECT_EQ(bankCommand({"remove", "3"}).status, 1);
}

// name gives the test's suffix, args the bank command, status the expected exit status, and
// mentions text the error must contain.
struct AddRefusal {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string mentions;
};

class CliBankRefusal : public CliBank, public ::testing::WithParamInterface<AddRefusal> {};

// Comparing the export before and after shows that a refused command changed no record.
TEST_P(CliBankRefusal, leavesTheBankAsItWas) {
    ASSERT_EQ(addNoun("苹果").status, 0);
    const auto before = bankCommand({"export"}).out;
    const auto result = bankCommand(GetParam().args);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
    EXPECT_EQ(bankCommand({"export"}).out, before);
}

// The cases expect status 1 for refused content and status 2 for a bad argument or an unknown
// subcommand.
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

// A bank exported and imported into a second bank lists the same. Importing the same file again
// adds nothing and reports 导入0条.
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

// The bank under another name must never be the output of a command that has it open.
TEST_F(CliBank, outputOverTheOpenBank_isRefused_andTheBankIsByteIdentical) {
    ASSERT_EQ(bankCommand({"import", std::string(PELLUMO_SOURCE_DATA) + "/starter_bank.txt"}).status, 0);
    std::filesystem::create_symlink(bank, dir / "link.EDB");
    const std::string before = readAll(bank);
    // Three names for the one file are tried: the path itself, a symlink with an upper-case
    // suffix, and a path through ".".
    for (const std::string& target :
         std::vector<std::string>{bank, dir / "link.EDB", (dir.path() / "." / "bank.edb").string()}) {
        const auto exported = bankCommand({"export", "-o", target});
        EXPECT_EQ(exported.status, 1) << target;
        EXPECT_NE(exported.err.find("程序的题库文件"), std::string::npos) << exported.err;
        EXPECT_NE(exported.err.find("[open-bank]"), std::string::npos) << exported.err;
        const auto words =
            runCli(dir, {"generate", "--words", "--grade", "1", "--bank", bank, "--seed", "1", "-o", target});
        EXPECT_EQ(words.status, 1) << words.err;
        EXPECT_NE(words.err.find("[open-bank]"), std::string::npos) << words.err;
    }
    // No refused write touched the bank's bytes, and the symlink was not replaced by a file.
    EXPECT_EQ(readAll(bank), before);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.EDB"));
}

TEST_F(CliBank, twoCommandsAddingTheSameTemplateAtOnce_oneIsRefused) {
    // Each round starts two processes adding the same template at once, and each appends its exit
    // status to one file. The text differs per round, so only the pair within a round can clash.
    // In total there must be kRounds successes, kRounds refusals and kRounds stored templates.
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        std::string one =
            pellumo::clitest::quoted(PELLUMO_CLI) + " bank add-template --bank " +
            pellumo::clitest::quoted(bank) +
            " --grade 1 --semester 0 --difficulty 0 --operation 0 --category 一共 --text " +
            pellumo::clitest::quoted("第" + std::to_string(round) + "轮<MC1>有<SZ1>个,一共多少个?") +
            " >/dev/null 2>&1; echo $? >> " + pellumo::clitest::quoted(dir / "status");
        // Both commands run in the background, and wait lets sh return only after both have
        // written their status.
        const std::string both = "(" + one + ") & (" + one + ") & wait";
        ASSERT_EQ(std::system(("sh -c " + pellumo::clitest::quoted(both)).c_str()), 0);
    }
    const auto statuses = linesOf(readAll(dir / "status"));
    ASSERT_EQ(statuses.size(), 2u * kRounds);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "0"), kRounds);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "1"), kRounds);
    EXPECT_EQ(linesOf(bankCommand({"list", "--kind", "templates"}).out).size(),
              static_cast<std::size_t>(kRounds));
}

struct ImportRefusal {
    const char* name;
    // Makes the file to import inside the scratch folder and returns its path.
    std::function<std::string(const ScratchDir& dir)> file;
    std::string mentions;
};

class CliImportRefusal : public CliBank, public ::testing::WithParamInterface<ImportRefusal> {};

// An import refused at once writes nothing to standard output, says the bank was not changed, and
// leaves its bytes as they were.
TEST_P(CliImportRefusal, endsAtOnceWithAMessage_andTheBankIsUnchanged) {
    ASSERT_EQ(addNoun("苹果").status, 0);
    const std::string before = readAll(bank);
    const auto result = bankCommand({"import", GetParam().file(dir)});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("题库没有改动"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
    EXPECT_EQ(readAll(bank), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CliImportRefusal,
    ::testing::Values(
        ImportRefusal{"endlessDevice", [](const ScratchDir&) { return std::string("/dev/zero"); },
                      "不是普通文件"},
        ImportRefusal{"folder", [](const ScratchDir& d) { return d.path().string(); }, "文件夹"},
        ImportRefusal{"overTheCap",
                      [](const ScratchDir& d) {
                          const std::string file = d / "huge.txt";
                          std::ofstream(file) << "名|全年级|梨|个|水果|\n";
                          // The file is one byte over 64 MiB; resizing leaves it sparse, so the
                          // test takes little disk.
                          std::filesystem::resize_file(file, 64u * 1024 * 1024 + 1); // sparse
                          return file;
                      },
                      "64 MB"},
        ImportRefusal{"gbkFile",
                      [](const ScratchDir& d) {
                          const std::string file = d / "gbk.txt";
                          // "名|全年级|梨|个|水果|" saved in code page 936.
                          std::ofstream(file, std::ios::binary)
                              << "\xC3\xFB|\xC8\xAB\xC4\xEA\xBC\xB6|\xC0\xE6|\xB8\xF6|\xCB\xAE\xB9\xFB|\n";
                          return file;
                      },
                      "请用UTF-8保存"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both a bank command and a word-problem generate refuse a bank whose folder is missing, and
// neither creates that folder.
TEST(CliBankPath, aBankInAFolderThatDoesNotExist_isRefused_andNoFolderIsMade) {
    ScratchDir dir;
    const std::string bank = (dir.path() / "没有" / "题库.EDB").string();
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"bank", "list", "--bank", bank}, {"generate", "--words", "--grade", "1", "--bank", bank}}) {
        const auto result = runCli(dir, args);
        EXPECT_EQ(result.status, 1) << args[0];
        EXPECT_NE(result.err.find("不存在"), std::string::npos) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "没有"));
}

TEST_F(CliBank, aDamagedRecord_isListedAsDamagedWithItsNumber) {
    ASSERT_EQ(addNoun("苹果").status, 0);
    ASSERT_EQ(addNoun("梨").status, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(bank.c_str(), &db), SQLITE_OK);
    // Writes raw bytes into column 类1 of record seq 2 directly through sqlite3, outside
    // pellumo-cli.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE bank_records SET 类1 = CAST(X'E6A2FF' AS TEXT) WHERE seq = 2", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Listing still succeeds: record 1 reads normally, and record 2 is shown as damaged with its
    // number instead of stopping the list.
    const auto listed = bankCommand({"list"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const auto lines = linesOf(listed.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1\t名|全年级|苹果|个|水果|");
    EXPECT_EQ(lines[1], "2\t（第2条记录已损坏，文字无法读出）");
}

// render --plain fed /dev/zero must stop at the 64 MB limit with status 1 and leave standard
// output empty.
TEST(CliRender, endlessStandardInput_endsAtOnceWithAMessage) {
    ScratchDir dir;
    const std::string command = pellumo::clitest::quoted(PELLUMO_CLI) + " render --plain </dev/zero >" +
                                pellumo::clitest::quoted(dir / "out") + " 2>" +
                                pellumo::clitest::quoted(dir / "err");
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_NE(readAll(dir / "err").find("64 MB"), std::string::npos) << readAll(dir / "err");
    EXPECT_TRUE(readAll(dir / "out").empty());
}

} // namespace
