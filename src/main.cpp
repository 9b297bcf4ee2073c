// pellumo: the worksheet generator's desktop program.

#include <QApplication>

#include "gui/app/MainWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pellumo"));
    pellumo::gui::MainWindow window;
    window.show();
    return QApplication::exec();
}
