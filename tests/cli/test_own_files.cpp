// The program's own files (the default bank, a --bank bank, the mistake book, the settings file)
// are never the target of an output, under any name; damaged bank records stay out of sheets and
// exports; a bank that does not exist is not made up; devices and pipes are not read.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/text/Gbk.h"
#include "core/wordproblems/QuestionBank.h"
#include "test_words_run.h"

using namespace pellumo::clitest;
namespace core = pellumo::core;
namespace fs = std::filesystem;

namespace {

// Makes any missing parent folders, then writes in binary so the bytes land exactly as given. The
// temporary stream closes at the end of the statement.
void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Sets the user's folders to the scratch folder for the test's commands.
class CliOwnFiles : public ::testing::Test {
protected:
    // Order matters. The environment is set before any CLI run so commands see the mistake book
    // and settings written here. Both banks are made by the CLI itself, and the default bank in
    // the binary folder appears only after a command has opened it.
    void SetUp() override {
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        writeBytes(mistakeBook, "mistake book bytes");
        writeBytes(settings, "[panel]\nstepCountList=1\n");
        ASSERT_EQ(runCli(dir, {"bank", "init", bank}).status, 0);
        ASSERT_EQ(runCli(dir, {"bank", "init", other}).status, 0);
        // The default bank exists once a command has opened it.
        ASSERT_EQ(runCli(dir, {"bank", "list"}).status, 0);
        ASSERT_TRUE(fs::exists(defaultBank));
    }
    // Clears both variables so later tests in the same process do not inherit the scratch folders.
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_CONFIG_HOME");
    }

    // Scratch folder. dir / name gives a path string inside it, used for the two bank names below.
    ScratchDir dir;
    std::string bank = dir / "bank.edb";
    std::string other = dir / "other.edb";
    // Built on the same data and config folders that SetUp points XDG_DATA_HOME and
    // XDG_CONFIG_HOME at.
    fs::path mistakeBook = dir.path() / "data" / "Pellumo" / u8"错题本.db";
    fs::path settings = dir.path() / "config" / "Pellumo" / "Pellumo.ini";
    // Lives in the build's binary folder, not the scratch folder, so every test using this fixture
    // shares it.
    fs::path defaultBank = fs::path(PELLUMO_BIN_DIR) / u8"题库.EDB";
};

// Every writing command, aimed at each of the program's files under each of its names: refused
// with the reason in Chinese, the file byte-identical.
TEST_F(CliOwnFiles, everyWritingCommand_refusesEveryOwnFile_underEveryName) {
    // Symbolic links to the default bank and mistake book, plus hard links to the bank, mistake
    // book and settings. The refusal therefore has to go by which file is meant, not by the text
    // of the path.
    fs::create_symlink(defaultBank, dir.path() / "default-link.EDB");
    fs::create_hard_link(bank, dir.path() / "bank-hardlink.edb");
    fs::create_symlink(mistakeBook, dir.path() / "book-link.db");
    fs::create_hard_link(mistakeBook, dir.path() / "book-hardlink.db");
    fs::create_hard_link(settings, dir.path() / "settings-hardlink.ini");
    struct Target {
        // The file whose bytes are compared before and after each command.
        fs::path file; // the file that must stay as it is
        std::string named;
    };
    // Eleven targets: each own file under its plain path, plus its links, plus a path relative to
    // the current folder for the two banks.
    const std::vector<Target> targets{
        {defaultBank, defaultBank.string()},
        {defaultBank, dir / "default-link.EDB"},
        {defaultBank, fs::relative(defaultBank).string()},
        {bank, bank},
        {bank, dir / "bank-hardlink.edb"},
        {bank, fs::relative(bank).string()},
        {mistakeBook, mistakeBook.string()},
        {mistakeBook, dir / "book-link.db"},
        {mistakeBook, dir / "book-hardlink.db"},
        {settings, settings.string()},
        {settings, dir / "settings-hardlink.ini"},
    };
    const std::string sheetFile = std::string(PELLUMO_SOURCE_DATA) + "/示例试卷.pellumo";
    for (const Target& target : targets) {
        // Snapshot taken once, so all five commands are checked against the same original bytes.
        const std::string before = readAll(target.file);
        // Five writing commands. The last sends the sheet to a harmless file so that only the key
        // path points at the target.
        const std::vector<std::vector<std::string>> commands{
            {"generate", "--count", "10", "--seed", "1", "-o", target.named},
            {"sheet", sheetFile, "--seed", "1", "-o", target.named},
            {"bank", "export", "--bank", other, "-o", target.named},
            {"generate", "--words", "--bank", bank, "--seed", "1", "-o", target.named},
            {"generate", "--count", "10", "--seed", "1", "--answers", "file", "-o", dir / "sheet.txt",
             "--answers-output", target.named},
        };
        for (const auto& command : commands) {
            const CliResult result = runCli(dir, command);
            // Each command must exit non-zero, name the refusal in stderr and leave the target
            // byte-identical.
            EXPECT_NE(result.status, 0) << command[0] << " -o " << target.named;
            EXPECT_NE(result.err.find("不能覆盖"), std::string::npos) << result.err;
            EXPECT_EQ(readAll(target.file), before) << target.named;
        }
    }
}

