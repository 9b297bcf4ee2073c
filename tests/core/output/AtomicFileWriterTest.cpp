/*
 * Exercises writeFileAtomically, which puts bytes at a target path and returns a WriteOutcome
 * holding ok, a WriteFailure reason and a message that names the file. The fixture gives each test
 * its own empty folder. A success must leave only the target, holding exactly the new bytes; a
 * refusal or failure must leave the older file and the folder as they were. ProtectedFile marks,
 * and a bank or mistake-book header, make a path refused. A table of targets is written in forked
 * children, so a file-size limit stays in the child, and the folder is compared before and after.
 * Old program temporaries go at the next write.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "FailingDisk.h"
#include "core/output/AtomicFileWriter.h"
#include "core/output/ProtectedFile.h"
#include "core/output/TemporaryFiles.h"

using namespace pellumo::core;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode, so NUL, "\r\n" and 0xFF bytes come back unchanged for the byte-for-byte
// comparisons.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts every entry, hidden ones included, so a count of 1 shows that no temporary stayed beside
// the target.
int entryCount(const fs::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++count;
    return count;
}

class AtomicFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep separate runs and separate tests out of each
        // other's folders.
        m_folder =
            fs::temp_directory_path() / ("pellumo_atomic_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears a folder of that name left by an earlier killed run before creating it afresh.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        // Owner permissions come back first because one test leaves the folder read-only, and
        // remove_all could not delete its entries otherwise.
        fs::permissions(m_folder, fs::perms::owner_all);
        fs::remove_all(m_folder);
    }
    fs::path m_folder;
};

TEST_F(AtomicFileWriterTest, newAndExistingTargets_holdExactlyTheNewBytes_andNoTemporaryRemains) {
    const fs::path target = m_folder / "题目 1.TXT";
    // The explicit length 6 keeps the embedded NUL, which a plain literal would end the string at.
    const std::string first("a\0b\r\n\xFF", 6);
    ASSERT_TRUE(writeFileAtomically(target, first).ok);
    EXPECT_EQ(readAll(target), first);

    // Shorter and then empty content show that the old, longer bytes are cut away rather than left
    // at the end.
    ASSERT_TRUE(writeFileAtomically(target, "short").ok);
    EXPECT_EQ(readAll(target), "short");
    ASSERT_TRUE(writeFileAtomically(target, "").ok);
    EXPECT_EQ(readAll(target), "");
    EXPECT_EQ(entryCount(m_folder), 1);
}

TEST_F(AtomicFileWriterTest, failedWrite_leavesOlderFileIntact_andSaysWhy) {
    const fs::path target = m_folder / "old.RTF";
    { std::ofstream(target, std::ios::binary) << "older content"; }
    WriteOutcome outcome;
    {
        // Kept to its own block so it is in force only for the write, not for the checks below.
        FailingDisk disk;
        outcome = writeFileAtomically(target, std::string(4096, 'x'));
    }
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("old.RTF"), std::string::npos) << outcome.error;
    // The message names both the file and the disk-full wording, so the user sees what failed and
    // why.
    EXPECT_NE(outcome.error.find("磁盘空间不足"), std::string::npos) << outcome.error;
    EXPECT_EQ(readAll(target), "older content");
    EXPECT_EQ(entryCount(m_folder), 1) << "the temporary file is removed";
}

TEST_F(AtomicFileWriterTest, readOnlyFolder_givesError_andOlderFileIntact) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    const fs::path target = m_folder / "old.TXT";
    { std::ofstream(target, std::ios::binary) << "older"; }
    // Read and execute without write: the folder can still be listed and entered, but no new entry
    // can be made in it.
    fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec);
    const WriteOutcome outcome = writeFileAtomically(target, "new");
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("权限"), std::string::npos) << outcome.error;
    EXPECT_EQ(readAll(target), "older");
}

TEST_F(AtomicFileWriterTest, missingFolderOrFolderAsTarget_isRefused) {
    EXPECT_FALSE(writeFileAtomically(m_folder / "none" / "a.TXT", "x").ok);
    // A folder standing at the target's name is refused and must survive as a folder.
    fs::create_directory(m_folder / "x.TXT");
    const WriteOutcome outcome = writeFileAtomically(m_folder / "x.TXT", "x");
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(fs::is_directory(m_folder / "x.TXT"));
}

// ---------------------------------------------------------------------------------------------
// A table of targets: each is written in a child process (so that a file size limit standing for
// a full disk stays there), and every entry of the folder around the target is compared before
// and after, so a write that touches anything else is caught.

// Every entry of a folder: its kind and, for files, its bytes; for links, where they point.
std::map<std::string, std::string> folderState(const fs::path& folder) {
    // symlink_status records a link as a link instead of following it. A file's permissions are
    // part of its value, so a write that changes a mode or replaces a link shows up as a
    // difference.
    std::map<std::string, std::string> state;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto status = entry.symlink_status();
        std::string& value = state[entry.path().filename().string()];
        if (fs::is_symlink(status))
            value = "link:" + fs::read_symlink(entry.path()).string();
        else if (fs::is_regular_file(status))
            value = "file:" + std::to_string(static_cast<unsigned>(status.permissions())) + ":" +
                    readAll(entry.path());
        else if (fs::is_directory(status))
            value = "folder";
        else
            value = "special";
    }
    return state;
}

// One row of the target table. expected is the reason the child must report. fileSizeLimit is
// applied only in the child; RLIM_INFINITY means no limit.
struct TargetCase {
    const char* name;
    // Prepares the folder and gives the path to write.
    std::function<fs::path(const fs::path& folder)> prepare;
    WriteFailure expected;
    // The entry whose content becomes the new bytes (a link's target); empty when nothing changes.
    const char* written;
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

void put(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Inheriting the fixture gives every row its own fresh folder.
class AtomicTargetTest : public AtomicFileWriterTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(AtomicTargetTest, refusesOrWritesOnlyWhatItShould_andTouchesNothingElse) {
    const TargetCase& param = GetParam();
    put(m_folder / "题库.EDB", "the open bank");
    put(m_folder / "neighbour.TXT", "a file next to the target");
    // The bank stays marked for the whole test, and the child inherits that state through fork.
    const ProtectedFile bank(m_folder / "题库.EDB");
    const fs::path target = param.prepare(m_folder);
    // Taken after prepare, so whatever the row created counts as expected; only the written entry
    // is then overridden.
    auto expected = folderState(m_folder);
    const std::string bytes = "new content\r\n新的内容";
    // The expected entry keeps the file's current permissions, so a successful write must preserve
    // the mode, for example owner read and write on real.TXT.
    if (*param.written)
        expected[param.written] =
            "file:" +
            std::to_string(static_cast<unsigned>(fs::status(m_folder / param.written).permissions())) + ":" +
            bytes;

    // The child reports back over this pipe as "reason number, newline, message".
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // SIGXFSZ is ignored, so going past the limit makes the write call fail instead of killing
        // the child. The 25 bytes of new content exceed the 8-byte limit of the aFullDisk row.
        if (param.fileSizeLimit != RLIM_INFINITY) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{param.fileSizeLimit, param.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const WriteOutcome outcome = writeFileAtomically(target, bytes);
        const std::string report = std::to_string(static_cast<int>(outcome.reason)) + "\n" + outcome.error;
        // _exit skips the test framework's shutdown in the forked copy; exit status 1 marks any
        // failure.
        [[maybe_unused]] const auto sent = ::write(pipeEnds[1], report.data(), report.size());
        ::_exit(outcome.ok ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[512];
    // Reads until end of file, which comes only once the parent has closed its own write end and
    // the child has exited.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal, for example SIGXFSZ, fails here instead of being read as an exit
    // code.
    ASSERT_TRUE(WIFEXITED(status));

    const auto lineEnd = report.find('\n');
    // The text before the first newline is the numeric WriteFailure, and the rest is the message.
    const auto reason = static_cast<WriteFailure>(std::stoi(report.substr(0, lineEnd)));
    const std::string message = report.substr(lineEnd + 1);
    EXPECT_EQ(reason, param.expected) << message;
    EXPECT_EQ(WEXITSTATUS(status), param.expected == WriteFailure::None ? 0 : 1);
    if (param.expected != WriteFailure::None) {
        // On refusal, the message must carry the reason's words and the target's file name.
        EXPECT_NE(message.find(writeFailureText(param.expected)), std::string::npos) << message;
        EXPECT_NE(message.find(target.filename().string()), std::string::npos) << message;
    }
    // Compares every entry, the bank and the neighbour included, so any write beyond the expected
    // one fails the case.
    EXPECT_EQ(folderState(m_folder), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AtomicTargetTest,
    ::testing::Values(TargetCase{"openBankItself", [](const fs::path& f) { return f / "题库.EDB"; },
                                 WriteFailure::OpenBank, ""},
                      TargetCase{"openBankThroughASymlink",
                                 [](const fs::path& f) {
                                     // A relative link to the bank must be refused like the bank
                                     // itself.
                                     fs::create_symlink("题库.EDB", f / "link.EDB");
                                     return f / "link.EDB";
                                 },
                                 WriteFailure::OpenBank, ""},
                      TargetCase{"openBankByAnotherName",
                                 [](const fs::path& f) {
                                     fs::create_hard_link(f / "题库.EDB", f / "copy.EDB");
                                     // A hard link shares the bank's file, and the "." segment
                                     // means the path differs from the bank's even as text.
                                     return f / "." / "copy.EDB";
                                 },
                                 WriteFailure::OpenBank, ""},
                      TargetCase{"anExistingPartFileIsLeftAlone",
                                 [](const fs::path& f) {
                                     // The folder comparison requires the user's own 题目.TXT.part
                                     // to keep its bytes while 题目.TXT is replaced.
                                     put(f / "题目.TXT.part", "the user's own file");
                                     put(f / "题目.TXT", "older");
                                     return f / "题目.TXT";
                                 },
                                 WriteFailure::None, "题目.TXT"},
                      TargetCase{"aFifo",
                                 [](const fs::path& f) {
                                     ::mkfifo((f / "pipe").c_str(), 0644);
                                     // A FIFO at the target is refused, and it stays in place as a
                                     // special entry.
                                     return f / "pipe";
                                 },
                                 WriteFailure::NotRegularFile, ""},
                      TargetCase{"aFolder",
                                 [](const fs::path& f) {
                                     fs::create_directory(f / "题目.RTF");
                                     return f / "题目.RTF";
                                 },
                                 WriteFailure::IsFolder, ""},
                      TargetCase{"aWriteProtectedFile",
                                 [](const fs::path& f) {
                                     put(f / "保护.TXT", "keep me");
                                     // Read-only for owner and group, so the write is refused as
                                     // write-protected.
                                     fs::permissions(f / "保护.TXT",
                                                     fs::perms::owner_read | fs::perms::group_read);
                                     return f / "保护.TXT";
                                 },
                                 WriteFailure::WriteProtected, ""},
                      TargetCase{"aSymlinkWritesItsTarget_andStaysALink",
                                 [](const fs::path& f) {
                                     // The link's target receives the bytes and keeps owner read
                                     // and write, while link.TXT is still a link to it afterwards.
                                     put(f / "real.TXT", "older");
                                     fs::permissions(f / "real.TXT",
                                                     fs::perms::owner_read | fs::perms::owner_write);
                                     fs::create_symlink("real.TXT", f / "link.TXT");
                                     return f / "link.TXT";
                                 },
                                 WriteFailure::None, "real.TXT"},
                      TargetCase{"aMissingFolder", [](const fs::path& f) { return f / "没有" / "题目.TXT"; },
                                 WriteFailure::FolderMissing, ""},
                      TargetCase{"aFullDisk",
                                 [](const fs::path& f) {
                                     // With the 8-byte limit the write fails as a full disk, and
                                     // "older" must remain.
                                     put(f / "题目.DOC", "older");
                                     return f / "题目.DOC";
                                 },
                                 WriteFailure::DiskFull, "", 8}),
    [](const auto& info) { return std::string(info.param.name); });

// Every reason other than None must have words for the user and a code other than "other".
TEST(WriteFailureTest, everyReasonHasChineseWordsAndACode) {
    for (const WriteFailure reason :
         {WriteFailure::FolderMissing, WriteFailure::NoPermission, WriteFailure::DiskFull,
          WriteFailure::IsFolder, WriteFailure::NotRegularFile, WriteFailure::WriteProtected,
          WriteFailure::OpenBank, WriteFailure::ProgramFile, WriteFailure::NoFileName,
          WriteFailure::ReadOnlyDisk, WriteFailure::NameTooLong}) {
        EXPECT_FALSE(writeFailureText(reason).empty());
        EXPECT_NE(writeFailureCode(reason), "other");
    }
    // The errno mapping turns ENOSPC into DiskFull and EACCES into NoPermission.
    EXPECT_EQ(writeFailureOf(ENOSPC), WriteFailure::DiskFull);
    EXPECT_EQ(writeFailureOf(EACCES), WriteFailure::NoPermission);
}

TEST(ProtectedFileTest, theMarkEndsWithItsObject) {
    const fs::path file = fs::temp_directory_path() / ("pellumo_protected_" + std::to_string(::getpid()));
    put(file, "bank");
    {
        // While the mark lives, the file counts as protected and a write to it is refused; once
        // the block ends, the same write succeeds.
        const ProtectedFile mark(file);
        EXPECT_TRUE(ProtectedFile::isProtected(file));
        EXPECT_FALSE(writeFileAtomically(file, "x").ok);
    }
    EXPECT_FALSE(ProtectedFile::isProtected(file));
    EXPECT_TRUE(writeFileAtomically(file, "x").ok);
    fs::remove(file);
}

// The mistake book and the settings file are protected by their place even before they exist,
// and by identity under any other name once they do.
TEST_F(AtomicFileWriterTest, programFiles_areRefusedByPlaceAndIdentity_forEveryRole) {
    const fs::path book = m_folder / "错题本.db";
    const fs::path settings = m_folder / "sub" / "Pellumo.ini";
    // These marks give the paths a role, so a refusal speaks of a program file rather than the
    // open bank.
    const ProtectedFile bookMark(book, ProtectedFile::Role::MistakeBook);
    const ProtectedFile settingsMark(settings, ProtectedFile::Role::Settings);
    // The book does not exist yet and the path goes through ".", yet the write is refused by place
    // and creates nothing.
    const WriteOutcome early = writeFileAtomically(m_folder / "." / "错题本.db", "sheet");
    EXPECT_EQ(early.reason, WriteFailure::ProgramFile);
    EXPECT_NE(early.error.find("错题本文件"), std::string::npos) << early.error;
    EXPECT_FALSE(fs::exists(book));

    put(book, "book");
    fs::create_directories(settings.parent_path());
    put(settings, "[panel]\n");
    // A hard link, a symlink and a path through ".." each lead to a protected file and must each
    // be refused.
    fs::create_hard_link(book, m_folder / "another-name.db");
    fs::create_symlink(settings, m_folder / "link.ini");
    for (const fs::path& target : {book, m_folder / "another-name.db", m_folder / "link.ini",
                                   m_folder / "sub" / ".." / "sub" / "Pellumo.ini"}) {
        const WriteOutcome outcome = writeFileAtomically(target, "sheet");
        EXPECT_EQ(outcome.reason, WriteFailure::ProgramFile) << target;
        EXPECT_NE(outcome.error.find("不能覆盖"), std::string::npos) << outcome.error;
    }
    EXPECT_EQ(readAll(book), "book");
    EXPECT_EQ(readAll(settings), "[panel]\n");
    EXPECT_TRUE(ProtectedFile::sameFile(book, m_folder / "another-name.db"));
    // sameFile also matches by place for a path that does not exist.
    EXPECT_TRUE(ProtectedFile::sameFile(m_folder / "new.txt", m_folder / "sub" / ".." / "new.txt"));
    EXPECT_FALSE(ProtectedFile::sameFile(m_folder / "new.txt", book));
}

// A bank or a mistake book of the program is known by the mark in its header, wherever it lies and
// whoever uses it; another SQLite file is an ordinary target.
TEST_F(AtomicFileWriterTest, anyBankOrMistakeBook_isKnownByItsContent) {
    // Builds a 100-byte SQLite header, with the mark stored most significant byte first at offset
    // 68. A mark of 0x12345678 gives bytes 12 34 56 78 there, followed by 4000 filler bytes.
    const auto database = [](std::uint32_t mark) {
        std::string header("SQLite format 3", 16);
        header.resize(100, '\0');
        for (int i = 0; i < 4; ++i)
            header[68 + i] = static_cast<char>((mark >> (24 - 8 * i)) & 0xFF);
        return header + std::string(4000, 'd');
    };
    put(m_folder / "a.EDB", database(kBankFileMark));
    put(m_folder / "b.db", database(kMistakeBookFileMark));
    put(m_folder / "other.db", database(0x12345678));
    EXPECT_EQ(writeFileAtomically(m_folder / "a.EDB", "sheet").reason, WriteFailure::OpenBank);
    // Neither file is marked by a ProtectedFile here, so the header alone decides, and the bytes
    // stay unchanged.
    EXPECT_EQ(writeFileAtomically(m_folder / "b.db", "sheet").reason, WriteFailure::ProgramFile);
    EXPECT_EQ(readAll(m_folder / "a.EDB"), database(kBankFileMark));
    EXPECT_EQ(readAll(m_folder / "b.db"), database(kMistakeBookFileMark));
    EXPECT_TRUE(writeFileAtomically(m_folder / "other.db", "sheet").ok);
}

TEST_F(AtomicFileWriterTest, noFileName_isSaidSo) {
    // An empty path and a folder path ending in a separator both carry no file name.
    for (const fs::path& target : {fs::path(), m_folder / ""}) {
        const WriteOutcome outcome = writeFileAtomically(target, "x");
        EXPECT_EQ(outcome.reason, WriteFailure::NoFileName) << target;
        EXPECT_NE(outcome.error.find("没有给出文件名"), std::string::npos) << outcome.error;
    }
}

// A name that uses the whole file-name limit is written: the temporary's name is short.
TEST_F(AtomicFileWriterTest, aTargetNameOf254Bytes_isWritten) {
    // 250 'a' characters plus ".pdf" make 254 bytes, so a temporary named from the target plus a
    // suffix could pass the usual 255-byte name limit.
    const std::string name = std::string(250, 'a') + ".pdf";
    ASSERT_EQ(name.size(), 254u);
    const WriteOutcome outcome = writeFileAtomically(m_folder / name, "pdf");
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(readAll(m_folder / name), "pdf");
    EXPECT_EQ(entryCount(m_folder), 1);
}

// Stale leftovers of killed writes are removed at the next write to the folder; young ones (a write
// under way) and everyone else's files stay.
TEST_F(AtomicFileWriterTest, staleTemporariesOfTheProgram_goAtTheNextWrite_othersStay) {
    // temporaryPathIn gives names in the program's own temporary format. The three stale ones are
    // backdated past kStaleTemporaryAge by a minute, while young keeps the current time.
    const fs::path stale = temporaryPathIn(m_folder, ".tmp");
    const fs::path staleBank = temporaryPathIn(m_folder, ".new");
    // A bank temporary's "-journal" companion counts as stale with it.
    fs::path staleJournal = staleBank;
    staleJournal += "-journal";
    const fs::path young = temporaryPathIn(m_folder, ".tmp");
    for (const fs::path& file : {stale, staleBank, staleJournal, young})
        put(file, "left over");
    // These names resemble temporaries without matching the program's format; they are backdated
    // as well, so age alone must not get them removed.
    const std::vector<std::string> foreign{"X.tmp", "out.pdf.12345.tmp", ".pellumo-short.tmp",
                                           ".pellumo-ABCDEFGHIJKLMNOP.tmp", "题库.EDB.123.new"};
    for (const std::string& name : foreign)
        put(m_folder / name, "someone else's");
    const auto old = fs::file_time_type::clock::now() - kStaleTemporaryAge - std::chrono::minutes(1);
    for (const fs::path& file : {stale, staleBank, staleJournal})
        fs::last_write_time(file, old);
    for (const std::string& name : foreign)
        fs::last_write_time(m_folder / name, old);
    // An old folder carrying a temporary's name is not removed; only files are.
    const fs::path folderOfThatName = temporaryPathIn(m_folder, ".tmp");
    fs::create_directory(folderOfThatName);
    fs::last_write_time(folderOfThatName, old);

    // A write to any file in the folder triggers the cleanup checked below.
    ASSERT_TRUE(writeFileAtomically(m_folder / "题目.TXT", "new").ok);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(staleBank));
    EXPECT_FALSE(fs::exists(staleJournal));
    EXPECT_TRUE(fs::exists(young));
    EXPECT_TRUE(fs::is_directory(folderOfThatName));
    for (const std::string& name : foreign)
        EXPECT_TRUE(fs::exists(m_folder / name)) << name;
    EXPECT_TRUE(isProgramTemporaryName(stale.filename()));
    EXPECT_FALSE(isProgramTemporaryName("X.tmp"));
}

} // namespace
