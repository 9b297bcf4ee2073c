#pragma once
// The sheet file (".pellumo") for the window and pellumo-cli: the bytes and the file, read and
// written by core (core/sheet/SheetPlanFile.h), with Qt's strings at this edge.

#include <QByteArray>
#include <QString>

#include <optional>

#include "core/output/AtomicFileWriter.h"
#include "core/sheet/SheetPlanFile.h"

namespace pellumo::gui {

using core::kSheetPlanSuffix;

struct SheetPlanRead {
    std::optional<core::SheetPlan> plan;
    QString error; // why the file was refused; empty with a plan
};

// The file's bytes; the starting number is written when the plan holds one.
QByteArray sheetPlanBytes(const core::SheetPlan& plan);
SheetPlanRead readSheetPlan(const QByteArray& bytes);

SheetPlanRead openSheetPlanFile(const QString& path);
core::WriteOutcome saveSheetPlanFile(const QString& path, const core::SheetPlan& plan);

} // namespace pellumo::gui
