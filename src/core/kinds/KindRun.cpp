/*
 * Runs a catalog kind's draw function again and again with completed values and keeps only
 * exercises whose text is new. Each kept item is stamped with the kind's id. The loop ends when
 * the count is reached, when stallLimit draws in a row yield nothing new, or when shouldStop says
 * so.
 */
#include "core/kinds/KindRun.h"

#include <unordered_set>

#include "core/kinds/KindCatalog.h"

namespace pellumo::core {

namespace {
// shouldStop is asked when attempts is a multiple of this, which includes the moment before the
// first draw.
constexpr std::int64_t kStopCheckEvery = 256;
}

KindRunResult drawKindItems(const Kind& kind, const KindValues& values, int count, RandomSource& rng,
                            std::int64_t stallLimit, const std::function<bool()>& shouldStop) {
    KindRunResult result;
    // A kind without a draw function, such as a formula kind, gives an empty result with zero
    // attempts.
    if (!kind.draw)
        return result;
    const KindValues complete = completeValues(kind, values);
    // An exercise is the same when it reads the same: the text a pupil sees.
    std::unordered_set<std::string> seen;
    std::int64_t sinceLastNew = 0;
    // A count of zero or less draws nothing.
    while (static_cast<int>(result.items.size()) < count) {
        // Both failed draws and duplicates count toward the stall budget, and a new item resets it
        // to zero. A stallLimit of 0 or less never stops the run.
        if (stallLimit > 0 && sinceLastNew >= stallLimit) {
            result.stalled = true;
            break;
        }
        if (shouldStop && result.attempts % kStopCheckEvery == 0 && shouldStop()) {
            result.stopped = true;
            break;
        }
        ++result.attempts;
        ++sinceLastNew;
        std::optional<SheetItem> item = kind.draw(complete, rng);
        // A failed draw and a repeated text are treated alike: each costs an attempt, and neither
        // is kept.
        if (!item || !seen.insert(item->text).second)
            continue;
        item->formulaKind = kind.id;
        result.items.push_back(std::move(*item));
        sinceLastNew = 0;
    }
    return result;
}

} // namespace pellumo::core
