#pragma once
// Where the question bank lives: the program's folder, which is the folder of the executable when
// it is writable (a portable install) and otherwise the user's data folder. The callers supply the
// candidates; nothing here looks folders up by itself.

#include <filesystem>
#include <vector>

namespace pellumo::core {

// True when a file can be created in the folder (it is created first when missing).
bool isWritableFolder(const std::filesystem::path& folder);

// The first candidate that is a writable folder; the last candidate when none is (so that the
// error of opening the bank there names a real place); empty when there are no candidates.
std::filesystem::path chooseProgramFolder(const std::vector<std::filesystem::path>& candidates);

// The bank file "题库.EDB" in a folder.
std::filesystem::path bankFilePath(const std::filesystem::path& folder);

} // namespace pellumo::core
