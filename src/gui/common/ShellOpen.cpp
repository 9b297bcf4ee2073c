/*
 * Turns a target into a URL and hands it to QDesktopServices, unless a ShellOpenRecorder is
 * active. Recorders stack through the file-level pointer: each new one remembers the one active
 * before it and puts it back when destroyed, so they must end in reverse order of creation.
 */
#include "gui/common/ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>

namespace pellumo::gui {

namespace {

ShellOpenRecorder* g_recorder = nullptr;

} // namespace

QUrl shellTargetUrl(const QString& target) {
    // "C:\..." has a one-letter "scheme"; only a scheme of two or more letters makes an address.
    static const QRegularExpression address(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (address.match(target).hasMatch())
        return QUrl(target);
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

bool openWithShell(QWidget* owner, const QString& target, const QString& parameters, int showMode) {
    Q_UNUSED(owner);
    Q_UNUSED(parameters);
    Q_UNUSED(showMode);
    if (target.isEmpty())
        return false;
    const QUrl url = shellTargetUrl(target);
    // A recorded request counts as accepted, so callers behave as after a real open.
    if (g_recorder) {
        g_recorder->m_opened.append(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

ShellOpenRecorder::ShellOpenRecorder() : m_previous(g_recorder) {
    g_recorder = this;
}

ShellOpenRecorder::~ShellOpenRecorder() {
    g_recorder = m_previous;
}

ShellOpenRecorder* ShellOpenRecorder::active() {
    return g_recorder;
}

} // namespace pellumo::gui
