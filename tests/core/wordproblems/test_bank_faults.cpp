// The question bank under faults: a writer killed at random moments, a full disk, and a bank file
// or folder that may not be written. Every reopened bank must be readable and hold every record
// whose write was reported as done; a write that cannot be done says why and changes nothing.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "../output/FailingDisk.h"
#include "BankTestSupport.h"
#include "core/wordproblems/QuestionBank.h"

using namespace pellumo::core;
using pellumo::test::TempDir;
using pellumo::test::templateRecord;

namespace {

BankRecord recordWithText(const std::string& text) {
    return templateRecord(2, 1, 1, 2, "故障", text + "<SZ1>");
}

std::vector<std::string> textsOf(const QuestionBank& bank) {
    std::vector<std::string> texts;
    for (const auto& record : *bank.snapshot())
        texts.push_back(record.text);
    return texts;
}

void writeAll(int fd, const std::string& line) {
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(7);
        done += static_cast<std::size_t>(n);
    }
}

// The writer: adds single records, adds batches of three, and modifies records at random. Before
// each write it announces the change ("A text", "B text", "M number text") and after its commit
// it reports "C"; "R" says that it has opened the bank. It never stops by itself; the test kills it.
[[noreturn]] void runWriter(const std::filesystem::path& file, int fd, unsigned seed, int round) {
    auto opened = QuestionBank::open(file);
    if (!opened.bank)
        _exit(3);
    QuestionBank& bank = *opened.bank;
    writeAll(fd, "R\n");
    std::mt19937 rng(seed);
    for (int i = 0;; ++i) {
        const std::string text = "第" + std::to_string(round) + "轮第" + std::to_string(i) + "次";
        const int count = bank.recordCount();
        const int what = std::uniform_int_distribution<int>(0, 2)(rng);
        BankResult result;
        if (what == 2 && count > 0) {
            const int number = std::uniform_int_distribution<int>(1, count)(rng);
            writeAll(fd, "M " + std::to_string(number) + " " + text + "\n");
            result = bank.modify(number, recordWithText(text));
        } else if (what == 1) {
            writeAll(fd, "B " + text + "\n");
            result = bank.addAll(
                {recordWithText(text + "甲"), recordWithText(text + "乙"), recordWithText(text + "丙")});
        } else {
            writeAll(fd, "A " + text + "\n");
            result = bank.add(recordWithText(text));
        }
        if (!result)
            _exit(4);
        writeAll(fd, "C\n");
    }
}

// The bank's texts after one announced change.
std::vector<std::string> applied(std::vector<std::string> texts, const std::string& change) {
    const char op = change[0];
    if (op == 'A') {
        texts.push_back(change.substr(2) + "<SZ1>");
    } else if (op == 'B') {
        for (const char* part : {"甲", "乙", "丙"})
            texts.push_back(change.substr(2) + part + "<SZ1>");
    } else if (op == 'M') {
        const std::size_t space = change.find(' ', 2);
        const auto number = static_cast<std::size_t>(std::stoi(change.substr(2, space - 2)));
        texts.at(number - 1) = change.substr(space + 1) + "<SZ1>";
    }
    return texts;
}

std::string readAll(int fd) {
    std::string content;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            content.append(buffer, static_cast<std::size_t>(n));
    return content;
}

