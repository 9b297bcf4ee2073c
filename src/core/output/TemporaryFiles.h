#pragma once
// The names of the program's temporary files and their clean-up. A file is first written under a
// temporary name beside its target and renamed over it when complete; a kill in between leaves the
// temporary behind. Every such name has one pattern of its own (".pellumo-" 16 letters and digits,
// then ".tmp", ".new" or ".new-journal"), short whatever the target's name, so that a target
// whose name uses the whole file-name limit can still be written, and so that clean-up recognises
// the program's leftovers and never touches anyone else's files.

#include <chrono>
#include <filesystem>
#include <string_view>

namespace pellumo::core {

// A leftover younger than this may belong to a write still under way (another window, another
// command) and is kept.
inline constexpr std::chrono::minutes kStaleTemporaryAge{60};

// A new temporary name in the folder with the given ending (".tmp", ".new"); each call draws
// another one.
std::filesystem::path temporaryPathIn(const std::filesystem::path& folder, std::string_view ending);

// Whether the file name follows the pattern of the program's temporary files.
bool isProgramTemporaryName(const std::filesystem::path& fileName);

// Removes the program's temporary files in the folder that are older than kStaleTemporaryAge;
// returns how many were removed. Other files, folders and links are left alone.
int removeStaleTemporaries(const std::filesystem::path& folder);

} // namespace pellumo::core
