/*
 * Builds the entry of a wrong answer. An empty pupil name becomes kDefaultPupil, and the items'
 * texts and answers are joined into the exercise and right answer.
 */
#include "core/practice/MistakeEntry.h"

namespace pellumo::core {

MistakeEntry mistakeFor(const std::string& pupil, const SheetItems& items, const std::string& wrongAnswer) {
    MistakeEntry entry;
    entry.pupil = pupil.empty() ? kDefaultPupil : pupil;
    entry.wrongAnswer = wrongAnswer;
    entry.items = items;
    for (const SheetItem& item : items) {
        // Separators go only between items: texts "a=" and "b=" with answers 1 and 2 give "a=  b="
        // and "1 2".
        if (!entry.exercise.empty()) {
            entry.exercise += "  ";
            entry.rightAnswer += " ";
        }
        entry.exercise += item.text;
        entry.rightAnswer += item.answer;
    }
    return entry;
}

} // namespace pellumo::core
