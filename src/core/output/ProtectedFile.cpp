/*
 * Keeps a process-wide registry of marked files and answers whether a path would land on one of
 * them. Each ProtectedFile adds a Mark under a mutex when it is built and removes that mark by id
 * when it is destroyed. protectionOf copies the marks under the lock and checks them outside it.
 * It tries file identity first (device and inode, or the canonical path on Windows), then the
 * resolved place for a path that names no existing file, and finally the SQLite header of an
 * existing file. sameFile applies the same identity-then-place rule to two arbitrary paths.
 */
#include "core/output/ProtectedFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <mutex>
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
// canonical resolves every link and fails for a missing file, so a file that does not exist has no
// identity and callers fall back to its place.
std::optional<Identity> identityOf(const std::filesystem::path& path) {
    std::error_code ec;
    auto canonical = std::filesystem::canonical(path, ec);
    if (ec)
        return std::nullopt;
    return canonical;
}
#else
using Identity = std::pair<dev_t, ino_t>;
// stat follows symbolic links, so a link and its target give the same device and inode pair, and
// so do hard links; a failed stat, such as for a missing file, yields nothing.
std::optional<Identity> identityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return Identity{info.st_dev, info.st_ino};
}
#endif

// The place of a path that may name no file yet: its folder through every link, then its name.
std::filesystem::path placeOf(const std::filesystem::path& path) {
    std::error_code ec;
    auto place = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    // On failure the place falls back to the lexically normalised absolute path, so an
    // unresolvable path still gets a comparable place, only without its links followed.
    return ec ? std::filesystem::absolute(path, ec).lexically_normal() : place;
}

// The role a file has by its content: a bank or a mistake book of the program.
std::optional<ProtectedFile::Role> roleByContent(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    // The 72 bytes cover the magic string at the start and the application id at offsets 68 to 71;
    // a shorter file fails the read and has no role.
    std::array<unsigned char, 72> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
        return std::nullopt;
    static constexpr char kMagic[] = "SQLite format 3";
    // kMagic includes its terminating zero, so 16 bytes are compared, as the SQLite header spells
    // its magic string.
    if (!std::equal(std::begin(kMagic), std::end(kMagic), header.begin()))
        return std::nullopt;
    // Built most significant byte first, as SQLite stores the application id; for example, bytes
    // 00 00 01 02 give 0x102.
    const std::int64_t mark =
        (std::int64_t{header[68]} << 24) | (header[69] << 16) | (header[70] << 8) | header[71];
    if (mark == kBankFileMark)
        return ProtectedFile::Role::QuestionBank;
    if (mark == kMistakeBookFileMark)
        return ProtectedFile::Role::MistakeBook;
    return std::nullopt;
}

// identity keeps matching the marked file after a rename, path catches whatever is later put at
// that path, and place serves when neither exists.
struct Mark {
    int id;
    ProtectedFile::Role role;
    std::filesystem::path path;       // as given, looked at again on every check
    std::optional<Identity> identity; // of the file when it was marked
    std::filesystem::path place;      // where the file is or will be
};

// nextId starts at 1 so that m_id 0 means an object that registered nothing.
struct Registry {
    std::mutex mutex;
    std::vector<Mark> marks;
    int nextId = 1;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

std::string_view protectedRoleText(ProtectedFile::Role role) {
    switch (role) {
    case ProtectedFile::Role::QuestionBank:
        return "这是程序的题库文件，不能覆盖";
    case ProtectedFile::Role::MistakeBook:
        return "这是程序的错题本文件，不能覆盖";
    case ProtectedFile::Role::Settings:
        return "这是程序的设置文件，不能覆盖";
    }
    return {};
}

ProtectedFile::ProtectedFile(const std::filesystem::path& file, Role role) {
    if (file.empty())
        return;
    Registry& marks = registry();
    // The filesystem is queried before the lock is taken, so the mutex is never held across those
    // calls; an empty path leaves m_id at 0.
    Mark mark{0, role, std::filesystem::absolute(file), identityOf(file), placeOf(file)};
    const std::lock_guard lock(marks.mutex);
    m_id = marks.nextId++;
    mark.id = m_id;
    marks.marks.push_back(std::move(mark));
}

ProtectedFile::~ProtectedFile() {
    if (m_id == 0)
        return;
    Registry& marks = registry();
    const std::lock_guard lock(marks.mutex);
    // Erased by id, not by path, so two objects marking one file each keep their own mark until
    // destroyed.
    std::erase_if(marks.marks, [this](const Mark& mark) { return mark.id == m_id; });
}

std::optional<ProtectedFile::Role> ProtectedFile::protectionOf(const std::filesystem::path& path) {
    if (path.empty())
        return std::nullopt;
    const auto identity = identityOf(path);
    std::vector<Mark> marks;
    {
        Registry& registered = registry();
        const std::lock_guard lock(registered.mutex);
        // The copy lets the filesystem checks below run without holding the mutex.
        marks = registered.marks;
    }
    for (const Mark& mark : marks) {
        // Matches the identity recorded at marking or that of whatever the marked path names now,
        // so a file replaced at the marked path is still caught.
        if (identity && (mark.identity == identity || identityOf(mark.path) == identity))
            return mark.role;
    }
    // Only a path naming no existing file is compared by place; an existing file that matched no
    // mark is judged by its content alone.
    if (!identity) {
        const auto place = placeOf(path);
        for (const Mark& mark : marks) {
            if (mark.place == place)
                return mark.role;
        }
        return std::nullopt;
    }
    return roleByContent(path);
}

bool ProtectedFile::sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    const auto first = identityOf(a);
    const auto second = identityOf(b);
    // When either file exists both identities must be present and equal, so an existing file and a
    // missing one never count as the same.
    if (first || second)
        return first == second;
    return placeOf(a) == placeOf(b);
}

} // namespace pellumo::core
