#pragma once
// The addresses and file names of the help, update and contact commands, kept in one place.

#include <QString>

namespace pellumo::gui::help_settings {

// The update page, opened in the default web browser by "软件更新".
inline const QString kUpdateAddress = QStringLiteral("https://github.com/pellumo/pellumo-math/releases");

// Where the toolbar button "添加QQ联系开发人员" takes the user: the project's page for questions
// and reports, opened in the default web browser.
inline const QString kContactAddress = QStringLiteral("https://github.com/pellumo/pellumo-math/issues");

// The help document, a rich-text file beside the program.
inline const QString kHelpDocumentName = QStringLiteral("《Pellumo数学出题助手》使用说明书.rtf");

// The built-in manual (plain text, UTF-8) compiled into the program.
inline const QString kBuiltInManualResource = QStringLiteral(":/help/manual.txt");

} // namespace pellumo::gui::help_settings
