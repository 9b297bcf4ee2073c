#include "gui/common/ProgramLocation.h"

#include <QDir>
#include <QStandardPaths>

namespace pellumo::gui {

std::filesystem::path userDataFolder() {
    // The generic location does not depend on the application's or organisation's name, which
    // pellumo-cli never sets.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    return toPath(QDir(base).filePath(QStringLiteral("Pellumo")));
}

core::BankLocation programLocation(const std::filesystem::path& executableFolder) {
    return core::locateBank(executableFolder, userDataFolder());
}

std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

QString fromPath(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

} // namespace pellumo::gui
