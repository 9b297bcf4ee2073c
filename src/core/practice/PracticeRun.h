#pragma once
// The exercises of the training ground: the whole sheet of the practice request, made by runSheet
// with the practice's random source, so the same request and seed give the items of the sheet in
// the sheet's order. The training ground asks them one at a time and makes the next sheet when
// they are used up. While it runs, the generate button is the stop; the stall rule ends a setting
// that admits no exercise.

#include "core/generation/RunSheet.h"
#include "core/generation/RunSummary.h"

namespace pellumo::core {

class HeadlessHost;
class RandomSource;
struct PracticeRequest;

// The sheet request of the practice: its sections when it practises a sheet of sections (the
// word-problem ones say the training ground does not practise them), else its one request.
SheetRequest practiceSheetRequest(const PracticeRequest& request);

// On a headless client: the sheet emptied, then the request run; its items are in
// host.state().items (none when the run made nothing, and the summary's message says why).
RunSummary generatePracticeSheet(HeadlessHost& host, RandomSource& rng, const PracticeRequest& request);

} // namespace pellumo::core
