#include "gui/help/HelpCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "core/render/OutputFont.h"
#include "core/render/RtfRenderer.h"
#include "core/text/BoundedInput.h"
#include "gui/common/ShellOpen.h"
#include "gui/help/HelpSettings.h"
#include "gui/richtext/OutputBox.h"
#include "gui/richtext/RtfReader.h"
#include "platform/ProgramLocation.h"

namespace pellumo::gui {

QString helpDocumentPath(const QString& programFolder, const QString& dataFolder) {
    const QString inProgramFolder = QDir(programFolder).filePath(help_settings::kHelpDocumentName);
    if (QFileInfo::exists(inProgramFolder) || dataFolder.isEmpty())
        return inProgramFolder;
    const QString inDataFolder = QDir(dataFolder).filePath(help_settings::kHelpDocumentName);
    return QFileInfo::exists(inDataFolder) ? inDataFolder : inProgramFolder;
}

namespace {

// "二、主窗口": a chapter heading of the manual.
const QRegularExpression& chapterPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[一二三四五六七八九十]+、(.+)$"));
    return pattern;
}

// "[图片 main-window.png]": where the help document shows a picture; the built-in text has none.
bool isPictureLine(const QByteArray& line) {
    return line.trimmed().startsWith("[图片 ");
}

} // namespace

std::string builtInManual() {
    QFile file(help_settings::kBuiltInManualResource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = file.readAll();
    text.replace("\r\n", "\n");
    QByteArray manual;
    for (const QByteArray& line : text.split('\n')) {
        if (isPictureLine(line))
            continue;
        if (!manual.isEmpty())
            manual.append("\r\n");
        manual.append(line);
    }
    return manual.toStdString();
}

QByteArray helpDocumentRtf(const QString& documentPath, const core::OutputFont& font) {
    // Through the bounded reader: a device or a pipe in the help document's place is refused at once.
    const core::BoundedRead read =
        core::readBoundedFile(toPath(documentPath), static_cast<std::size_t>(OutputBox::maxFileSize));
    if (read.ok()) {
        QByteArray bytes(read.bytes.data(), static_cast<qsizetype>(read.bytes.size()));
        // A file that is not rich text at all is not shown; the manual is shown instead.
        if (!bytes.isEmpty() && RtfReader::looksLikeRtf(bytes))
            return bytes;
    }
    return QByteArray::fromStdString(core::renderPlain(builtInManual(), font));
}

QStringList chapterHeadings(const QTextEdit& view) {
    QStringList headings;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text().trimmed();
        if (chapterPattern().match(text).hasMatch())
            headings.append(text);
    }
    return headings;
}

bool showChapter(QTextEdit& view, const QString& words) {
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        const QRegularExpressionMatch match = chapterPattern().match(block.text().trimmed());
        if (!match.hasMatch() || match.captured(1) != words)
            continue;
        // From the end back to the heading, so that the heading comes to stand at the top.
        view.moveCursor(QTextCursor::End);
        view.ensureCursorVisible();
        view.setTextCursor(QTextCursor(block));
        view.ensureCursorVisible();
        return true;
    }
    return false;
}

void showHelp(OutputBox& box, const core::OutputFont& font, const QString& documentPath, HelpPage page) {
    box.showRtf(helpDocumentRtf(documentPath, font));
    box.moveCursor(QTextCursor::Start);
    showChapter(box, helpPageTitle(page));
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
