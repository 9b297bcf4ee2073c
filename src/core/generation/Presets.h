#pragma once
// The ready-made worksheets of the menu "常用": a table of entries, each a line of field values
// (PresetValues.h) that, with the panel's exercise count and per-row count, makes an
// ExpressionRequest. A preset run appends to the worksheet that is shown (it neither empties it
// nor marks a run as started), so two presets in a row give one worksheet.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/calculation/ExpressionRequest.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/PresetValues.h"
#include "core/generation/RunSummary.h"

namespace pellumo::core {

class HeadlessHost;
class RandomSource;

struct PresetEntry {
    std::string_view group; // submenu of "常用": "十以内", "二十内", "百内"; empty at the top level
    std::string_view name;  // the menu entry, e.g. "十以内加"
    PresetValues values;    // what the entry sets; the number form is the panel's
};

// All entries in menu order.
const std::vector<PresetEntry>& presetEntries();

// The entry with this menu name, or nullptr.
const PresetEntry* findPreset(std::string_view name);

// The request of an entry with the panel's count, per-row values and run choices
// (presetValuesRequest).
ExpressionRequest presetRequest(const PresetEntry& entry, int exerciseCount, int exercisesPerRow,
                                const RunChoices& choices = {});

// Runs the entry on a headless client, appending to its sheet. The stall rule ends a
// run that asks for more distinct exercises than the entry has (stallLimit 0: never).
RunSummary runPreset(HeadlessHost& host, RandomSource& rng, const PresetEntry& entry, int exerciseCount,
                     int exercisesPerRow, std::int64_t stallLimit = kStallAttempts,
                     const RunChoices& choices = {});

} // namespace pellumo::core
