#pragma once
// The commands of the menu "帮助": show the manual in the output box, open the help document with
// the desktop's application for rich text, open the update page and the contact address.
// None of them touches the settings or the worksheet.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>

#include "gui/common/HelpPage.h"

class QTextEdit;
class QWidget;

namespace pellumo::core {
struct OutputFont;
}

namespace pellumo::gui {

class OutputBox;

// The help document in the program's folder (a teacher's own copy); where it is not there but in
// the data folder that ships with the program, that one.
QString helpDocumentPath(const QString& programFolder, const QString& dataFolder);

// The built-in manual, "\r\n" line ends, without the lines that place the help document's
// pictures ("[图片 main-window.png]").
std::string builtInManual();

// The help document as it is, when it is a readable, non-empty rich-text file; otherwise the
// built-in manual rendered in the output font.
QByteArray helpDocumentRtf(const QString& documentPath, const core::OutputFont& font);

// The chapter headings of the manual shown in a view, in order ("二、主窗口" …).
QStringList chapterHeadings(const QTextEdit& view);
// Scrolls the view to the chapter headed by the page's words ("二、主窗口" for "主窗口"), its
// heading at the top; false when the manual has no such chapter (the view stays where it was).
bool showChapter(QTextEdit& view, const QString& words);

// The help document (or the built-in manual) in the output box, at the page's chapter.
void showHelp(OutputBox& box, const core::OutputFont& font, const QString& documentPath,
              HelpPage page = HelpPage::MainWindow);

// The shell requests; what the shell makes of them is not examined.
void openHelpDocument(QWidget* owner, const QString& documentPath);
void openUpdatePage(QWidget* owner);
void openContact(QWidget* owner);

} // namespace pellumo::gui
