#include "core/wordproblems/BankLocation.h"

#include <chrono>
#include <fstream>
#include <string>
#include <system_error>

namespace pellumo::core {

bool isWritableFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec))
        return false;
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
    std::filesystem::remove(probe, ec);
    return true;
}

std::filesystem::path chooseProgramFolder(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& folder : candidates) {
        if (isWritableFolder(folder))
            return folder;
    }
    return candidates.empty() ? std::filesystem::path() : candidates.back();
}

std::filesystem::path bankFilePath(const std::filesystem::path& folder) {
    return folder / std::filesystem::path(std::u8string(u8"题库.EDB"));
}

} // namespace pellumo::core
