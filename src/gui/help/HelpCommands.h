#pragma once
// The commands of the menu "帮助": show the manual in the output box, open the help document with
// the desktop's application for rich text, open the update page and the contact address.
// None of them touches the settings or the worksheet.

#include <QString>

#include <string>

class QWidget;

namespace pellumo::core {
struct OutputFont;
}

namespace pellumo::gui {

class OutputBox;

// The help document in the program's folder (a teacher's own copy); where it is not there but in
// the data folder that ships with the program, that one.
QString helpDocumentPath(const QString& programFolder, const QString& dataFolder);

// The built-in manual, "\r\n" line ends.
std::string builtInManual();

// The help document as it is, when it is a readable, non-empty rich-text file; otherwise the
// built-in manual rendered in the output font.
void showHelp(OutputBox& box, const core::OutputFont& font, const QString& documentPath);

// The shell requests; what the shell makes of them is not examined.
void openHelpDocument(QWidget* owner, const QString& documentPath);
void openUpdatePage(QWidget* owner);
void openContact(QWidget* owner);

} // namespace pellumo::gui
