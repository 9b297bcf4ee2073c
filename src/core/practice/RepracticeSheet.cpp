/*
 * Gathers the recorded items of mistake-book entries into one list, keeping only the first entry
 * of each exercise text, and records that list as the sheet of a program state after emptying it.
 */
#include "core/practice/RepracticeSheet.h"

#include <set>
#include <string>

#include "core/generation/WorksheetFormatter.h"

namespace pellumo::core {

SheetItems missedItems(const std::vector<MistakeEntry>& entries) {
    SheetItems items;
    std::set<std::string> seen;
    for (const MistakeEntry& entry : entries) {
        // An entry without items is skipped before its text enters `seen`, so a later entry with
        // the same text still counts: entries A (no items), A (2 items) give 2 items.
        if (entry.items.empty() || !seen.insert(entry.exercise).second)
            continue;
        items.insert(items.end(), entry.items.begin(), entry.items.end());
    }
    return items;
}

int makeRepracticeSheet(ProgramState& state, const std::vector<MistakeEntry>& entries, int perRow,
                        int blankLineMode) {
    state.clearSheet();
    const SheetItems items = missedItems(entries);
    recordItemsAsSheet(state, items, perRow, blankLineMode);
    return static_cast<int>(items.size());
}

} // namespace pellumo::core
