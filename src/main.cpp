// pellumo: the worksheet generator's desktop program.
//
// Start-up: the program-wide records live in the main window (worksheet, output font, run flags,
// word-problem lists, question bank), which is created, shown, and kept until the event loop
// ends; their clean-up runs when the window is destroyed at the end of main.
//
// --quit-after-show ends the program as soon as the first window is shown (start-up benchmark,
// install checks).

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "gui/app/MainWindow.h"
#include "gui/common/QtTranslations.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pellumo"));
    QApplication::setOrganizationName(QStringLiteral("Pellumo"));
    // The menu entry's name, so that the desktop shows the entry's icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pellumo.PellumoMath"));
    pellumo::gui::installQtChineseTranslations(app);
    pellumo::gui::MainWindow window;
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/icons/pellumo.svg")));
    window.fitToScreen();
    window.show();
    if (QApplication::arguments().contains(QStringLiteral("--quit-after-show")))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
