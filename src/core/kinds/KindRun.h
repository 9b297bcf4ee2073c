#pragma once
// The one run loop of the catalog's kinds: draws until the sheet has its count of different
// exercises, or until the stall budget of attempts in a row without a new one is spent, or until
// it is told to stop.

#include <cstdint>
#include <functional>

#include "core/kinds/Kind.h"

namespace pellumo::core {

class RandomSource;

// What a run of a catalog kind is asked for. `values` need not be complete (defaults fill in).
struct KindRequest {
    int kind = -1; // its id in the catalog
    KindValues values;
    int exerciseCount = 40;
    int exercisesPerRow = 4;
    int blankLineMode = 6;

    bool operator==(const KindRequest&) const = default;
};

struct KindRunResult {
    SheetItems items;
    std::int64_t attempts = 0;
    bool stalled = false; // the budget was spent before the count was reached
    bool stopped = false; // `shouldStop` said so
};

// `stallLimit` 0: never give up (only `shouldStop` ends a run that cannot complete).
// `shouldStop` is asked every few hundred attempts; it may be empty.
KindRunResult drawKindItems(const Kind& kind, const KindValues& values, int count, RandomSource& rng,
                            std::int64_t stallLimit, const std::function<bool()>& shouldStop = {});

} // namespace pellumo::core
