#include <gtest/gtest.h>

#include "BankTestSupport.h"
#include "core/wordproblems/BankLocation.h"

using namespace pellumo::core;
using pellumo::test::TempDir;

namespace {

TEST(BankLocationTest, firstWritableCandidateIsTheProgramFolder) {
    TempDir dir;
    const auto aFile = dir / "plain-file";
    pellumo::test::writeFile(aFile, "x");
    const auto unusable = aFile / "sub"; // cannot exist: its parent is a file
    const auto missing = dir / "data" / "Pellumo";

    EXPECT_EQ(chooseProgramFolder({unusable, missing, dir.path()}), missing);
    EXPECT_TRUE(std::filesystem::is_directory(missing));
    EXPECT_EQ(chooseProgramFolder({dir.path(), missing}), dir.path());
    EXPECT_EQ(chooseProgramFolder({unusable}), unusable);
    EXPECT_EQ(chooseProgramFolder({}), std::filesystem::path());
    // The write probe leaves nothing behind.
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
