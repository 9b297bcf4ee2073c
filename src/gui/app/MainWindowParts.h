#pragma once
// What the source files of the main window share among themselves (the window's member functions
// live in MainWindow.cpp and the MainWindow<Part>.cpp files beside it).

#include <QString>

#include <string>

namespace pellumo::gui::mainwindow {

inline QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace pellumo::gui::mainwindow
