// makeGradeWindow through the grading module, loaded the first time it is needed and kept loaded.
// The module is looked for beside the program (the build tree, a portable copy) and where the
// installed program keeps its modules. Its references to the program's own code (the bank, the
// protected files, the message boxes) resolve to the program's copy, which exports it, so both
// share one state.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "gui/gradingentry/GradeWindowEntry.h"

namespace pellumo::gui {

namespace {

GradeModuleEntry loadEntry(QString& error) {
    static GradeModuleEntry entry = nullptr;
    if (entry)
        return entry;
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString file = QString::fromLatin1(kGradeModuleFile);
    QString path = programFolder.filePath(file);
    if (!QFileInfo::exists(path))
        path = QDir::cleanPath(
            programFolder.filePath(QStringLiteral(PELLUMO_INSTALLED_MODULES_FROM_BIN "/") + file));
    QLibrary module(path);
    // Every reference resolved now: a module that does not fit the program is refused here, with
    // its reason, instead of failing when the window calls into it.
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!module.load()) {
        error = QStringLiteral("找不到批改模块 %1（%2）").arg(path, module.errorString());
        return nullptr;
    }
    entry = reinterpret_cast<GradeModuleEntry>(module.resolve(kGradeModuleEntry));
    if (!entry)
        error = QStringLiteral("批改模块 %1 不完整（%2）").arg(path, module.errorString());
    return entry;
}

} // namespace

QDialog* makeGradeWindow(const GradeWindowPlaces& places, QString& error) {
    const GradeModuleEntry entry = loadEntry(error);
    return entry ? entry(&places) : nullptr;
}

} // namespace pellumo::gui
