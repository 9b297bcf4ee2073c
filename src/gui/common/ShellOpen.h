#pragma once
// openWithShell: asks the desktop to open a file or a web address with the application the user
// has chosen for it (QDesktopServices). The parameter text and the show mode of the callers are
// accepted for their sake; the desktop service has no use for them.
//
// While a ShellOpenRecorder exists nothing is opened: each request is recorded instead, so that
// tests can check what would have been opened.

#include <QList>
#include <QString>
#include <QUrl>

class QWidget;

namespace pellumo::gui {

// A path (absolute or relative) or an address with a scheme ("https://..."). True when the desktop
// accepted the request.
bool openWithShell(QWidget* owner, const QString& target, const QString& parameters = {}, int showMode = 0);

// The URL openWithShell hands to the desktop for a target.
QUrl shellTargetUrl(const QString& target);

class ShellOpenRecorder {
public:
    ShellOpenRecorder();
    ~ShellOpenRecorder();
    ShellOpenRecorder(const ShellOpenRecorder&) = delete;
    ShellOpenRecorder& operator=(const ShellOpenRecorder&) = delete;

    const QList<QUrl>& opened() const { return m_opened; }
    void clear() { m_opened.clear(); }

    static ShellOpenRecorder* active();

private:
    friend bool openWithShell(QWidget*, const QString&, const QString&, int);
    QList<QUrl> m_opened;
    ShellOpenRecorder* m_previous = nullptr;
};

} // namespace pellumo::gui
