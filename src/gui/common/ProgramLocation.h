#pragma once
// The Qt side of where the program keeps its files: it supplies the user's data folder
// ($XDG_DATA_HOME/Pellumo, ~/.local/share/Pellumo, or the platform's equivalent) and leaves the
// decision to core::locateBank, so the window and pellumo-cli always agree on one bank.

#include <QString>

#include <filesystem>

#include "core/wordproblems/BankLocation.h"

namespace pellumo::gui {

// The user's data folder for this program; needs no application object.
std::filesystem::path userDataFolder();

// Where the program run from `executableFolder` keeps its bank, its data and its worksheets.
core::BankLocation programLocation(const std::filesystem::path& executableFolder);

std::filesystem::path toPath(const QString& path);
QString fromPath(const std::filesystem::path& path);

} // namespace pellumo::gui
