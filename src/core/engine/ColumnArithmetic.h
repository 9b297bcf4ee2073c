#pragma once
// Written column arithmetic as a pupil does it: whether an addition carries or a subtraction
// borrows in any column. The numbers are read as they are written (numberText), decimal points
// aligned, so 0.6 + 0.5 carries from the tenths and 2.5 + 1.25 does not carry at all.

namespace pellumo::core {

// Some column of a + b (digits of |a| and |b|) sums to 10 or more with the carry it receives.
bool additionCarries(double a, double b);

// Some column of the larger minus the smaller of |a| and |b| needs a borrow.
bool subtractionBorrows(double a, double b);

// The three choices of "进位" and "退位": 0 不限, 1 进位/退位 (every such step carries or
// borrows), 2 不进位/不退位 (no step does).
namespace ColumnRule {
enum : int { Any = 0, Required = 1, Excluded = 2 };
}

// Whether one step (carries or borrows, as computed above) meets the rule.
inline bool meetsColumnRule(int rule, bool happens) {
    return rule == ColumnRule::Required ? happens : rule == ColumnRule::Excluded ? !happens : true;
}

} // namespace pellumo::core
