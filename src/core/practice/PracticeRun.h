#pragma once
// One exercise for the training ground: the sheet emptied, then the request run on the
// generation path for a single exercise. While it runs, the generate button is the stop; the
// stall rule ends a setting that admits no exercise.

#include "core/generation/RunSummary.h"

namespace pellumo::core {

class GenerationHost;
class RandomSource;
struct PracticeRequest;

// The summary of the run: `lastText` is the text the generator returns (for the special kinds
// without "=", for "方程" and "算式填空" with "=" and the answer); the items of the exercise are in
// host.state().items, and none when the run made nothing.
RunSummary generatePracticeExercise(GenerationHost& host, RandomSource& rng, const PracticeRequest& request);

} // namespace pellumo::core
