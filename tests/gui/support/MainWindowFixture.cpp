/*
 * Builds and shows the main window for GUI tests on a given program folder, with the starter bank
 * from the source data folder and the settings and mistake-book files the test passes in.
 */
#include "support/MainWindowFixture.h"

#include <QTest>

namespace pellumo::test {

QString starterBankFile() {
    return QString::fromUtf8(PELLUMO_SOURCE_DATA) + QStringLiteral("/starter_bank.txt");
}

std::unique_ptr<gui::MainWindow> showMainWindow(const QString& programFolder, const MainWindowFiles& files) {
    gui::MainWindow::Options options{programFolder, starterBankFile()};
    options.settingsFile = files.settingsFile;
    options.mistakeBookFile = files.mistakeBookFile;
    auto window = std::make_unique<gui::MainWindow>(options);
    if (!files.size.isEmpty())
        window->resize(files.size);
    window->show();
    return window;
}

void clickAtLeft(QWidget* widget) {
    // The point lies 6 pixels from the left edge at half the widget's height, so a 20-pixel-high
    // box is clicked at (6, 10).
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
}

} // namespace pellumo::test