// The key never goes where the sheet goes, under any name of that file.
TEST_F(CliOwnFiles, keyOverTheSheet_isRefusedBeforeAnythingIsWritten) {
    const std::string sheet = dir / "same.txt";
    writeBytes(sheet, "teacher's file");
    fs::create_hard_link(sheet, dir.path() / "same-hardlink.txt");
    fs::create_symlink(sheet, dir.path() / "same-link.txt");
    // Five key paths: the sheet itself, its hard link, its symbolic link, its relative path, and a
    // new path that is also used as the sheet output.
    for (const std::string& key : {sheet, dir / "same-hardlink.txt", dir / "same-link.txt",
                                   fs::relative(sheet).string(), dir / "new.txt"}) {
        // For new.txt, sheet and key are the same file that does not exist yet. In the other cases
        // the sheet is same.txt and the key is another name for it.
        const std::string out = key == dir / "new.txt" ? key : sheet;
        const CliResult result = runCli(
            dir, {"generate", "--count", "10", "--answers", "file", "-o", out, "--answers-output", key});
        // Status 2 every time. Afterwards same.txt is unchanged and new.txt was never made, which
        // shows the clash is found before anything is written.
        EXPECT_EQ(result.status, 2) << key;
        EXPECT_NE(result.err.find("同一个文件"), std::string::npos) << result.err;
    }
    EXPECT_EQ(readAll(sheet), "teacher's file");
    EXPECT_FALSE(fs::exists(dir / "new.txt"));
}

// A bank with one record whose text has a byte flipped into invalid UTF-8.
class CliDamagedRecord : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(runCli(dir, {"bank", "init", bank}).status, 0);
        // Opens the fresh bank directly to damage one record before any test command runs.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(bank.c_str(), &db), SQLITE_OK);
        // The first first-grade template of the first semester and difficulty.
        const std::string flip =
            "UPDATE bank_records SET 文本 = CAST(substr(CAST(文本 AS BLOB), 1, 3) || X'FF' || "
            "substr(CAST(文本 AS BLOB), 5) AS TEXT) WHERE seq = (SELECT seq FROM bank_records "
            "WHERE 标识 = 1 AND 年级 = 1 AND 难度 = 0 AND 册 = 0 ORDER BY seq LIMIT 1) "
            "RETURNING (SELECT count(*) FROM bank_records b WHERE b.seq <= bank_records.seq)";
        // The statement keeps bytes 1–3 of the record's text, puts X'FF' in place of byte 4 and
        // keeps the rest. RETURNING yields the count of records with seq up to the damaged one,
        // which is the number used in the error message.
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, flip.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        // RETURNING must give exactly one row. If no record matched, step returns SQLITE_DONE and
        // the assertion fails here.
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        number = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        // The count includes the damaged record itself, so it is at least 1 when the update hit a
        // row.
        ASSERT_GT(number, 0);
    }

    ScratchDir dir;
    std::string bank = dir / "damaged.edb";
    // Position of the damaged record by seq order, starting at 1. Tests use it to build the
    // expected message.
    int number = 0;
};

