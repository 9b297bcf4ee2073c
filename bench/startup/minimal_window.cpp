// The least a Qt Widgets program does to show a window: the yardstick for pellumo's start-up time
// and memory. With --quit-after-show it ends as soon as the window is shown, as pellumo does.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("最小的窗口"), &window));
    window.resize(1030, 700);
    window.show();
    if (QApplication::arguments().contains(QStringLiteral("--quit-after-show")))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
