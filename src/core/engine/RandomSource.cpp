#include "core/engine/RandomSource.h"

#include <atomic>
#include <chrono>

namespace pellumo::core {

RandomSource RandomSource::fromClock() {
    // The millisecond clock plus a counter that grows by 100 on every seeding, so that two
    // sources made in the same millisecond still differ.
    static std::atomic<std::uint64_t> counter{0};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return RandomSource(static_cast<std::uint64_t>(ms) + counter.fetch_add(100));
}

} // namespace pellumo::core
