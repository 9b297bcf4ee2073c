#pragma once
// The "错题重练" sheet: the exercises of the mistake book laid out as a sheet of their own, with
// their recorded items, so the key, the pages and the JSON read them as any generated sheet.

#include <vector>

#include "core/generation/ProgramState.h"
#include "core/practice/MistakeEntry.h"

namespace pellumo::core {

// The items of the missed exercises, oldest first, each exercise once however often it was
// answered wrong (an exercise is the same when it shows the same text).
SheetItems missedItems(const std::vector<MistakeEntry>& entries);

// Empties the sheet of `state` and records the missed exercises as its worksheet and items.
// Returns how many exercises the sheet holds.
int makeRepracticeSheet(ProgramState& state, const std::vector<MistakeEntry>& entries, int perRow,
                        int blankLineMode);

} // namespace pellumo::core
