#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <optional>

#include "BankTestSupport.h"
#include "core/wordproblems/BankLocation.h"

using namespace pellumo::core;
using pellumo::test::TempDir;

namespace {

// Makes a folder read-only for the duration of a test: its permissions, and for root (whom
// permissions do not stop) the file system's immutable flag.
class ReadOnly {
public:
    explicit ReadOnly(std::filesystem::path folder) : m_folder(std::move(folder)) {
        std::filesystem::permissions(m_folder,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        if (geteuid() == 0)
            m_immutable = setImmutable(true);
    }
    ~ReadOnly() {
        if (m_immutable)
            setImmutable(false);
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
    }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    // False where neither way works (root on a file system without the flag).
    bool holds() const {
        const auto probe = m_folder / "probe";
        const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0)
            return true;
        ::close(fd);
        std::filesystem::remove(probe);
        return false;
    }

private:
    bool setImmutable(bool on) {
        const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    std::filesystem::path m_folder;
    bool m_immutable = false;
};

// A copy of the program: "bin" with the executable's data beside it (portable) or in
// "share/pellumo" (installed).
void makeProgramCopy(const std::filesystem::path& root, bool installed) {
    std::filesystem::create_directories(root / "bin");
    const auto data = installed ? (root / "bin" / kInstalledDataFolder).lexically_normal() : root / "bin";
    std::filesystem::create_directories(data);
    pellumo::test::writeFile(data / kStarterBankName, "");
}

struct Layout {
    const char* name;
    bool installed;
    bool readOnly;
    bool bankInUserFolder;
};

class BankLocationLayouts : public ::testing::TestWithParam<Layout> {};

TEST_P(BankLocationLayouts, windowAndCommandLineResolveOneBank) {
    const Layout layout = GetParam();
    TempDir dir;
    makeProgramCopy(dir / "app", layout.installed);
    const auto bin = dir / "app" / "bin";
    const auto user = dir / "home" / "Pellumo";
    std::optional<ReadOnly> readOnly;
    if (layout.readOnly) {
        readOnly.emplace(bin);
        if (!readOnly->holds())
            GTEST_SKIP() << "this file system lets root write into any folder";
    }

    // The window and pellumo-cli both ask with their executable's folder and the user's folder.
    const BankLocation first = locateBank(bin, user);
    const BankLocation second = locateBank(bin, user);
    EXPECT_EQ(first.bankFile(), second.bankFile());
    EXPECT_EQ(first.installed, layout.installed);
    EXPECT_EQ(first.programFolder, layout.bankInUserFolder ? user : bin);
    EXPECT_EQ(first.bankFile(), bankFilePath(layout.bankInUserFolder ? user : bin));
    if (layout.bankInUserFolder)
        EXPECT_TRUE(std::filesystem::is_directory(user));
    else
        EXPECT_FALSE(std::filesystem::exists(user)); // nothing is made where it is not needed
    // The data that ships with the program is found where it was put.
    EXPECT_TRUE(std::filesystem::is_regular_file(first.starterBank())) << first.starterBank();
    EXPECT_EQ(first.dataFolder, layout.installed ? (bin / kInstalledDataFolder).lexically_normal() : bin);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BankLocationLayouts,
    ::testing::Values(Layout{"portableWritable", false, false, false},
                      Layout{"portableReadOnly", false, true, true},
                      Layout{"installedReadOnly", true, true, true},
                      // An installed program never writes into its installation, even as root.
                      Layout{"installedWritable", true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BankLocationTest, unusableFoldersStillNameAPlace) {
    TempDir dir;
    const auto aFile = dir / "plain-file";
    pellumo::test::writeFile(aFile, "x");
    const auto unusable = aFile / "sub"; // cannot exist: its parent is a file
    // Without a user folder the executable's folder stays, so that opening the bank there names
    // a real place in its error.
    EXPECT_EQ(locateBank(unusable, {}).programFolder, unusable);
    EXPECT_EQ(locateBank(unusable, dir / "user").programFolder, dir / "user");
    EXPECT_FALSE(isWritableFolder(unusable));
    EXPECT_FALSE(isWritableFolder({}));
}

TEST(BankLocationTest, writeProbeLeavesNothingBehind) {
    TempDir dir;
    const auto missing = dir / "data" / "Pellumo";
    EXPECT_TRUE(isWritableFolder(missing));
    EXPECT_TRUE(std::filesystem::is_directory(missing));
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(missing), std::filesystem::directory_iterator()),
        0);
}

TEST(BankLocationTest, bankFileIsNamedAsTheProgramExpects) {
    const auto file = bankFilePath("/opt/pellumo");
    EXPECT_EQ(file.parent_path(), std::filesystem::path("/opt/pellumo"));
    const auto name = file.filename().u8string();
    EXPECT_EQ(std::string(name.begin(), name.end()), "题库.EDB");
}

} // namespace
