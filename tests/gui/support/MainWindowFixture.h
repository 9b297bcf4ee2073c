#pragma once
// The main window as the program opens it, for the GUI tests that drive it: a program folder of
// the test's own and the starter bank shipped in data/.

#include <QSize>
#include <QString>

#include <memory>

#include "gui/app/MainWindow.h"

namespace pellumo::test {

// The starter bank of the source tree.
QString starterBankFile();

struct MainWindowFiles {
    QString settingsFile;    // empty: the window remembers nothing
    QString mistakeBookFile; // empty: the mistake book lasts as long as the window
    QSize size;              // empty: the window's own size
};

// A main window on `programFolder`, shown.
std::unique_ptr<gui::MainWindow> showMainWindow(const QString& programFolder,
                                                const MainWindowFiles& files = {});

// Clicks a widget a few pixels from its left edge, where a check box or radio button has its box.
void clickAtLeft(QWidget* widget);

} // namespace pellumo::test
