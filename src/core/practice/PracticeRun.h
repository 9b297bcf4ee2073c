#pragma once
// One exercise for the training ground: the worksheet emptied, then the expression or the
// special-type generator run for a single exercise. While it runs, the generate button is the
// stop (a generator that finds no acceptable exercise keeps trying until it is stopped).

#include <string>

namespace pellumo::core {

class GenerationHost;
class RandomSource;
struct PracticeRequest;

// The text the generator returns: for the special kinds without "=", for "方程" and "算式填空"
// with "=" and the answer.
std::string generatePracticeExercise(GenerationHost& host, RandomSource& rng, const PracticeRequest& request);

} // namespace pellumo::core
