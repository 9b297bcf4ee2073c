#pragma once
// Where the output windows put the files they make: the default folder, and the question where
// a PDF file goes.

#include <QString>

class QWidget;

namespace pellumo::gui {

// The folder made files go to unless the teacher picks another: "生成的题目" in the program's
// folder, created when missing; the program's folder (or the home folder) when it cannot be made.
QString defaultOutputFolder(const QString& programFolder);

// Asks where to save a PDF file, proposing `name` in the default folder. The chosen path, with
// ".PDF" added when it was typed without an extension; empty when the teacher cancelled.
QString askPdfPath(QWidget* parent, const QString& caption, const QString& programFolder,
                   const QString& name);

} // namespace pellumo::gui
