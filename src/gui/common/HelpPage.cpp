/*
 * Lets each widget name a page of the manual and gives F1 a way to open it. A page is stored on a
 * widget as a dynamic property holding the enum's int, and lookups walk up the parent chain.
 * Opening a page is left to one opener function, shared by the whole program and empty until the
 * program sets it.
 */
#include "gui/common/HelpPage.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

namespace pellumo::gui {

namespace {

const char* const kPageProperty = "pellumoHelpPage";

// A function-local static, so the opener exists on first use whatever the order in which statics
// start up.
HelpOpener& opener() {
    static HelpOpener registered;
    return registered;
}

} // namespace

const std::vector<HelpPage>& allHelpPages() {
    static const std::vector<HelpPage> pages{
        HelpPage::MainWindow, HelpPage::BankEditor,     HelpPage::SaveWindow,  HelpPage::PrintWindow,
        HelpPage::ClassSet,   HelpPage::TrainingGround, HelpPage::MistakeBook, HelpPage::Donation};
    return pages;
}

QString helpPageTitle(HelpPage page) {
    switch (page) {
    case HelpPage::MainWindow:
        return QStringLiteral("主窗口");
    case HelpPage::BankEditor:
        return QStringLiteral("题库编辑器");
    case HelpPage::SaveWindow:
        return QStringLiteral("保存窗口");
    case HelpPage::PrintWindow:
        return QStringLiteral("打印窗口");
    case HelpPage::ClassSet:
        return QStringLiteral("生成多份");
    case HelpPage::TrainingGround:
        return QStringLiteral("高手训练场");
    case HelpPage::MistakeBook:
        return QStringLiteral("错题本");
    case HelpPage::Donation:
        return QStringLiteral("资助窗口");
    }
    // Reached only for a value outside the enum, such as an int cast to HelpPage; the title is
    // then empty.
    return {};
}

void setHelpPage(QWidget* widget, HelpPage page) {
    widget->setProperty(kPageProperty, static_cast<int>(page));
}

HelpPage helpPageAt(const QWidget* widget) {
    // A widget with no property of its own takes the page of the nearest parent that has one; an
    // invalid QVariant means the property was never set.
    for (; widget; widget = widget->parentWidget()) {
        const QVariant page = widget->property(kPageProperty);
        if (page.isValid())
            return static_cast<HelpPage>(page.toInt());
    }
    return HelpPage::MainWindow;
}

void installHelpKey(QWidget* window, HelpPage page) {
    setHelpPage(window, page);
    auto* help = new QAction(window);
    help->setObjectName(QStringLiteral("helpKeyAction"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    // WindowShortcut fires F1 whenever any widget of this window has focus.
    help->setShortcutContext(Qt::WindowShortcut);
    window->addAction(help);
    // The lambda captures the page given here, so a later setHelpPage on the same window does not
    // change what F1 opens. With the window as context, the connection ends when the window is
    // destroyed.
    QObject::connect(help, &QAction::triggered, window, [window, page] { openHelpPage(window, page); });
}

void setHelpOpener(HelpOpener help) {
    opener() = std::move(help);
}

void openHelpPage(QWidget* from, HelpPage page) {
    if (opener())
        opener()(from, page);
}

} // namespace pellumo::gui
