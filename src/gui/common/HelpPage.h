#pragma once
// F1 in any window of the program opens the manual at that window's page. A window names its page
// (installHelpKey for a window of its own, setHelpPage for a part of another window); the program
// registers once how a page is shown (setHelpOpener), so the windows need not know the help.

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace pellumo::gui {

enum class HelpPage {
    MainWindow,
    BankEditor,
    SaveWindow,
    PrintWindow,
    ClassSet,
    TrainingGround,
    MistakeBook,
    Donation
};

// Every page, in the manual's order.
const std::vector<HelpPage>& allHelpPages();

// The words of the page's chapter heading in the manual ("主窗口" heads "二、主窗口").
QString helpPageTitle(HelpPage page);

// The page of a widget: its own or its nearest parent's; the main window's when none names one.
void setHelpPage(QWidget* widget, HelpPage page);
HelpPage helpPageAt(const QWidget* widget);

// Names the page of a window and makes F1 in it open that page.
void installHelpKey(QWidget* window, HelpPage page);

// How a page is opened, asked for from a widget: set by the program (the main window); without
// one, F1 does nothing.
using HelpOpener = std::function<void(QWidget* from, HelpPage page)>;
void setHelpOpener(HelpOpener opener);
void openHelpPage(QWidget* from, HelpPage page);

} // namespace pellumo::gui
