#pragma once
// A sheet run off the GUI thread: runSheet on a thread of its own, while the GUI thread goes on
// handling its events (painting, the stop click). The run's reports arrive on the GUI thread in
// batches (all that came since the last batch was handled), each batch shown once, so the display
// keeps up with any speed of the run. The call returns when the run has finished and every report
// has been handed over.

#include <atomic>
#include <functional>

#include "core/generation/RunSheet.h"

namespace pellumo::gui {

struct SheetJobDisplay {
    // Each report of the run, in order, on the GUI thread.
    core::SheetProgress progress;
    // After each batch of reports: show the sheet as it now is, in the sheet's style.
    std::function<void(core::RenderStyle style)> show;
};

// Runs `request` with `rng` (used on the run's thread until the call returns) and the stop flag
// `stop` (set from the GUI thread to end the run at its next check).
core::MadeSheet runSheetJob(const core::SheetRequest& request, core::RandomSource& rng,
                            const std::atomic<bool>* stop, const SheetJobDisplay& display);

} // namespace pellumo::gui
