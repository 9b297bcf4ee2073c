#pragma once
// The kinds of grades 5 and 6 (and those across grades) drawn through the catalog, appended to
// the kind list after the grade 1 to 4 kinds.

#include <vector>

#include "core/kinds/Kind.h"

namespace pellumo::core {

// In the order they are appended to the kind list (never reorder: ids follow it).
std::vector<Kind> upperGradeKinds();

} // namespace pellumo::core
