#pragma once
// A sheet of sections as a small readable file (".pellumo", JSON in UTF-8): the title, each
// section's heading words, count and generation settings (settings, not exercises), and the starting number
// when the teacher keeps the same exercises ("固定题目"). The window and pellumo-cli read and
// write it here; Qt's JSON reader does the parsing and the rest is checked field by field.
//
// Reading is strict: broken JSON, a file of another kind, a missing or unknown field, a value of
// the wrong type or out of range, or settings the generate command refuses are reported in
// Chinese with the place of the problem ("第2部分：缺少“count”"), and no plan comes back.
//
//   {
//     "format": "pellumo-sheet", "version": 1, "title": "三年级数学练习", "seed": 3761045,
//     "sections": [ { "heading": "口算", "count": 40, "settings": { "kind": "纯数", … } }, … ]
//   }

#include <QByteArray>
#include <QString>

#include <optional>

#include "core/output/AtomicFileWriter.h"
#include "core/sheet/SheetPlan.h"

namespace pellumo::gui {

inline constexpr const char* kSheetPlanSuffix = "pellumo";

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
