#pragma once
// One word problem as the generator made it from a template: the text as shown, and what its
// answer is computed from.

#include <string>
#include <vector>

#include "core/items/SheetItem.h"

namespace pellumo::core {

struct FilledWordProblem {
    // Placeholders filled, Chinese punctuation full-width; without the number and answer space
    // that the worksheet adds.
    std::string text;
    // The number drawn for <SZ1>, <SZ2>, … up to the highest index the template uses, in index
    // order (0 for an index it skips).
    std::vector<double> numbers;
    // The template's formula expression over <SZ1> … ("<SZ1>-<SZ2>"); empty when it has none.
    std::string formula;
    // The unit of the answer with the nouns' units filled in ("个"); may be empty.
    std::string unit;
    // The working steps of 分步 over <SZ1> …, each with its unit filled in; empty without.
    std::vector<WorkingStep> steps;

    bool operator==(const FilledWordProblem&) const = default;
};

} // namespace pellumo::core
