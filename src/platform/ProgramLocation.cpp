/*
 * Works out where the program's files live from Qt's standard locations and hands the bank
 * decision to core::locateBank. ProgramFileMarks keeps one ProtectedFile for each of the bank, the
 * mistake book and the settings file, for as long as it lives. toPath and fromPath convert through
 * UTF-16, so that non-ASCII names survive the conversion.
 */
#include "platform/ProgramLocation.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/RememberedSettings.h"

namespace pellumo::gui {

std::filesystem::path userDataFolder() {
    // The generic location does not depend on the application's or organisation's name, which
    // pellumo-cli never sets.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // With no writable data location the folder is empty, and mistakeBookFile() then returns an
    // empty path as well.
    if (base.isEmpty())
        return {};
    return toPath(QDir(base).filePath(QStringLiteral("Pellumo")));
}

core::BankLocation programLocation(const std::filesystem::path& executableFolder) {
    return core::locateBank(executableFolder, userDataFolder());
}

std::filesystem::path mistakeBookFile() {
    const auto folder = userDataFolder();
    // The u8 literal keeps the Chinese file name encoded as UTF-8 whatever the source encoding is.
    return folder.empty() ? std::filesystem::path() : folder / std::filesystem::path(u8"错题本.db");
}

ProgramFileMarks::ProgramFileMarks(const std::filesystem::path& bank,
                                   const std::filesystem::path& mistakeBook,
                                   const std::filesystem::path& settings) {
    using Role = core::ProtectedFile::Role;
    m_marks.push_back(std::make_unique<core::ProtectedFile>(bank, Role::QuestionBank));
    m_marks.push_back(std::make_unique<core::ProtectedFile>(mistakeBook, Role::MistakeBook));
    m_marks.push_back(std::make_unique<core::ProtectedFile>(settings, Role::Settings));
}

// Delegates to the three-path constructor with the paths this user's run would use.
ProgramFileMarks::ProgramFileMarks(const std::filesystem::path& executableFolder)
    : ProgramFileMarks(programLocation(executableFolder).bankFile(), mistakeBookFile(),
                       toPath(RememberedSettings::userFile())) {}

std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

QString fromPath(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

} // namespace pellumo::gui
