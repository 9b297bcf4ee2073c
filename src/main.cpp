// pellumo: the worksheet generator's desktop program.
//
// Start-up: the program-wide records live in the main window (worksheet, output font, run flags,
// word-problem lists, question bank), which is created, shown, and kept until the event loop
// ends; their clean-up runs when the window is destroyed at the end of main. The user's remembered
// settings and mistake book are named here, so tests that build a window without them start clean.
//
// --quit-after-show ends the program as soon as the first window is shown (start-up benchmark,
// install checks). A sheet file (".pellumo") named on the command line is opened into the
// sheet's sections, as "打开试卷…" opens it.

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "gui/app/MainWindow.h"
#include "gui/common/QtTranslations.h"
#include "platform/ProgramLocation.h"
#include "platform/RememberedSettings.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pellumo"));
    QApplication::setOrganizationName(QStringLiteral("Pellumo"));
    // The menu entry's name, so that the desktop shows the entry's icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pellumo.PellumoMath"));
    pellumo::gui::installQtChineseTranslations(app);
    // What is remembered between runs and the mistake book belong to the user, not to the program's
    // folder, so every teacher on a shared computer keeps their own.
    pellumo::gui::MainWindow::Options options;
    options.settingsFile = pellumo::gui::RememberedSettings::userFile();
    options.mistakeBookFile = pellumo::gui::fromPath(pellumo::gui::mistakeBookFile());
    // No output of the window replaces the program's own files.
    const pellumo::gui::ProgramFileMarks ownFiles(
        pellumo::gui::toPath(QCoreApplication::applicationDirPath()));
    pellumo::gui::MainWindow window(options);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/icons/pellumo.svg")));
    window.fitToScreen();
    window.show();
    for (const QString& argument : QApplication::arguments().mid(1)) {
        if (argument.endsWith(QStringLiteral(".pellumo"), Qt::CaseInsensitive))
            window.openSheetPath(argument);
    }
    if (QApplication::arguments().contains(QStringLiteral("--quit-after-show")))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