TEST(BankFaultTest, writerKilledAtRandomMoments_leavesEveryCommittedRecord) {
    constexpr int kKills = 50;
    TempDir dir;
    const auto file = dir / "题库.EDB";
    ASSERT_TRUE(QuestionBank::open(file).bank);

    std::vector<std::string> expected; // the bank's texts after every committed change
    std::mt19937 rng(20240612);
    int commits = 0;
    int cutInFlight = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const unsigned seed = static_cast<unsigned>(rng());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runWriter(file, fds[1], seed, round);
        }
        close(fds[1]);
        // The kill falls at a random moment after the writer has committed a random number of
        // changes (none to three), so it meets every phase of a write.
        std::string reports;
        const int commitsBeforeKill = std::uniform_int_distribution<int>(0, 3)(rng);
        auto countOf = [&reports](const std::string& line) {
            int count = 0;
            for (std::size_t at = reports.find(line); at != std::string::npos;
                 at = reports.find(line, at + 1))
                ++count;
            return count;
        };
        while (countOf("R\n") == 0 || countOf("C\n") < commitsBeforeKill) {
            char buffer[256];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            ASSERT_GT(n, 0) << "the writer ended before its kill";
            reports.append(buffer, static_cast<std::size_t>(n));
        }
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 20000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with " << WEXITSTATUS(status);
        reports += readAll(fds[0]);
        close(fds[0]);
        std::optional<std::string> pending;
        std::size_t start = 0;
        for (std::size_t end = reports.find('\n'); end != std::string::npos;
             start = end + 1, end = reports.find('\n', start)) {
            const std::string line = reports.substr(start, end - start);
            if (line == "R")
                continue;
            if (line == "C") {
                ASSERT_TRUE(pending);
                expected = applied(expected, *pending);
                pending.reset();
                ++commits;
            } else {
                pending = line;
            }
        }

        auto reopened = QuestionBank::open(file);
        ASSERT_TRUE(reopened.bank) << "after kill " << round << ": " << reopened.error;
        const auto texts = textsOf(*reopened.bank);
        if (pending && texts == applied(expected, *pending)) {
            // The change was committed just before the kill cut its report short.
            expected = texts;
            ++cutInFlight;
        }
        ASSERT_EQ(texts, expected) << "after kill " << round;
    }
    // The writer got to work (the checks above were not vacuous).
    EXPECT_GE(commits, kKills);
    std::cout << kKills << " kills survived, " << commits << " reported commits, " << cutInFlight
              << " commits whose report the kill cut off, " << expected.size() << " records\n";
}

BankRecord largeRecord(int i) {
    return recordWithText(std::string(150, 'a' + i % 26) + std::to_string(i));
}

class FullDiskTest : public ::testing::TestWithParam<std::uintmax_t> {};

// The bank file may not grow beyond its size plus the parameter (a full disk).
TEST_P(FullDiskTest, writeFailsWithAMessage_andTheBankKeepsEveryRecord) {
    TempDir dir;
    const auto file = dir / "题库.EDB";
    auto opened = QuestionBank::open(file);
    ASSERT_TRUE(opened.bank);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(opened.bank->add(largeRecord(i)));
    const auto before = textsOf(*opened.bank);

    std::vector<BankRecord> many;
    for (int i = 100; i < 800; ++i)
        many.push_back(largeRecord(i));
    BankResult added, modified;
    {
        FailingDisk disk(static_cast<rlim_t>(std::filesystem::file_size(file) + GetParam()));
        added = opened.bank->addAll(many);
        modified = opened.bank->modify(1, largeRecord(999));
        if (GetParam() > 0) {
            EXPECT_TRUE(modified) << "a change in place needs no room: " << modified.message;
        }
    }
    EXPECT_FALSE(added);
    EXPECT_NE(added.message.find("题库写入失败："), std::string::npos) << added.message;
    EXPECT_NE(added.message.find("磁盘空间不足"), std::string::npos) << added.message;

    auto expected = before;
    if (modified)
        expected[0] = largeRecord(999).text;
    if (!modified) {
        EXPECT_FALSE(modified.message.empty());
    }
    EXPECT_EQ(textsOf(*opened.bank), expected);
    opened.bank.reset();
    auto reopened = QuestionBank::open(file);
    ASSERT_TRUE(reopened.bank) << reopened.error;
    EXPECT_EQ(textsOf(*reopened.bank), expected);
    // With room again, the same write goes through.
    EXPECT_TRUE(reopened.bank->addAll(many));
}

// 0: the file may not grow at all; 4 KiB and 64 KiB: part of the new pages fit.
INSTANTIATE_TEST_SUITE_P(Room, FullDiskTest, ::testing::Values(0u, 4096u, 65536u));

// Runs body in a child process that may not write to files it does not own, even when the tests
// run as the superuser; returns the child's exit status (0 when every check held).
int asUnprivilegedUser(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(90);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

struct ReadOnlyCase {
    const char* name;
    bool fileReadOnly;
    bool folderReadOnly;
};

class ReadOnlyBankTest : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyBankTest, opensForReading_refusesWritesWithAMessage_andLosesNothing) {
    TempDir dir;
    const auto folder = dir / "bank";
    const auto file = folder / "题库.EDB";
    {
        auto opened = QuestionBank::open(file);
        ASSERT_TRUE(opened.bank);
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(opened.bank->add(largeRecord(i)));
    }
    namespace fs = std::filesystem;
    const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto all = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
    fs::permissions(dir.path(), all);
    fs::permissions(folder, GetParam().folderReadOnly ? readable | fs::perms::owner_exec |
                                                            fs::perms::group_exec | fs::perms::others_exec
                                                      : all);
    fs::permissions(file, GetParam().fileReadOnly ? readable : all);

