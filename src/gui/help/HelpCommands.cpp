#include "gui/help/HelpCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/render/OutputFont.h"
#include "core/render/RtfRenderer.h"
#include "core/text/BoundedInput.h"
#include "gui/common/ProgramLocation.h"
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
    // Through the bounded reader: a device or a pipe in the help document's place is refused at once.
    const core::BoundedRead read =
        core::readBoundedFile(toPath(documentPath), static_cast<std::size_t>(OutputBox::maxFileSize));
    if (read.ok()) {
        const QByteArray bytes(read.bytes.data(), static_cast<qsizetype>(read.bytes.size()));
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
