#pragma once
// The manual in a window of its own: the chapters listed on the left, the help document (or the
// built-in manual) on the right. F1 in a window other than the main window opens it at that
// window's page; it belongs to that window, so it can be used beside a modal one, and closes with it.

#include <QWidget>

#include "gui/common/HelpPage.h"

class QListWidget;
class QTextEdit;

namespace pellumo::gui {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(const QString& documentPath, QWidget* owner);

    // Scrolls to the page's chapter.
    void showPage(HelpPage page);

    // The help window of `from`'s window (one for each window, made when there is none), shown at
    // the page and brought to the front.
    static HelpWindow* open(QWidget* from, const QString& documentPath, HelpPage page);

private:
    QListWidget* m_contents = nullptr;
    QTextEdit* m_view = nullptr;
};

} // namespace pellumo::gui
