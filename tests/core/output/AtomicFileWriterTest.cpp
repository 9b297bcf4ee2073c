#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FailingDisk.h"
#include "core/output/AtomicFileWriter.h"

using namespace pellumo::core;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int entryCount(const fs::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++count;
    return count;
}

class AtomicFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder =
            fs::temp_directory_path() / ("pellumo_atomic_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        fs::permissions(m_folder, fs::perms::owner_all);
        fs::remove_all(m_folder);
    }
    fs::path m_folder;
};

TEST_F(AtomicFileWriterTest, newAndExistingTargets_holdExactlyTheNewBytes_andNoTemporaryRemains) {
    const fs::path target = m_folder / "题目 1.TXT";
    const std::string first("a\0b\r\n\xFF", 6);
    ASSERT_TRUE(writeFileAtomically(target, first).ok);
    EXPECT_EQ(readAll(target), first);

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
        FailingDisk disk;
        outcome = writeFileAtomically(target, std::string(4096, 'x'));
    }
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("old.RTF"), std::string::npos) << outcome.error;
    EXPECT_NE(outcome.error.find("磁盘空间不足"), std::string::npos) << outcome.error;
    EXPECT_EQ(readAll(target), "older content");
    EXPECT_EQ(entryCount(m_folder), 1) << "the temporary file is removed";
}

TEST_F(AtomicFileWriterTest, readOnlyFolder_givesError_andOlderFileIntact) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    const fs::path target = m_folder / "old.TXT";
    { std::ofstream(target, std::ios::binary) << "older"; }
    fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec);
    const WriteOutcome outcome = writeFileAtomically(target, "new");
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("权限"), std::string::npos) << outcome.error;
    EXPECT_EQ(readAll(target), "older");
}

TEST_F(AtomicFileWriterTest, missingFolderOrFolderAsTarget_isRefused) {
    EXPECT_FALSE(writeFileAtomically(m_folder / "none" / "a.TXT", "x").ok);
    fs::create_directory(m_folder / "x.TXT");
    const WriteOutcome outcome = writeFileAtomically(m_folder / "x.TXT", "x");
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(fs::is_directory(m_folder / "x.TXT"));
}

} // namespace
