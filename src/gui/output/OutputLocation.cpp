/*
 * Picks where made files go: a folder under the program's folder, created on demand. It also asks
 * the teacher for a save path and adds the export type's extension when none was typed.
 */
#include "gui/output/OutputLocation.h"

#include <QDir>
#include <QFileInfo>

#include "gui/common/MessageService.h"

namespace pellumo::gui {

namespace {
const QString kDefaultFolder = QStringLiteral("生成的题目");
const QString kPdfFilter = QStringLiteral("PDF文件 (*.pdf *.PDF)");
const QString kWordFilter = QStringLiteral("Word文档 (*.doc *.DOC *.docx)");
} // namespace

QString defaultOutputFolder(const QString& programFolder) {
    const QString folder = QDir(programFolder).filePath(kDefaultFolder);
    // mkpath also succeeds when the folder already exists, so an existing folder is reused as it
    // is.
    if (QDir().mkpath(folder))
        return folder;
    return programFolder.isEmpty() ? QDir::homePath() : programFolder;
}

QString askSavePath(QWidget* parent, const QString& caption, const QString& programFolder,
                    const QString& name, core::ExportType type) {
    const QString proposed = QDir(defaultOutputFolder(programFolder)).filePath(name);
    QString path = MessageService::saveFileName(parent, caption, proposed,
                                                type == core::ExportType::Word ? kWordFilter : kPdfFilter);
    // Only a name with no suffix gets the type's extension: "sheet" gains it, "sheet.txt" is kept
    // as typed.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QString::fromUtf8(core::extensionOf(type).data());
    return path;
}

} // namespace pellumo::gui
