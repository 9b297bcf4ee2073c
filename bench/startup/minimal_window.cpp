// The least a Qt Widgets program does to show a window: the yardstick for pellumo's start-up time
// and memory. With --quit-after-show it ends once its window has been painted, as pellumo does.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "gui/common/QuitAfterFirstFrame.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("最小的窗口"), &window));
    window.resize(1030, 700);
    pellumo::gui::quitAfterFirstFrameIfAsked(window);
    window.show();
    return QApplication::exec();
}
