#pragma once
// One sheet made again from its recipe (the starting number and the settings its code holds) on a host
// without a display: the panel values the generators read during a run are taken from the settings, not from
// a panel, so the same recipe gives the same exercises wherever it runs. The window's "按编号重出" and
// `pellumo-cli generate --code` read the same values from the recipe.

#include <cstdint>

#include "core/generation/GenerationRun.h"
#include "core/generation/RunSummary.h"
#include "core/sheet/SheetCode.h"

namespace pellumo::core {

class HeadlessHost;

// Empties the host's sheet, sets its panel values from the recipe and runs the generation path.
// The exercises are in host.state() afterwards.
RunSummary runRecipe(HeadlessHost& host, const SheetRecipe& recipe, const WordProblemSource& words = {},
                     std::int64_t stallLimit = kStallAttempts);

} // namespace pellumo::core
