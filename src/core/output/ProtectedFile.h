#pragma once
// Marks a file that this process holds open and that no file written by the program may replace
// (the question bank while it is open). The mark lives as long as the ProtectedFile object. Files
// are compared by identity (device and inode, through symbolic links), not by name, so another
// name, a relative path or a link to the same file is recognised as well.

#include <filesystem>

namespace pellumo::core {

class ProtectedFile {
public:
    // Marks the file the path names now; a path that names no file marks nothing.
    explicit ProtectedFile(const std::filesystem::path& file);
    ~ProtectedFile();
    ProtectedFile(const ProtectedFile&) = delete;
    ProtectedFile& operator=(const ProtectedFile&) = delete;

    // True when the path names a file that some ProtectedFile of this process marks.
    static bool isProtected(const std::filesystem::path& path);

private:
    int m_id = 0;
};

} // namespace pellumo::core
