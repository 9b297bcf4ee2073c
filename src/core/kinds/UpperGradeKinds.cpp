#include "core/kinds/UpperGradeKinds.h"

namespace pellumo::core {

std::vector<Kind> upperGradeKinds() {
    return {};
}

} // namespace pellumo::core
