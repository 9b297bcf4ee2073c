#include "gui/help/HelpCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/render/OutputFont.h"
#include "core/render/RtfRenderer.h"
#include "gui/common/ShellOpen.h"
#include "gui/help/HelpSettings.h"
#include "gui/richtext/OutputBox.h"

namespace pellumo::gui {

QString helpDocumentPath(const QString& programFolder, const QString& dataFolder) {
    const QString inProgramFolder = QDir(programFolder).filePath(help_settings::kHelpDocumentName);
    if (QFileInfo::exists(inProgramFolder) || dataFolder.isEmpty())
        return inProgramFolder;
    const QString inDataFolder = QDir(dataFolder).filePath(help_settings::kHelpDocumentName);
    return QFileInfo::exists(inDataFolder) ? inDataFolder : inProgramFolder;
}

std::string builtInManual() {
    QFile file(help_settings::kBuiltInManualResource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = file.readAll();
    text.replace("\r\n", "\n");
    text.replace("\n", "\r\n");
    return text.toStdString();
}

void showHelp(OutputBox& box, const core::OutputFont& font, const QString& documentPath) {
    QFile file(documentPath);
    if (file.open(QIODevice::ReadOnly) && file.size() <= OutputBox::maxFileSize) {
        const QByteArray bytes = file.readAll();
        // A file that is not rich text at all leaves the box unchanged; the manual is shown instead.
        if (!bytes.isEmpty() && box.showRtf(bytes))
            return;
    }
    box.showRtf(core::renderPlain(builtInManual(), font));
}

void openHelpDocument(QWidget* owner, const QString& documentPath) {
    openWithShell(owner, documentPath, QString(), 0);
}

void openUpdatePage(QWidget* owner) {
    openWithShell(owner, help_settings::kUpdateAddress, QString(), 0);
}

void openContact(QWidget* owner) {
    openWithShell(owner, help_settings::kContactAddress, QString(), 0);
}

} // namespace pellumo::gui
