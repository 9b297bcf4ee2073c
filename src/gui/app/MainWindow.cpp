#include "gui/app/MainWindow.h"

namespace pellumo::gui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Pellumo数学出题助手 v1.1    按F1获得帮助"));
    setGeometry(50, 50, 1030, 700);
}

} // namespace pellumo::gui
