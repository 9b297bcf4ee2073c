#pragma once
// Letters for numbers and equations of grade 5, whole-number answers:
//  letters           当a=3时，5a＋2=      -> 17;  3x＋5x=  -> 8x (1x is written x)
//  two-step-equation 3x＋5=20, 2(x－3)=10, 4x－x=27 -> x=5

#include <optional>

#include "core/items/SheetItem.h"

namespace pellumo::core {

class RandomSource;

struct LetterSettings {
    int form = 0;     // 0 both, 1 the value of an expression, 2 like terms collected
    int maximum = 10; // the letter's value and the coefficients from 1 (2) to this, 5 to 20
};

struct EquationSettings {
    int maximum = 20; // the solution from 1 to this, 5 to 100
    int forms = 0;    // 0 all, 1 ax±b=c only, 2 a(x±b)=c only, 3 ax±bx=c only
};

std::optional<SheetItem> drawLetters(const LetterSettings& settings, RandomSource& rng);
std::optional<SheetItem> drawTwoStepEquation(const EquationSettings& settings, RandomSource& rng);

} // namespace pellumo::core
