/*
 * Decides where the shipped data is read from and where the bank is written. locateBank asks
 * installedDataFolder whether the executable sits in an installed layout: no starter bank beside
 * it, but one under kInstalledDataFolder. If it does, data is read from that folder and the bank
 * always goes to the user's folder. Otherwise the data lies beside the executable, and the bank
 * goes there when isWritableFolder can create a file, or else to the user's folder.
 * isWritableFolder both creates a missing folder and tests it by writing a file.
 */
#include "core/wordproblems/BankLocation.h"

#include <chrono>
#include <fstream>
#include <string>
#include <system_error>

#include "core/wordproblems/QuestionBank.h"

namespace pellumo::core {

namespace {

// Empty for a portable copy, whose data lies beside the executable.
std::filesystem::path installedDataFolder(const std::filesystem::path& executableFolder) {
    std::error_code ec;
    // A starter bank beside the executable means a portable copy and is tested first, so a folder
    // that has both counts as portable. Errors are only collected in ec, so a failed test counts
    // as "not there".
    if (executableFolder.empty() || std::filesystem::is_regular_file(executableFolder / kStarterBankName, ec))
        return {};
    // lexically_normal folds "bin/../share/pellumo" without touching the disk.
    const auto data = (executableFolder / kInstalledDataFolder).lexically_normal();
    return std::filesystem::is_regular_file(data / kStarterBankName, ec) ? data : std::filesystem::path();
}

} // namespace

std::filesystem::path BankLocation::bankFile() const {
    return bankFilePath(programFolder);
}

std::filesystem::path BankLocation::starterBank() const {
    return dataFolder / kStarterBankName;
}

BankLocation locateBank(const std::filesystem::path& executableFolder,
                        const std::filesystem::path& userDataFolder) {
    BankLocation location;
    if (auto data = installedDataFolder(executableFolder); !data.empty()) {
        location.installed = true;
        location.dataFolder = std::move(data);
        location.programFolder = userDataFolder;
        isWritableFolder(userDataFolder); // creates it; opening the bank there names any fault
        return location;
    }
    location.dataFolder = executableFolder;
    // Without a user folder the executable's folder is kept even when it is not writable, since
    // there is no other place.
    if (isWritableFolder(executableFolder) || userDataFolder.empty()) {
        location.programFolder = executableFolder;
    } else {
        location.programFolder = userDataFolder;
        isWritableFolder(userDataFolder);
    }
    return location;
}

bool isWritableFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec))
        return false;
    // The clock count makes the probe's name unlikely to match a file already in the folder.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto probe = folder / (".pellumo-write-test-" + std::to_string(stamp));
    {
        std::ofstream out(probe, std::ios::binary);
        if (!out)
            return false;
        out << 'x';
        if (!out.flush())
            return false;
    }
    // A probe that cannot be removed still counts as a success.
    std::filesystem::remove(probe, ec);
    return true;
}

std::filesystem::path bankFilePath(const std::filesystem::path& folder) {
    const std::string name = QuestionBank::kFileName;
    // The name goes in as a u8string so that path reads its bytes as UTF-8. A plain std::string
    // would be read in the platform's narrow encoding.
    return folder / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

} // namespace pellumo::core
