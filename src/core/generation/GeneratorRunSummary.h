#pragma once
// What one run of a calculation generator's attempt loop did, for callers that care (the
// generation path turns it into its RunSummary; the CLI reports a run cut short by its attempt
// limit). The calculation generator and the special-kind generator report alike.

#include <cstdint>

namespace pellumo::core {

struct GeneratorRunSummary {
    int accepted = 0;
    std::int64_t attempts = 0;
    bool attemptLimitReached = false; // ended by the request's maxAttempts before the count
    bool stalled = false;             // ended by the request's stallLimit before the count
    bool stopped = false;             // ended because generationFinished was set during the run
};

} // namespace pellumo::core
