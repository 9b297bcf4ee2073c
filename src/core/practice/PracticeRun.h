#pragma once
// The exercises of the training ground: the whole sheet of the practice request, made on the
// generation path with the practice's random source, so the same request and seed give the items
// of the sheet in the sheet's order. The training ground asks them one at a time and makes the
// next sheet when they are used up. While it runs, the generate button is the stop; the stall
// rule ends a setting that admits no exercise.

#include "core/generation/RunSummary.h"

namespace pellumo::core {

class GenerationHost;
class RandomSource;
struct PracticeRequest;

// The sheet emptied, then the request run; its items are in host.state().items (none when the
// run made nothing, and the summary's message says why).
RunSummary generatePracticeSheet(GenerationHost& host, RandomSource& rng, const PracticeRequest& request);

} // namespace pellumo::core
