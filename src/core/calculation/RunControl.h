#pragma once
// What a generator is given besides its request and its random source: the stop flag (set by
// whoever runs it, from any thread), the stall budget, and where each accepted item goes. A
// generator reads nothing else while it runs and includes nothing of a user interface.
//
//     std::atomic<bool> stop{false};
//     RunControl control{&stop, kStallAttempts, [&](const SheetItem& item) { items.push_back(item); }};
//     ExpressionGenerator(rng).generate(request, control);

#include <atomic>
#include <cstdint>
#include <functional>

#include "core/items/SheetItem.h"

namespace pellumo::core {

struct RunControl {
    // Set to end the run at the generator's next check; null: the run is never stopped.
    const std::atomic<bool>* stop = nullptr;
    // Attempts in a row without a new exercise after which the run gives up (the settings admit no
    // more distinct exercises); 0: never.
    std::int64_t stallBudget = 0;
    // Called with every accepted item, in sheet order, on the generator's thread.
    std::function<void(const SheetItem&)> itemAccepted;
    // Called once per attempt on the generator's thread, for a caller that runs the generator on
    // its own thread and has to handle its events meanwhile (a stop, a report of a long stall).
    std::function<void()> heartbeat;

    bool stopRequested() const { return stop && stop->load(std::memory_order_relaxed); }
    void beat() const {
        if (heartbeat)
            heartbeat();
    }
    void accept(const SheetItem& item) const {
        if (itemAccepted)
            itemAccepted(item);
    }
};

} // namespace pellumo::core
