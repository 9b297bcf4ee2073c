#pragma once
// Helpers of the kind tests: many draws of a kind by name, and the exact value of an answer text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/RandomSource.h"
#include "core/kinds/KindCatalog.h"
#include "core/kinds/KindJudge.h"

namespace pellumo::core::test {

inline const Kind& kindNamed(const std::string& name) {
    const Kind* kind = kindByName(name);
    if (!kind)
        throw std::runtime_error("no kind " + name);
    return *kind;
}

// `count` single draws (repeats allowed: this is the draw function, not a sheet) with the kind's
// id set as a run sets it.
inline std::vector<SheetItem> drawMany(const Kind& kind, const KindValues& given, int count,
                                       std::uint64_t seed = 7) {
    RandomSource rng(seed);
    const KindValues values = completeValues(kind, given);
    std::vector<SheetItem> items;
    int attempts = 0;
    while (static_cast<int>(items.size()) < count && attempts < count * 50) {
        ++attempts;
        if (auto item = kind.draw(values, rng)) {
            item->formulaKind = kind.id;
            items.push_back(std::move(*item));
        }
    }
    return items;
}

// The kind's judge accepts each of `accepted` and refuses each of `refused` for the item.
inline void expectJudged(const std::string& kind, const std::string& text, const std::string& answer,
                         AnswerPlacement placement, const std::vector<const char*>& accepted,
                         const std::vector<const char*>& refused) {
    SheetItem item;
    item.formulaKind = kindNamed(kind).id;
    item.text = text;
    item.answer = answer;
    item.placement = placement;
    for (const char* typed : accepted)
        EXPECT_TRUE(*judgeKindAnswer(item, typed)) << text << " typed " << typed;
    for (const char* typed : refused)
        EXPECT_FALSE(*judgeKindAnswer(item, typed)) << text << " typed " << typed;
}

} // namespace pellumo::core::test
