/*
 * Checks every worked step against the carry, borrow and easy-step choices, and rejects the
 * exercise at the first step that fails any of them.
 */
#include "core/calculation/StepRules.h"

#include "core/engine/ColumnArithmetic.h"
#include "core/engine/NumberHelpers.h"

namespace pellumo::core {

bool isEasyStep(const WorkedOperation& step) {
    // Values are compared with nearlyEqual's tolerance rather than exactly, so rounding error in a
    // computed step value still counts 0, 1 or equal operands.
    const auto is = [](double x, double y) { return nearlyEqual(x, y); };
    switch (step.op) {
    case '+':
        return is(step.left, 0) || is(step.right, 0);
    case '-':
        return is(step.right, 0) || is(step.left, step.right);
    case '*':
        return is(step.left, 0) || is(step.left, 1) || is(step.right, 0) || is(step.right, 1);
    case '/':
        // 7÷1, 0÷5 and 8÷8 are easy; 5÷0 is not, since only the dividend is tested against 0.
        return is(step.right, 1) || is(step.left, 0) || is(step.left, step.right);
    default:
        return false;
    }
}

bool meetsStepRules(const std::vector<WorkedOperation>& steps, int carryRule, int borrowRule,
                    bool excludeEasy) {
    for (const WorkedOperation& step : steps) {
        if (excludeEasy && isEasyStep(step))
            return false;
        // Only additions and subtractions answer to the column rules; '*' and '/' steps are judged
        // by excludeEasy alone, and a rule of Any skips the column check.
        if (step.op == '+' && carryRule != ColumnRule::Any &&
            !meetsColumnRule(carryRule, additionCarries(step.left, step.right)))
            return false;
        if (step.op == '-' && borrowRule != ColumnRule::Any &&
            !meetsColumnRule(borrowRule, subtractionBorrows(step.left, step.right)))
            return false;
    }
    return true;
}

} // namespace pellumo::core
