/*
 * Lists thirteen lower-grade kinds for the catalog; their order here sets their ids, so none may
 * be reordered.
 */
#include "core/kinds/LowerGradeKinds.h"

namespace pellumo::core {

std::vector<Kind> lowerGradeKinds() {
    // numberSplitKind is declared alongside these but is not part of this list.
    return {
        makeTenKind(),        tensKind(),        unitConversionKind(), readWriteNumbersKind(),
        estimationKind(),     elapsedTimeKind(), twentyFourHourKind(), columnMultiplicationKind(),
        columnDivisionKind(), calendarKind(),    largeNumbersKind(),   pointShiftKind(),
        approximationKind(),
    };
}

} // namespace pellumo::core