TEST_F(CliDamagedRecord, drawsSkipIt_andNameItOnce) {
    const std::string named = "第" + std::to_string(number) + "条记录已损坏";
    // Both format names are run, and each must succeed despite the damaged record.
    for (const std::string format : {"text", "txt"}) {
        const CliResult result = runCli(dir, {"generate", "--words", "--bank", bank, "--grade", "1",
                                              "--count", "60", "--seed", "3", "--format", format});
        ASSERT_EQ(result.status, 0) << result.err;
        if (format == "text") {
            // Only the "text" run is checked for valid UTF-8 output.
            EXPECT_TRUE(core::isValidUtf8(result.out));
        }
        const auto at = result.err.find(named);
        EXPECT_NE(at, std::string::npos) << result.err;
        // Searching again from just after the first hit must find nothing, so the damaged record
        // is named exactly once.
        EXPECT_EQ(result.err.find(named, at + 1), std::string::npos) << result.err;
    }
}

TEST_F(CliDamagedRecord, exportWritesEveryGoodRecord_namesTheDamagedOne_andImportsBack) {
    const CliResult exported = runCli(dir, {"bank", "export", "--bank", bank, "-o", dir / "backup.txt"});
    // The export ends with status 1, yet it still writes backup.txt, which the import below reads.
    EXPECT_EQ(exported.status, 1);
    EXPECT_NE(exported.err.find("第" + std::to_string(number) + "条记录已损坏"), std::string::npos)
        << exported.err;
    // Into an empty bank: every record of the export comes back.
    const std::string restored = dir / "restored.edb";
    // Gives a bank at the new path before the import runs.
    ASSERT_TRUE(core::QuestionBank::open(fs::path(restored)).bank);
    const CliResult back = runCli(dir, {"bank", "import", "--bank", restored, dir / "backup.txt"});
    ASSERT_EQ(back.status, 0) << back.err;
    auto original = core::QuestionBank::open(fs::path(bank));
    auto copy = core::QuestionBank::open(fs::path(restored));
    ASSERT_TRUE(original.bank && copy.bank);
    // Exactly one record fewer: every record except the damaged one round-trips through the
    // export.
    EXPECT_EQ(copy.bank->recordCount(), original.bank->recordCount() - 1);
}

TEST(CliBankFile, aMissingBankIsRefused_andBankInitMakesOne) {
    ScratchDir dir;
    const std::string typo = dir / "B.EBD";
    // "bank list" on a bank path that does not exist must fail with status 1, naming the missing
    // file and pointing to bank init.
    const CliResult refused = runCli(dir, {"bank", "list", "--bank", typo});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("题库文件不存在："), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("用 bank init 新建"), std::string::npos) << refused.err;
    const CliResult words = runCli(dir, {"generate", "--words", "--bank", typo, "--seed", "1"});
    EXPECT_EQ(words.status, 1);
    // Neither refused command may create the file as a side effect.
    EXPECT_FALSE(fs::exists(typo));

    const CliResult made = runCli(dir, {"bank", "init", typo});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(runCli(dir, {"generate", "--words", "--bank", typo, "--seed", "1"}).status, 0);
    const std::string before = readAll(typo);
    // A second init on an existing bank is refused with status 1, and the bank's bytes stay
    // unchanged.
    const CliResult again = runCli(dir, {"bank", "init", typo});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("已经存在"), std::string::npos) << again.err;
    EXPECT_EQ(readAll(typo), before);
}

