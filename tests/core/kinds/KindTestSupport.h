#pragma once
// Helpers of the kind tests: many draws of a kind by name, and the exact value of an answer text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/RandomSource.h"
#include "core/kinds/KindCatalog.h"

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

} // namespace pellumo::core::test
