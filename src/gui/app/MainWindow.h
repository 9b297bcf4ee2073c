#pragma once
// The program's one main window: menus, toolbar, settings panel, generate button, output box.

#include <QMainWindow>

namespace pellumo::gui {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace pellumo::gui
