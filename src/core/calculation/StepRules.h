#pragma once
// What the curriculum choices ask of every step of an exercise, judged on the steps as a pupil
// works them ("35＋48－19": 35＋48, then 83－19): carrying and borrowing ("进位", "退位") and
// the easy steps that "排除简单题" leaves out.

#include <vector>

namespace pellumo::core {

// One operation met while working an exercise out, with the values it works on.
struct WorkedOperation {
    char op = '+'; // '+', '-', '*' or '/'
    double left = 0;
    double right = 0;
};

// A step a pupil needs no working for: a sum with 0, a difference with 0 or of equal numbers, a
// product with 0 or 1, a division by 1, of 0, or of a number by itself.
bool isEasyStep(const WorkedOperation& step);

// Every addition meets the carry rule, every subtraction the borrow rule (ColumnRule values),
// and, with excludeEasy, no step is easy.
bool meetsStepRules(const std::vector<WorkedOperation>& steps, int carryRule, int borrowRule,
                    bool excludeEasy);

} // namespace pellumo::core
