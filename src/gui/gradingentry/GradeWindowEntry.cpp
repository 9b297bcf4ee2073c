/*
 * Exports the C-linkage factory that builds a grading window, its digit model's file name joined
 * onto the given data folder.
 */
#include "gui/gradingentry/GradeWindowEntry.h"

#include "grading/DigitModel.h"
#include "gui/grading/GradeWindow.h"

extern "C" Q_DECL_EXPORT QDialog* pellumo_make_grade_window(const pellumo::gui::GradeWindowPlaces* places) {
    return new pellumo::gui::GradeWindow(places->dataFolder / pellumo::grading::DigitModel::kFileName,
                                         places->correctionsFolder, places->mistakeBook, places->parent);
}
