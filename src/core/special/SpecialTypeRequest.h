#pragma once
// The parameters of one run of the special exercise kinds (laws, simplified calculation,
// comparison, vertical form, decomposition), as the generate command or the training ground
// fills them.

#include "core/calculation/CalculationRequest.h"

namespace pellumo::core {

struct GenerationSettings;

// Of the shared fields, the parentheses are carried for the callers (no special kind uses them);
// the curriculum choices are those of the vertical form: carrying, borrowing, the division mode of
// vertical divisions, and leaving out the easy steps.
struct SpecialTypeRequest : CalculationRequest {
    SpecialTypeRequest() { formulaKind = FormulaKind::AdditionLaws; }

    bool brackets = false; // "中括号": carried like the parentheses
    int difficulty = -1;   // -1 list disabled, 0 mixed, 1..4 "普通难度" … "超级难度"
};

// The request that the generate command passes for the settings read from the panel: the fields
// every calculation kind reads (readCalculationSettings), the brackets and the difficulty.
SpecialTypeRequest specialRequestFromSettings(const GenerationSettings& settings);

} // namespace pellumo::core
