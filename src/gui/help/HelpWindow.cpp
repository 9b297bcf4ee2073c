/*
 * Builds a help window with a chapter list beside a read-only view of the help document, and keeps
 * one per top-level window. The view is filled once at construction, the list from the headings
 * found in it, and picking a heading scrolls the view to that chapter. open() finds or creates the
 * window, and showPage selects the matching row quietly and scrolls the view itself.
 */
#include "gui/help/HelpWindow.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

#include "core/render/OutputFont.h"
#include "gui/help/HelpCommands.h"
#include "gui/richtext/RtfReader.h"

namespace pellumo::gui {

namespace {

const QString kTitle = QStringLiteral("使用帮助 - %1");
constexpr QSize kSize(900, 640);
constexpr int kContentsWidth = 170;
constexpr int kManualPointSize = 14;

} // namespace

HelpWindow::HelpWindow(const QString& documentPath, QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("helpWindow"));
    // Deleted on close, so the next open() finds no child and builds a fresh window that rereads
    // the document.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kSize);

    auto* splitter = new QSplitter(this);
    m_contents = new QListWidget(splitter);
    m_contents->setObjectName(QStringLiteral("helpContents"));
    m_view = new QTextEdit(splitter);
    m_view->setObjectName(QStringLiteral("helpView"));
    m_view->setReadOnly(true);
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    splitter->addWidget(m_contents);
    splitter->addWidget(m_view);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kContentsWidth, kSize.width() - kContentsWidth});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    // The built-in manual, where it stands in for the document, in the output box's start font.
    core::OutputFont font;
    font.size = kManualPointSize;
    // The view owns the document through its parent; when the read yields nothing, the view keeps
    // its own empty document and the chapter list comes out empty.
    if (std::unique_ptr<QTextDocument> document = RtfReader::read(helpDocumentRtf(documentPath, font))) {
        document->setParent(m_view);
        m_view->setDocument(document.release());
    }
    m_contents->addItems(chapterHeadings(*m_view));
    connect(m_contents, &QListWidget::currentTextChanged, this, [this](const QString& heading) {
        // The words after "、" name the chapter ("二、主窗口" gives "主窗口"); without the mark indexOf
        // gives −1 and the whole heading is used.
        const qsizetype mark = heading.indexOf(QStringLiteral("、"));
        showChapter(*m_view, heading.mid(mark + 1));
    });
}

void HelpWindow::showPage(HelpPage page) {
    setWindowTitle(kTitle.arg(helpPageTitle(page)));
    const QString words = helpPageTitle(page);
    for (int row = 0; row < m_contents->count(); ++row) {
        if (m_contents->item(row)->text().endsWith(QStringLiteral("、") + words)) {
            // Blocked so the list's currentTextChanged does not scroll as well; the showChapter
            // below scrolls once, even when no row matches.
            const QSignalBlocker quiet(m_contents);
            m_contents->setCurrentRow(row);
        }
    }
    showChapter(*m_view, words);
}

HelpWindow* HelpWindow::open(QWidget* from, const QString& documentPath, HelpPage page) {
    QWidget* owner = from->window();
    auto* window = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new HelpWindow(documentPath, owner);
    window->show();
    window->showPage(page);
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace pellumo::gui
