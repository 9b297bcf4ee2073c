#pragma once
// The ready-made worksheets of the menu "常用": a table of entries, each turning the panel's
// exercise count and per-row count into an ExpressionRequest. A preset run appends to the
// worksheet that is shown (it neither empties it nor marks a run as started), so two presets in a
// row give one worksheet.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/generation/ExpressionRequest.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/RunSummary.h"

namespace pellumo::core {

class GenerationHost;
class RandomSource;

struct PresetEntry {
    std::string_view group; // submenu of "常用": "十以内", "二十内", "百内"; empty at the top level
    std::string_view name;  // the menu entry, e.g. "十以内加"
    std::string_view operators; // any of "+-*/"
    int stepCount;
    int operandMinimum;
    int operandMaximum;
    int resultMinimum;
    int resultMaximum; // 0: no result check
    bool divisionsFromQuotient;
    bool checkWorkingSteps;
};

// All entries in menu order.
const std::vector<PresetEntry>& presetEntries();

// The entry with this menu name, or nullptr.
const PresetEntry* findPreset(std::string_view name);

// The request of an entry: formula kind 0, no parentheses, whole numbers, no integer-quotient
// adjustment, column width 12, and the panel's count, per-row values and run choices.
ExpressionRequest presetRequest(const PresetEntry& entry, int exerciseCount, int exercisesPerRow,
                                const RunChoices& choices = {});

// Runs the entry on the generation path, appending to the current sheet. The stall rule ends a
// run that asks for more distinct exercises than the entry has (stallLimit 0: never).
RunSummary runPreset(GenerationHost& host, RandomSource& rng, const PresetEntry& entry, int exerciseCount,
                     int exercisesPerRow, std::int64_t stallLimit = kStallAttempts,
                     const RunChoices& choices = {});

} // namespace pellumo::core
