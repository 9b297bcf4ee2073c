// makeGradeWindow with the grading window linked into the same program (the tests).

#include "gui/gradingentry/GradeWindowEntry.h"

namespace pellumo::gui {

QDialog* makeGradeWindow(const GradeWindowPlaces& places, QString& /*error*/) {
    return pellumo_make_grade_window(&places);
}

} // namespace pellumo::gui