    // 1: no bank, 2: it has lost records, 3: a write went through, 4: a refusal without a reason
    // (for a write-protected file: without saying so), 5: the bank does not know it is read-only,
    // 6: a read-only folder not named as the cause.
    const int status = asUnprivilegedUser([&] {
        auto opened = QuestionBank::open(file);
        if (!opened.bank)
            return 1;
        if (opened.bank->recordCount() != 5)
            return 2;
        if (GetParam().fileReadOnly && !opened.bank->isReadOnly())
            return 5;
        for (const BankResult& result : {opened.bank->add(largeRecord(50)),
                                         opened.bank->modify(1, largeRecord(51)), opened.bank->remove(2)}) {
            if (result)
                return 3;
            if (result.message.empty() ||
                (GetParam().fileReadOnly && result.message.find("只读") == std::string::npos))
                return 4;
            if (GetParam().folderReadOnly && !GetParam().fileReadOnly &&
                result.message.find("文件夹“" + folder.string() + "”不能写入") == std::string::npos)
                return 6;
        }
        return opened.bank->recordCount() == 5 ? 0 : 2;
    });
    EXPECT_EQ(status, 0);

    fs::permissions(folder, all);
    fs::permissions(file, all);
    auto reopened = QuestionBank::open(file);
    ASSERT_TRUE(reopened.bank) << reopened.error;
    EXPECT_EQ(reopened.bank->recordCount(), 5);
    EXPECT_EQ(reopened.bank->record(1)->text, largeRecord(0).text);
}

INSTANTIATE_TEST_SUITE_P(Permissions, ReadOnlyBankTest,
                         ::testing::Values(ReadOnlyCase{"readOnlyFile", true, false},
                                           ReadOnlyCase{"readOnlyFolder", false, true},
                                           ReadOnlyCase{"readOnlyFileAndFolder", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadOnlyBankTest, writeProtectedFirstVersionBank_isReadWithoutFormulas_andLeftAsItWas) {
    TempDir dir;
    const auto file = dir / "题库.EDB";
    pellumo::test::makeFirstVersionBank(file);
    const std::string before = pellumo::test::readFile(file);
    namespace fs = std::filesystem;
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // 1: no bank, 2: records lost or changed, 3: not read-only.
    const int status = asUnprivilegedUser([&] {
        auto opened = QuestionBank::open(file);
        if (!opened.bank)
            return 1;
        if (opened.bank->recordCount() != 2 || opened.bank->record(2)->text.empty() ||
            !opened.bank->record(2)->formula.empty())
            return 2;
        return opened.bank->isReadOnly() ? 0 : 3;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(pellumo::test::readFile(file), before);
}

// A bank without any write bit is left alone also by a process the system lets write anything (the
// superuser, as these tests often run): it is opened for reading, and every write is refused.
TEST(ReadOnlyBankTest, writeProtectedBank_isHonouredEvenWhereTheSystemWouldAllowWriting) {
    TempDir dir;
    const auto file = dir / "题库.EDB";
    {
        auto opened = QuestionBank::open(file);
        ASSERT_TRUE(opened.bank);
        ASSERT_TRUE(opened.bank->add(largeRecord(1)));
    }
    namespace fs = std::filesystem;
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = pellumo::test::readFile(file);
    auto opened = QuestionBank::open(file);
    ASSERT_TRUE(opened.bank) << opened.error;
    EXPECT_TRUE(opened.bank->isReadOnly());
    const BankResult added = opened.bank->add(largeRecord(2));
    EXPECT_FALSE(added);
    EXPECT_NE(added.message.find("只读"), std::string::npos) << added.message;
    EXPECT_FALSE(opened.bank->remove(1));
    opened.bank.reset();
    EXPECT_EQ(pellumo::test::readFile(file), before);
}

} // namespace
