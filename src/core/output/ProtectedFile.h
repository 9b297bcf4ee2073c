#pragma once
// Marks a file of the program's own (the question bank, the mistake book, the settings file) that
// no file written by the program may replace, whether or not this process has it open. The mark
// lives as long as the ProtectedFile object. Files are compared by identity (device and inode,
// through symbolic links), not by name, so another name, a relative path, a hard link or a link to
// the same file is recognised as well; a file that does not exist yet is recognised by its place.
// Any question bank or mistake book of the program is recognised by its content as well (the mark
// in its SQLite header), so that no output replaces one, whoever uses it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace pellumo::core {

// The marks in the SQLite header (application_id) of the program's database files.
inline constexpr std::int64_t kBankFileMark = 0x50454C42;        // "PELB"
inline constexpr std::int64_t kMistakeBookFileMark = 0x504D4231; // "PMB1"

class ProtectedFile {
public:
    enum class Role { QuestionBank, MistakeBook, Settings };

    // Marks the file the path names, now and whenever it is looked at later (a file created at
    // that place after the mark is protected as well).
    explicit ProtectedFile(const std::filesystem::path& file, Role role = Role::QuestionBank);
    ~ProtectedFile();
    ProtectedFile(const ProtectedFile&) = delete;
    ProtectedFile& operator=(const ProtectedFile&) = delete;

    // The role of the marked file that the path names, or of the bank or mistake book it is by its
    // content; nothing when it is none of them.
    static std::optional<Role> protectionOf(const std::filesystem::path& path);
    static bool isProtected(const std::filesystem::path& path) { return protectionOf(path).has_value(); }

    // Whether two paths name one file: the same identity when the file exists, otherwise the same
    // place (the folder followed through its links, and the name).
    static bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

private:
    int m_id = 0;
};

// Why the file of this role is not written over, in the program's words.
std::string_view protectedRoleText(ProtectedFile::Role role);

} // namespace pellumo::core
