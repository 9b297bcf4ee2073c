#include "platform/SheetPlanFile.h"

#include "core/text/BoundedInput.h"
#include "platform/ProgramLocation.h"
#include "platform/Utf8Text.h"

namespace pellumo::gui {

QByteArray sheetPlanBytes(const core::SheetPlan& plan) {
    return QByteArray::fromStdString(core::sheetPlanText(plan));
}

SheetPlanRead readSheetPlan(const QByteArray& bytes) {
    const core::SheetPlanRead read =
        core::readSheetPlanText(std::string_view(bytes.constData(), bytes.size()));
    return {read.plan, QString::fromStdString(read.error)};
}

SheetPlanRead openSheetPlanFile(const QString& path) {
    // A sheet file is a few kilobytes; anything far larger is not one.
    constexpr std::size_t kLargestFile = 1 << 20;
    const core::BoundedRead read = core::readBoundedFile(toPath(path), kLargestFile);
    if (!read.ok()) {
        SheetPlanRead result;
        result.error = QString::fromStdString(read.error);
        return result;
    }
    return readSheetPlan(QByteArray(read.bytes.data(), static_cast<qsizetype>(read.bytes.size())));
}

core::WriteOutcome saveSheetPlanFile(const QString& path, const core::SheetPlan& plan) {
    const std::string text = core::sheetPlanText(plan);
    return core::writeFileAtomically(toPath(path), text);
}

} // namespace pellumo::gui
