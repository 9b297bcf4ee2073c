#pragma once
// Where the program keeps its files, decided in one place for the window and the command line:
// - the data folder holds what ships with the program (the starter bank, the help document): the
//   executable's folder in a portable copy (the data lies beside the executable), "share/pellumo"
//   beside "bin" in an installed layout;
// - the program folder holds what the teacher makes (the question bank "题库.EDB", saved
//   worksheets): the executable's folder when it is writable (a portable copy), otherwise the
//   user's data folder. An installed program never writes into its installation, even where it
//   could (run as root), so its bank is always the user's.
// The callers supply the folders; nothing here looks folders up by itself.

#include <filesystem>

namespace pellumo::core {

struct BankLocation {
    std::filesystem::path programFolder;
    std::filesystem::path dataFolder;
    bool installed = false; // the data is in kInstalledDataFolder, not beside the executable

    std::filesystem::path bankFile() const;
    std::filesystem::path starterBank() const;
};

// The data folder of an installed layout, relative to the executable's folder (the build
// derives it from the install directories).
#ifdef PELLUMO_INSTALLED_DATA
inline constexpr const char* kInstalledDataFolder = PELLUMO_INSTALLED_DATA;
#else
inline constexpr const char* kInstalledDataFolder = "../share/pellumo";
#endif
// The starter bank's file name in the data folder.
inline constexpr const char* kStarterBankName = "starter_bank.txt";

// Decides the folders from the executable's folder and the user's data folder (where the bank of
// an installed or read-only copy goes; it is created when missing).
BankLocation locateBank(const std::filesystem::path& executableFolder,
                        const std::filesystem::path& userDataFolder);

// True when a file can be created in the folder (it is created first when missing).
bool isWritableFolder(const std::filesystem::path& folder);

// The bank file "题库.EDB" in a folder.
std::filesystem::path bankFilePath(const std::filesystem::path& folder);

} // namespace pellumo::core
