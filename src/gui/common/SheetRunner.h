#pragma once
// What the training ground asks of the main window to make its sheets: a sheet run with the
// window's display (the sheet growing in the output box, the generate button as the stop, the
// status and caption at its end), and the output box for its own notices.

#include <string>

#include "core/generation/RunSheet.h"

namespace pellumo::core {
class RandomSource;
}

namespace pellumo::gui {

class SheetRunner {
public:
    virtual ~SheetRunner() = default;

    // Runs the request, appending to the sheet shown (the caller empties it first to start
    // afresh), and returns when it has finished (the window's events are handled meanwhile).
    virtual core::MadeSheet runSheetJob(const core::SheetRequest& request, core::RandomSource& rng) = 0;
    // Ready-made RTF bytes shown in the output box.
    virtual void showRichText(const std::string& rtf) = 0;
};

} // namespace pellumo::gui
