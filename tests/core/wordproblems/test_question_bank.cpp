/*
 * Tests the SQLite-backed QuestionBank on its own and through files. It covers record numbering,
 * field round-trips and capacity limits; opening, creating and upgrading bank files; and refusing
 * foreign or damaged files while leaving them untouched. It also covers change counting and
 * listeners, two connections sharing one file, and a writer process killed mid-write. Records are
 * addressed by a 1-based number in table order, which removal recomputes, while each record's key
 * stays distinct. The helpers build templates that differ by text and read back a bank's texts or
 * a folder's file names.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "BankTestSupport.h"
#include "core/wordproblems/BankText.h"
#include "core/wordproblems/EditorLogic.h"
#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/SqliteDatabase.h"

using namespace pellumo::core;
using pellumo::test::readFile;
using pellumo::test::starterSource;
using pellumo::test::TempDir;
using pellumo::test::templateRecord;
using pellumo::test::writeFile;

namespace {

// Puts i into the text so records can be told apart by their text alone.
BankRecord numbered(int i) {
    return templateRecord(1, 0, 0, 0, "一共", "第" + std::to_string(i) + "题<MC1>有<SZ1><DW1><MC1>");
}

std::vector<std::string> texts(const QuestionBank& bank) {
    std::vector<std::string> result;
    // The snapshot lists the records in number order.
    for (const auto& record : *bank.snapshot())
        result.push_back(record.text);
    return result;
}

// Lists the names in the folder itself, not in its subfolders.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(QuestionBankTest, recordsAreNumberedInTableOrder_andRemovalRenumbers) {
    auto bank = QuestionBank::createInMemory();
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(bank->add(numbered(i)));
    ASSERT_EQ(bank->recordCount(), 10);

    // Removing number 5 moves records 6 to 10 down to numbers 5 to 9.
    ASSERT_TRUE(bank->remove(5));
    EXPECT_EQ(bank->recordCount(), 9);
    EXPECT_EQ(bank->record(5)->text, numbered(6).text);
    EXPECT_EQ(bank->record(4)->text, numbered(4).text);
    EXPECT_EQ(bank->record(9)->text, numbered(10).text);
    // Numbers outside 1 to the record count give an empty result, both past the end (10) and at 0.
    EXPECT_FALSE(bank->record(10));
    EXPECT_FALSE(bank->record(0));

    // A new record goes to the end, so here it gets number 10.
    ASSERT_TRUE(bank->add(numbered(11)));
    EXPECT_EQ(bank->record(10)->text, numbered(11).text);

    ASSERT_TRUE(bank->modify(2, numbered(22)));
    EXPECT_EQ(bank->record(2)->text, numbered(22).text);
    EXPECT_EQ(bank->recordCount(), 10);
}

TEST(QuestionBankTest, keyOfARemovedLastRecord_isNeverGivenToALaterRecord) {
    auto bank = QuestionBank::createInMemory();
    ASSERT_TRUE(bank->add(numbered(1)));
    ASSERT_TRUE(bank->add(numbered(2)));
    // keyOf identifies the record itself rather than its position. After record 2 is removed and
    // another is added, the new number 2 must carry a different key, and the old key no longer
    // maps to any number.
    const auto removedKey = bank->keyOf(2);
    ASSERT_TRUE(bank->remove(2));
    ASSERT_TRUE(bank->add(numbered(3)));
    EXPECT_NE(bank->keyOf(2), removedKey);
    EXPECT_EQ(bank->numberOfKey(removedKey), 0);
}

TEST(QuestionBankTest, allFieldsRoundTrip) {
    auto bank = QuestionBank::createInMemory();
    BankRecord record;
    // Extreme ints, quotes, semicolons and SQL-like text must all come back equal to what was
    // stored.
    record.kind = 3;
    record.grade = -5;
    record.operation = 2147483647;
    record.difficulty = -2147483647 - 1;
    for (std::size_t i = 0; i < record.categories.size(); ++i)
        record.categories[i] = "类" + std::to_string(i) + " |'\"";
    record.text = "文本 with 'quotes' and ; -- ";
    record.semester = 9;
    record.formula = "(<SZ1>+<SZ2>)*2 'x'";
    ASSERT_TRUE(bank->add(record));
    EXPECT_EQ(*bank->record(1), record);
}

TEST(QuestionBankTest, writesToMissingNumbers_failWithoutChange) {
    auto bank = QuestionBank::createInMemory();
    ASSERT_TRUE(bank->add(numbered(1)));
    // 0, 2 (one past a count of 1) and -1 name no record. Each write fails, gives a message and
    // leaves the bank as it was.
    for (const int number : {0, 2, -1}) {
        EXPECT_FALSE(bank->remove(number)) << number;
        const auto modified = bank->modify(number, numbered(9));
        EXPECT_FALSE(modified) << number;
        EXPECT_FALSE(modified.message.empty());
    }
    EXPECT_EQ(texts(*bank), std::vector<std::string>{numbered(1).text});
}

struct CapacityCase {
    const char* name;
    // Field 12 is the text; fields 5 to 11 are categories[0] to categories[6].
    int field; // 5 … 12
    std::string value;
    bool fits;
};

class BankCapacityTest : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(BankCapacityTest, textsOverCapacity_areRefusedNamingFieldAndLimit) {
    const auto& param = GetParam();
    BankRecord record = numbered(1);
    if (param.field == 12)
        record.text = param.value;
    else
        record.categories[static_cast<std::size_t>(param.field - 5)] = param.value;

    auto bank = QuestionBank::createInMemory();
    // One record is stored first so that modify(1) has a target. The same record is both added and
    // written over record 1, and the two writes must succeed or fail together.
    ASSERT_TRUE(bank->add(numbered(0)));
    const auto added = bank->add(record);
    const auto modified = bank->modify(1, record);
    EXPECT_EQ(static_cast<bool>(added), param.fits);
    EXPECT_EQ(static_cast<bool>(modified), param.fits);
    if (param.fits) {
        EXPECT_EQ(bank->recordCount(), 2);
        EXPECT_EQ(*bank->record(2), record);
        return;
    }
    // A refused add adds nothing, and a refused modify keeps the old record.
    EXPECT_EQ(bank->recordCount(), 1);
    EXPECT_EQ(*bank->record(1), numbered(0));
    EXPECT_NE(added.message.find(std::string(fieldName(param.field))), std::string::npos) << added.message;
    // The value with byte 0xF0 is refused for what it contains rather than its length, so its
    // message is checked only for the field name.
    if (param.value.find("\xF0") == std::string::npos) {
        EXPECT_NE(added.message.find(std::to_string(fieldCapacity(param.field))), std::string::npos)
            << added.message;
    }
}

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The cases show each Chinese character counting as two against a limit. A category holds 20 ASCII
// characters or 10 Chinese ones, so 19 ASCII plus one Chinese (21) fails. The text holds 200, so
// 100 Chinese characters fit and one more "?" fails.
INSTANTIATE_TEST_SUITE_P(Capacities, BankCapacityTest,
                         ::testing::Values(CapacityCase{"category20Ascii", 5, std::string(20, 'a'), true},
                                           CapacityCase{"category21Ascii", 5, std::string(21, 'a'), false},
                                           CapacityCase{"category10Chinese", 11, repeat("苹", 10), true},
                                           CapacityCase{"category11Chinese", 8, repeat("苹", 11), false},
                                           CapacityCase{"category19AsciiPlusChinese", 6,
                                                        std::string(19, 'a') + "果", false},
                                           CapacityCase{"text200", 12, repeat("题", 100), true},
                                           CapacityCase{"text201", 12, repeat("题", 100) + "?", false},
                                           CapacityCase{"characterOutsideGbk", 7, "\xF0\x9F\x8D\x8E", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuestionBankFileTest, missingFile_isCreatedWithStarterContent_andReopenedUnchanged) {
    TempDir dir;
    const auto file = dir / "题库.EDB";
    // A missing file is created and filled from the starter source, with no notice.
    auto first = QuestionBank::open(file, starterSource());
    ASSERT_TRUE(first.bank) << first.error;
    EXPECT_TRUE(first.created);
    EXPECT_TRUE(first.notice.empty()) << first.notice;

    const auto expected = parseBankText(readFile(starterSource()));
    ASSERT_FALSE(expected.error);
    EXPECT_EQ(*first.bank->snapshot(), expected.records);
    // Closing the bank before listing the folder shows that only the bank file remains, with no
    // side files.
    first.bank.reset();
    EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"题库.EDB"});

    const auto bytes = readFile(file);
    auto second = QuestionBank::open(file, starterSource());
    ASSERT_TRUE(second.bank) << second.error;
    EXPECT_FALSE(second.created);
    EXPECT_EQ(second.bank->recordCount(), static_cast<int>(expected.records.size()));
    second.bank.reset();
    // Opening an existing bank and closing it again must not change one byte.
    EXPECT_EQ(readFile(file), bytes);
}

TEST(QuestionBankFileTest, missingStarterSource_givesEmptyBankAndANotice) {
    TempDir dir;
    // Both the "sub" folder and the starter source are missing. The bank is still created, empty,
    // with a notice.
    auto opened = QuestionBank::open(dir / "sub" / "题库.EDB", dir / "no-such-starter.txt");
    ASSERT_TRUE(opened.bank) << opened.error;
    EXPECT_TRUE(opened.created);
    EXPECT_EQ(opened.bank->recordCount(), 0);
    EXPECT_FALSE(opened.notice.empty());
}

TEST(QuestionBankFileTest, writesPersistAcrossReopening) {
    TempDir dir;
    const auto file = dir / "bank.edb";
    {
        auto opened = QuestionBank::open(file);
        ASSERT_TRUE(opened.bank);
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(opened.bank->add(numbered(i)));
        ASSERT_TRUE(opened.bank->remove(1));
    }
    auto reopened = QuestionBank::open(file);
    ASSERT_TRUE(reopened.bank) << reopened.error;
    EXPECT_EQ(texts(*reopened.bank), (std::vector<std::string>{numbered(2).text, numbered(3).text}));
}

// Files that exist at the bank's path but are not a bank of ours.
struct ForeignFile {
    const char* name;
    // make writes the foreign file at the given path.
    std::function<void(const std::filesystem::path&)> make;
};

class ForeignBankFileTest : public ::testing::TestWithParam<ForeignFile> {};

TEST_P(ForeignBankFileTest, isReportedAndLeftByteForByteUntouched) {
    TempDir dir;
    const auto file = dir / "题库.EDB";
    GetParam().make(file);
    // The bytes and the folder listing are saved so the test can show that opening changed
    // neither.
    const auto before = readFile(file);
    const auto namesBefore = filesIn(dir.path());

    auto opened = QuestionBank::open(file, starterSource());
    EXPECT_FALSE(opened.bank);
    EXPECT_FALSE(opened.created);
    EXPECT_FALSE(opened.error.empty());
    EXPECT_NE(opened.error.find("题库.EDB"), std::string::npos) << opened.error;

    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(filesIn(dir.path()), namesBefore);
}

// ASSERT here ends only this helper, not the calling test.
void makeOurBank(const std::filesystem::path& file) {
    auto opened = QuestionBank::open(file, starterSource());
    ASSERT_TRUE(opened.bank) << opened.error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ForeignBankFileTest,
    ::testing::Values(
        ForeignFile{"emptyFile", [](const auto& file) { writeFile(file, ""); }},
        ForeignFile{"plainText", [](const auto& file) { writeFile(file, "这不是题库\r\n"); }},
        ForeignFile{"randomBytes",
                    [](const auto& file) {
                        // A fixed seed makes the bytes the same on every run.
                        std::mt19937 rng(7);
                        std::string bytes(8192, '\0');
                        for (auto& b : bytes)
                            b = static_cast<char>(rng());
                        writeFile(file, bytes);
                    }},
        ForeignFile{"truncatedHeader",
                    [](const auto& file) {
                        makeOurBank(file);
                        // Cutting a real bank to 60 bytes ends it inside SQLite's 100-byte file
                        // header.
                        std::filesystem::resize_file(file, 60);
                    }},
        ForeignFile{"truncatedPages",
                    [](const auto& file) {
                        makeOurBank(file);
                        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2 + 100);
                    }},
        ForeignFile{"corruptedPages",
                    [](const auto& file) {
                        makeOurBank(file);
                        auto bytes = readFile(file);
                        // Overwrites every seventh byte from offset 4096 onward and leaves the
                        // first 4096 bytes intact.
                        for (std::size_t i = 4096; i < bytes.size(); i += 7)
                            bytes[i] = static_cast<char>(0xA5);
                        writeFile(file, bytes);
                    }},
        ForeignFile{"otherSqliteDatabase",
                    [](const auto& file) {
                        SqliteDatabase db(file, SqliteDatabase::Mode::ReadWriteCreate);
                        // The file is a SQLite database with a table named bank_records, but that
                        // table has another shape.
                        db.exec("CREATE TABLE bank_records (a TEXT); INSERT INTO bank_records VALUES ('x')");
                    }},
        ForeignFile{"ourTableWithAnUnknownColumn",
                    [](const auto& file) {
                        pellumo::test::makeFirstVersionBank(file);
                        SqliteDatabase db(file, SqliteDatabase::Mode::ReadWrite);
                        db.exec("ALTER TABLE bank_records ADD COLUMN 备注 TEXT");
                    }},
        ForeignFile{"ourMarkWithoutOurTable",
                    [](const auto& file) {
                        SqliteDatabase db(file, SqliteDatabase::Mode::ReadWriteCreate);
                        // The file carries the application id the bank uses as its mark, but has
                        // no bank table.
                        db.exec("PRAGMA application_id = 1346718786; CREATE TABLE other (a TEXT)");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuestionBankFileTest, firstVersionBank_getsTheFormulaColumnOnce_andKeepsEveryRecord) {
    TempDir dir;
    const auto file = dir / "题库.EDB";
    pellumo::test::makeFirstVersionBank(file);
    {
        auto opened = QuestionBank::open(file);
        ASSERT_TRUE(opened.bank) << opened.error;
        ASSERT_EQ(opened.bank->recordCount(), 2);
        EXPECT_EQ(*opened.bank->record(1), BankRecord::makeNoun(7, "苹果", "个", "水果", ""));
        EXPECT_EQ(*opened.bank->record(2),
                  templateRecord(1, 1, 0, 0, "一共", "树上有<SZ1><DW1><MC1>,又结了<SZ2><DW1>?", "水果"));
        auto withFormula = *opened.bank->record(2);
        // The formula ends with its unit placeholder, as in the generator's templates.
        withFormula.formula = "<SZ1>+<SZ2><DW1>";
        ASSERT_TRUE(opened.bank->modify(2, withFormula));
    }
    {
        SqliteDatabase db(file, SqliteDatabase::Mode::ReadOnly);
        // After the upgrade, user_version is 3 and each of the three new columns exists exactly
        // once.
        EXPECT_EQ(db.queryInt("PRAGMA user_version"), 3);
        EXPECT_EQ(db.queryInt("SELECT count(*) FROM pragma_table_info('bank_records') WHERE name IN "
                              "('算式', '数量', '分步')"),
                  3);
    }
    // A second open must keep both records and the formula written after the upgrade.
    auto reopened = QuestionBank::open(file);
    ASSERT_TRUE(reopened.bank) << reopened.error;
    EXPECT_EQ(reopened.bank->recordCount(), 2);
    EXPECT_EQ(reopened.bank->record(2)->formula, "<SZ1>+<SZ2><DW1>");
}

TEST(QuestionBankFileTest, folderAtBankPath_isReportedAndKept) {
    TempDir dir;
    const auto file = dir / "题库.EDB";
    // A folder stands where the bank file would go. It must be refused and left as a folder.
    std::filesystem::create_directory(file);
    auto opened = QuestionBank::open(file, starterSource());
    EXPECT_FALSE(opened.bank);
    EXPECT_FALSE(opened.error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST(QuestionBankFileTest, unreadableFile_isReportedAndKept) {
    // Root bypasses file permissions, so the open would not fail and the test could not check
    // anything.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not apply to root";
    TempDir dir;
    const auto file = dir / "题库.EDB";
    makeOurBank(file);
    // Removes every permission so the open cannot read the bank.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    auto opened = QuestionBank::open(file, starterSource());
    EXPECT_FALSE(opened.bank);
    EXPECT_FALSE(opened.error.empty());
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
}

TEST(QuestionBankChangeTest, writesBumpTheCounter_andTellListeners) {
    auto bank = QuestionBank::createInMemory();
    int calls = 0;
    // The id returned here is what removeChangeListener takes.
    const int id = bank->addChangeListener([&] { ++calls; });
    const auto start = bank->changeCount();
    ASSERT_TRUE(bank->add(numbered(1)));
    ASSERT_TRUE(bank->modify(1, numbered(2)));
    // The 30-character category is over capacity, so this modify fails without bumping the counter
    // or calling the listener. That leaves three counted writes.
    EXPECT_FALSE(bank->modify(1, templateRecord(1, 0, 0, 0, std::string(30, 'x'), "x")));
    ASSERT_TRUE(bank->remove(1));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(bank->changeCount(), start + 3);
    // Once the listener is removed, later writes no longer call it.
    bank->removeChangeListener(id);
    ASSERT_TRUE(bank->add(numbered(1)));
    EXPECT_EQ(calls, 3);
}

TEST(QuestionBankChangeTest, changesByAnotherConnection_areSeen) {
    TempDir dir;
    const auto file = dir / "bank.edb";
    auto a = QuestionBank::open(file);
    auto b = QuestionBank::open(file);
    ASSERT_TRUE(a.bank && b.bank);
    const auto countBefore = b.bank->changeCount();
    ASSERT_TRUE(a.bank->add(numbered(1)));
    // b sees a's write through the shared file, both in its record count and its change count.
    EXPECT_EQ(b.bank->recordCount(), 1);
    EXPECT_GT(b.bank->changeCount(), countBefore);
    ASSERT_TRUE(b.bank->remove(1));
    EXPECT_EQ(a.bank->recordCount(), 0);
}

// A child process writes batches of ten records, one transaction each, until it is killed. The
// bank must open afterwards and hold only whole batches: every kill leaves the old or the new bank.
TEST(QuestionBankDurabilityTest, killDuringWrites_leavesReadableBankOfWholeTransactions) {
    TempDir dir;
    const auto file = dir / "题库.EDB";
    makeOurBank(file);
    const int starterCount = static_cast<int>(parseBankText(readFile(starterSource())).records.size());
    std::mt19937 rng(20240601);
    std::size_t batchesSeen = 0;
    for (int round = 0; round < 5; ++round) {
        // The writer reports its first committed batch, so that every kill lands among writes
        // however slowly a loaded machine lets it start.
        int started[2];
        // The child writes one byte after its first batch. The parent blocks in read until then.
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never returns. It writes until it is killed, and each failure exits with its
        // own code (3 to 6), which fails the WIFSIGNALED check below.
        if (child == 0) {
            close(started[0]);
            auto opened = QuestionBank::open(file);
            if (!opened.bank)
                _exit(3);
            for (int batch = 0;; ++batch) {
                std::vector<BankRecord> records;
                for (int i = 0; i < 10; ++i)
                    records.push_back(templateRecord(1, 1, 2, 8, "批次",
                                                     "第" + std::to_string(round) + "轮批次" +
                                                         std::to_string(batch) + "的第" + std::to_string(i) +
                                                         "条记录 <SZ1>"));
                if (!opened.bank->addAll(records))
                    _exit(4);
                // Batches 2, 5, 8 and so on lose their last record in a separate transaction, so
                // those batches hold 9 records.
                if (batch % 3 == 2 && !opened.bank->remove(opened.bank->recordCount()))
                    _exit(5);
                if (batch == 0 && (write(started[1], "1", 1) != 1 || close(started[1]) != 0))
                    _exit(6);
            }
        }
        // The parent closes its write end so that read returns 0, rather than blocking, if the
        // child dies before signalling.
        close(started[1]);
        char signal = 0;
        const auto got = read(started[0], &signal, 1);
        close(started[0]);
        ASSERT_EQ(got, 1) << "the writer stopped before its first batch";
        // Kills the child at a random moment 20 to 200 ms into its writing.
        std::uniform_int_distribution<int> pause(20, 200);
        usleep(static_cast<useconds_t>(pause(rng)) * 1000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with " << WEXITSTATUS(status);

        auto reopened = QuestionBank::open(file);
        ASSERT_TRUE(reopened.bank) << reopened.error;
        const auto records = reopened.bank->snapshot();
        // Every starter record must survive. Only the records after them are checked as batches.
        ASSERT_GE(static_cast<int>(records->size()), starterCount);
        // A batch is ten records; every third batch lost its last record in a second transaction.
        std::map<std::string, int> perBatch;
        for (std::size_t i = static_cast<std::size_t>(starterCount); i < records->size(); ++i) {
            const auto& text = (*records)[i].text;
            // Groups records by the text before "的", such as "第0轮批次3". The round number keeps
            // batches from different rounds apart.
            perBatch[text.substr(0, text.find("的"))] += 1;
        }
        for (const auto& [batch, count] : perBatch)
            EXPECT_TRUE(count == 10 || count == 9) << batch << " holds " << count << " records";
        batchesSeen += perBatch.size();
    }
    // The writer got to work before it was killed (the checks above were not vacuous).
    EXPECT_GE(batchesSeen, 5u);
}

} // namespace

namespace {

TEST(QuestionBankAddNewTest, skipsDuplicatesOfTheBankAndOfTheList_asTheBankIsInsideTheLock) {
    TempDir dir;
    const auto file = dir / "题库.EDB";
    auto mine = QuestionBank::open(file);
    auto other = QuestionBank::open(file);
    ASSERT_TRUE(mine.bank && other.bank);
    const auto apple = BankRecord::makeNoun(7, "苹果", "个", "水果", "");
    const auto pear = BankRecord::makeNoun(7, "梨", "个", "水果", "");
    ASSERT_EQ(mine.bank->recordCount(), 0);
    // Another process adds the apple after this one last looked.
    ASSERT_TRUE(other.bank->add(apple));
    // The apple is already in the bank through the other connection, and the second pear repeats
    // the first. One record is added and two are skipped, and both connections see two records.
    const auto result = mine.bank->addNew({apple, pear, pear});
    ASSERT_TRUE(result.written) << result.written.message;
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.skipped, 2);
    EXPECT_EQ(mine.bank->recordCount(), 2);
    EXPECT_EQ(other.bank->recordCount(), 2);
}

TEST(QuestionBankFileTest, aMissingFileOrFolder_isRefusedWhenAsked_andNothingIsCreated) {
    TempDir dir;
    for (const auto& file : {dir / "没有的文件夹" / "题库.EDB", dir / "B.EBD"}) {
        // Missing::Refuse turns a missing file into an error instead of creating one. This holds
        // whether the parent folder is missing or the file alone is.
        const auto refused = QuestionBank::open(file, starterSource(), QuestionBank::Missing::Refuse);
        EXPECT_FALSE(refused.bank);
        EXPECT_NE(refused.error.find("题库文件不存在："), std::string::npos) << refused.error;
        EXPECT_NE(refused.error.find("用 bank init 新建"), std::string::npos) << refused.error;
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // The missing folder is not created either.
    EXPECT_FALSE(std::filesystem::exists(dir / "没有的文件夹"));
}

TEST(QuestionBankFileTest, create_makesANewBankFromTheStarter_butNeverOverAnExistingFile) {
    TempDir dir;
    const auto file = dir / "新题库.EDB";
    const auto made = QuestionBank::create(file, starterSource());
    ASSERT_TRUE(made.bank) << made.error;
    EXPECT_TRUE(made.created);
    EXPECT_GT(made.bank->recordCount(), 0);
    writeFile(dir / "notes.EDB", "the user's own file");
    // create refuses any existing file, whether it is a bank or not, and leaves it unchanged.
    for (const auto& existing : {file, dir / "notes.EDB"}) {
        const std::string before = readFile(existing);
        const auto refused = QuestionBank::create(existing, starterSource());
        EXPECT_FALSE(refused.bank);
        EXPECT_NE(refused.error.find("已经存在"), std::string::npos) << refused.error;
        EXPECT_EQ(readFile(existing), before);
    }
    // Unlike open, create fails when the parent folder does not exist.
    EXPECT_FALSE(QuestionBank::create(dir / "没有" / "题库.EDB", starterSource()).bank);
}

TEST(QuestionBankFileTest, creation_leavesTheUsersFilesBesideTheBankAlone) {
    TempDir dir;
    const auto file = dir / "题库.EDB";
    // A file of the user's, named as the bank path plus ".new", must survive the bank's creation
    // unchanged.
    writeFile(dir / "题库.EDB.new", "the user's own file");
    ASSERT_TRUE(QuestionBank::open(file, starterSource()).bank);
    EXPECT_EQ(readFile(dir / "题库.EDB.new"), "the user's own file");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    // Exactly two entries must remain: the user's file and the new bank.
    EXPECT_EQ(entries, 2);
}

// SQLite keeps no checksums: a byte flipped inside a text passes its integrity check.
TEST(QuestionBankDamageTest, aRecordWhoseTextIsNotUtf8_isToldAsDamagedWithItsNumber) {
    TempDir dir;
    const auto file = dir / "题库.EDB";
    {
        auto opened = QuestionBank::open(file);
        ASSERT_TRUE(opened.bank);
        ASSERT_TRUE(opened.bank->add(BankRecord::makeNoun(7, "苹果", "个", "水果", "")));
        ASSERT_TRUE(opened.bank->add(templateRecord(1, 0, 0, 0, "一共", "<MC1>有<SZ1>个,一共多少个?")));
        ASSERT_TRUE(opened.bank->add(BankRecord::makeNoun(7, "梨", "个", "水果", "")));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // Writes raw bytes, cast to text, into the text of record 2 and into the first category of
    // record 3.
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE bank_records SET 文本 = CAST(X'3C4D43313EFF' AS TEXT) WHERE seq = 2; "
                           "UPDATE bank_records SET 类1 = CAST(X'C6BBB9FB' AS TEXT) WHERE seq = 3",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto reopened = QuestionBank::open(file);
    ASSERT_TRUE(reopened.bank) << reopened.error;
    const auto records = reopened.bank->snapshot();
    EXPECT_FALSE(hasDamagedText((*records)[0]));
    EXPECT_TRUE(hasDamagedText((*records)[1]));
    EXPECT_TRUE(hasDamagedText((*records)[2]));
    // On the problems page, column 12 shows the damage notice naming record 2, while column 1
    // still shows the grade.
    const auto problemRow = gridRowTexts((*records)[1], 1, EditorPage::Problems, 2);
    EXPECT_EQ(problemRow[12], damagedRecordNotice(2));
    EXPECT_NE(problemRow[12].find("第2条"), std::string::npos);
    EXPECT_EQ(problemRow[1], "一年级");
    // On the nouns page, column 5 shows the notice and columns 6 to 12 are blank.
    const auto nounRow = gridRowTexts((*records)[2], 2, EditorPage::Nouns, 3);
    EXPECT_EQ(nounRow[5], damagedRecordNotice(3));
    for (int column = 6; column <= 12; ++column)
        EXPECT_TRUE(nounRow[static_cast<std::size_t>(column)].empty());
    // Nothing else changes: the record is still there, as it was.
    EXPECT_EQ(reopened.bank->recordCount(), 3);
    // The stored bytes are read back as they are, not repaired or replaced.
    EXPECT_EQ((*records)[1].text, "<MC1>\xFF");
}

} // namespace
