#pragma once
// How the main window opens "批改" without linking the grading code. Reading scans needs OpenCV,
// Poppler and ZXing-C++, well over a hundred shared libraries that would otherwise all be loaded
// and relocated at every start; the program keeps the grading window in a module of its own
// (pellumo-grading.so) and loads it the first time "批改" is chosen. The tests link the window in
// directly. Either way the main window calls makeGradeWindow.

#include <QString>

#include <filesystem>

class QDialog;
class QWidget;

namespace pellumo::core {
class MistakeBook;
}

namespace pellumo::gui {

// What the grading window is opened with.
struct GradeWindowPlaces {
    std::filesystem::path dataFolder;        // the program's data: the digit model
    std::filesystem::path correctionsFolder; // where the teacher's decisions are kept
    core::MistakeBook* mistakeBook = nullptr;
    QWidget* parent = nullptr;
};

// A new grading window; null when it cannot be made (the module is missing or broken), with the
// reason in `error`.
QDialog* makeGradeWindow(const GradeWindowPlaces& places, QString& error);

// The module's file name, and the function it exports (pellumo_make_grade_window).
inline constexpr const char* kGradeModuleFile = "pellumo-grading.so";
inline constexpr const char* kGradeModuleEntry = "pellumo_make_grade_window";
using GradeModuleEntry = QDialog* (*)(const GradeWindowPlaces*);

} // namespace pellumo::gui

// The grading window itself (GradeWindowEntry.cpp): exported by the module, linked directly into
// the tests.
extern "C" QDialog* pellumo_make_grade_window(const pellumo::gui::GradeWindowPlaces* places);
