#pragma once
// What one run of a calculation generator's attempt loop did, for callers that care (the
// generation path turns it into its RunSummary; the CLI reports a run cut short by its attempt
// limit). The calculation generator and the special-kind generator report alike.

#include <cstdint>
#include <string>

namespace pellumo::core {

struct GeneratorRunSummary {
    int accepted = 0;
    std::int64_t attempts = 0;
    bool attemptLimitReached = false; // ended by the request's maxAttempts before the count
    bool stalled = false;             // ended by the request's stallLimit before the count
    bool stopped = false;             // ended because generationFinished was set during the run
    // The ASCII signs of operators that the settings admit too few exercises with ("/"): the fair
    // draws found none with them for a long stretch and left them out for the rest of the run.
    std::string unavailableOperators;
};

} // namespace pellumo::core
