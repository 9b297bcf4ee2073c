#pragma once
// One wrong answer in the training ground, as the mistake book keeps it: who answered, the
// exercise as shown, what was typed, the right answer, when, and the exercise's items (with
// their answers) so that a re-practice sheet and its key are built from them exactly.

#include <cstdint>
#include <string>

#include "core/items/SheetItem.h"

namespace pellumo::core {

struct MistakeEntry {
    std::int64_t id = 0;  // given by the mistake book; 0 before it is stored
    std::string pupil;    // the name typed into the training ground, or kDefaultPupil
    std::string exercise; // the items' texts ("17－9=", "x＋3=7", "45○54"), several joined by two spaces
    std::string wrongAnswer; // as typed
    std::string rightAnswer; // the items' answers, several separated by spaces
    std::string answeredAt;  // local time "2026-12-16 14:35:07"
    SheetItems items;

    bool operator==(const MistakeEntry&) const = default;
};

// The pupil of an answer given with no name typed.
inline constexpr const char* kDefaultPupil = "默认";

// The entry of a wrong answer to an exercise of these items (answeredAt and id left empty).
MistakeEntry mistakeFor(const std::string& pupil, const SheetItems& items, const std::string& wrongAnswer);

} // namespace pellumo::core
