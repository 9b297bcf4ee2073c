#include "core/output/ProtectedFile.h"

#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace pellumo::core {

namespace {

#ifdef _WIN32
// Without inode numbers the canonical path stands for the file.
using Identity = std::filesystem::path;
std::optional<Identity> identityOf(const std::filesystem::path& path) {
    std::error_code ec;
    auto canonical = std::filesystem::canonical(path, ec);
    if (ec)
        return std::nullopt;
    return canonical;
}
#else
using Identity = std::pair<dev_t, ino_t>;
std::optional<Identity> identityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return Identity{info.st_dev, info.st_ino};
}
#endif

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, Identity>> files;
    int nextId = 1;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

ProtectedFile::ProtectedFile(const std::filesystem::path& file) {
    const auto identity = identityOf(file);
    if (!identity)
        return;
    Registry& files = registry();
    const std::lock_guard lock(files.mutex);
    m_id = files.nextId++;
    files.files.emplace_back(m_id, *identity);
}

ProtectedFile::~ProtectedFile() {
    if (m_id == 0)
        return;
    Registry& files = registry();
    const std::lock_guard lock(files.mutex);
    std::erase_if(files.files, [this](const auto& entry) { return entry.first == m_id; });
}

bool ProtectedFile::isProtected(const std::filesystem::path& path) {
    const auto identity = identityOf(path);
    if (!identity)
        return false;
    Registry& files = registry();
    const std::lock_guard lock(files.mutex);
    for (const auto& [id, marked] : files.files) {
        if (marked == *identity)
            return true;
    }
    return false;
}

} // namespace pellumo::core
