#pragma once
// How the training ground reads the settings panel for its one exercise. It reads the same
// controls with the same tables as the generate command, with these differences: one exercise of
// column width 1; the parentheses and brackets boxes and the difficulty list are taken even while
// disabled; the operand range is 0 to 0 while "运算数" is unchecked; the expression kinds get the
// position of the precision list + 1 as their decimal places, the special kinds none. Nothing is
// checked beforehand.

#include "core/generation/ExpressionRequest.h"
#include "core/special/SpecialTypeRequest.h"

namespace pellumo::core {

class PanelModel;

struct PracticeRequest {
    bool special = false; // true: run the special-type generator with `specialKind`
    ExpressionRequest expression;
    SpecialTypeRequest specialKind;
};

PracticeRequest practiceRequestFromPanel(const PanelModel& panel);

} // namespace pellumo::core
