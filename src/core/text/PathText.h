#pragma once
// A file path as the program's messages show it, and the folder a file is in.

#include <filesystem>
#include <string>

namespace pellumo::core {

// The path's UTF-8 bytes, as messages and SQLite take them.
inline std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The folder that holds the file: "." for a bare file name.
inline std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

} // namespace pellumo::core
