#pragma once
// One candidate of the number forms that the calculation generator draws whole (fractions and
// powers): its text as shown, the answer as a teacher writes it and its value for the result range.

#include <string>

namespace pellumo::core {

struct BuiltExercise {
    // As shown, display signs in place, without "= " or padding: "3/4＋1/4", "3的平方"; for the
    // equation kinds with "=" and the value: "x＋1/4=3/4".
    std::string display;
    std::string answer; // "1", "3/4", "9"; for the equation kinds the hidden number
    double value = 0;   // the value of the exercise, for the result range
};

} // namespace pellumo::core
