#pragma once
// Where the output windows put the files they make: the default folder, and the question where
// a PDF or Word file goes.

#include <QString>

#include "core/output/WorksheetExport.h"

class QWidget;

namespace pellumo::gui {

// The folder made files go to unless the teacher picks another: "生成的题目" in the program's
// folder, created when missing; the program's folder (or the home folder) when it cannot be made.
QString defaultOutputFolder(const QString& programFolder);

// Asks where to save a file of the type (PDF or Word), proposing `name` in the default folder.
// The chosen path, with the type's extension (".PDF", ".DOC") added when it was typed without
// one; empty when the teacher cancelled.
QString askSavePath(QWidget* parent, const QString& caption, const QString& programFolder,
                    const QString& name, core::ExportType type);

} // namespace pellumo::gui
