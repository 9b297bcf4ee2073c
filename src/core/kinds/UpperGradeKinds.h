#pragma once
// The kinds of grades 5 and 6 (and those across grades) drawn through the catalog, appended to
// the kind list after the grade 1 to 4 kinds.

#include <vector>

#include "core/kinds/Kind.h"

namespace pellumo::core {

// 用字母表示数: the value of an expression (当a=3时，5a＋2=) and like terms collected (3x＋5x=),
// at the place of the kind list's entry "字母".
Kind lettersKind();

// In the order they are appended to the kind list (never reorder: ids follow it).
std::vector<Kind> upperGradeKinds();

} // namespace pellumo::core
