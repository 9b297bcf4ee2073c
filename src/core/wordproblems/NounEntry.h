#pragma once
// A noun as the word-problem generator draws it: the noun record's grade and four texts.

#include <string>

namespace pellumo::core {

struct NounEntry {
    int grade = 0;         // 7 serves every grade
    std::string noun;      // fills <MCi>
    std::string unit;      // fills <DWi>
    std::string category;  // a template's noun category matches this …
    std::string category2; // … or this

    bool operator==(const NounEntry&) const = default;
};

} // namespace pellumo::core
