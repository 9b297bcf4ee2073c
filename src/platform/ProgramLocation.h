#pragma once
// The Qt side of where the program keeps its files: it supplies the user's data folder
// ($XDG_DATA_HOME/Pellumo, ~/.local/share/Pellumo, or the platform's equivalent) and leaves the
// decision to core::locateBank, so the window and pellumo-cli always agree on one bank.

#include <QString>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/output/ProtectedFile.h"
#include "core/wordproblems/BankLocation.h"

namespace pellumo::gui {

// The user's data folder for this program; needs no application object.
std::filesystem::path userDataFolder();

// Where the program run from `executableFolder` keeps its bank, its data and its worksheets.
core::BankLocation programLocation(const std::filesystem::path& executableFolder);

// The user's mistake book (错题本.db in the user's data folder).
std::filesystem::path mistakeBookFile();

// Marks the program's own files for as long as it lives, so that no output of the window or of
// pellumo-cli replaces them, open or not: the question bank, the mistake book, the settings file.
class ProgramFileMarks {
public:
    ProgramFileMarks(const std::filesystem::path& bank, const std::filesystem::path& mistakeBook,
                     const std::filesystem::path& settings);
    // The files of the program run from `executableFolder`, for the user.
    explicit ProgramFileMarks(const std::filesystem::path& executableFolder);

private:
    std::vector<std::unique_ptr<core::ProtectedFile>> m_marks;
};

std::filesystem::path toPath(const QString& path);
QString fromPath(const std::filesystem::path& path);

} // namespace pellumo::gui