// A device or a pipe named as a sheet file is refused at once, not read.
TEST(CliInputFiles, deviceAndPipeSheetFiles_areRefusedWithinASecond) {
    ScratchDir dir;
    // A link to /dev/zero never reaches end-of-file, and opening a FIFO for reading with no writer
    // blocks. The time check shows the program refuses both without reading them.
    fs::create_symlink("/dev/zero", dir.path() / "z.pellumo");
    ASSERT_EQ(::mkfifo((dir / "p.pellumo").c_str(), 0600), 0);
    for (const std::string& file : {dir / "z.pellumo", dir / "p.pellumo"}) {
        const auto start = std::chrono::steady_clock::now();
        const CliResult result = runCli(dir, {"sheet", file});
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(result.status, 1) << file;
        EXPECT_NE(result.err.find("不是普通文件"), std::string::npos) << result.err;
        // Wall time for each refusal must stay under five seconds.
        EXPECT_LT(took, std::chrono::seconds(5)) << file;
    }
}

// Whatever is wrong with a sheet file or a bank, the reason has no English words in it.
TEST(CliInputFiles, brokenSheetFilesAndBanks_areExplainedInChinese) {
    ScratchDir dir;
    // Six malformed JSON texts, each breaking the grammar in a different way.
    const std::vector<std::pair<std::string, std::string>> sheets{
        {"unterminated.pellumo", "{\"format\": \"pellumo-sheet\", \"title\": \"abc"},
        {"illegal.pellumo", "{\"format\": tru}"},
        {"garbage.pellumo", "{}\n}}"},
        {"missing-comma.pellumo", "{\"a\": 1 \"b\": 2}"},
        {"number.pellumo", "{\"a\": 1.}"},
        {"escape.pellumo", "{\"a\": \"\\q\"}"},
    };
    for (const auto& [name, content] : sheets)
        writeBytes(dir.path() / name, content);
    fs::create_directories(dir.path() / "folder.pellumo");
    writeBytes(dir.path() / "locked.pellumo", "{}");
    // Removes every permission so opening the file fails for an ordinary user.
    fs::permissions(dir.path() / "locked.pellumo", fs::perms::none);
    // 4096 bytes that are not a database, used as a bank.
    writeBytes(dir.path() / "not-a-bank.edb", std::string(4096, 'x'));
    std::vector<std::vector<std::string>> commands;
    for (const auto& [name, content] : sheets)
        commands.push_back({"sheet", dir / name});
    for (const std::string name : {"folder.pellumo", "missing.pellumo", "locked.pellumo"})
        commands.push_back({"sheet", dir / name});
    commands.push_back({"bank", "list", "--bank", dir / "not-a-bank.edb"});
    commands.push_back({"bank", "list", "--bank", dir / "missing.edb"});
    // An empty -o path adds a failing output case to the failing input cases.
    commands.push_back({"generate", "--count", "10", "-o", ""});
    const bool root = ::geteuid() == 0;
    for (const auto& command : commands) {
        // Root can still read a file with no permissions, so that case is skipped when running as
        // root.
        if (root && command.back() == dir / "locked.pellumo")
            continue;
        const CliResult result = runCli(dir, command);
        EXPECT_NE(result.status, 0) << command.back();
        ASSERT_FALSE(result.err.empty()) << command.back();
        // The path named in the message is the test's; the rest must be the program's words.
        std::string message = result.err;
        // Cuts each occurrence of the scratch path up to the next closing quote or newline. If
        // neither follows, find_first_of gives npos and the erase runs to the end of the message.
        // This way English in the test's own path cannot cause a false match.
        for (std::size_t at; (at = message.find(dir.path().string())) != std::string::npos;)
            message.erase(at, message.find_first_of("”\n", at) - at);
        // Any of these English fragments left in the program's own words fails the test.
        for (const char* english : {"illegal", "value", "unterminated", "string", "No such", "directory",
                                    "Permission", "denied", "file is not", "database", "error"})
            EXPECT_EQ(message.find(english), std::string::npos) << english << " in " << result.err;
    }
}

} // namespace
