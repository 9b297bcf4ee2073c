#pragma once
// Where a section of a sheet stands among the sheet's items: its numbered heading ("一、口算（共40题）"),
// its first item and how many it holds, and the exercises a row its settings ask for. A sheet
// without sections has no spans; its items form one grid as always.

#include <cstddef>
#include <string>
#include <vector>

namespace pellumo::core {

struct SectionSpan {
    std::string heading;
    std::size_t first = 0;
    std::size_t count = 0;
    int perRow = 4;

    bool operator==(const SectionSpan&) const = default;
};

using SectionSpans = std::vector<SectionSpan>;

// The sections that lay out `itemCount` items: the spans as given, and the items after the last
// span (a preset appended to the sheet) as one more section without a heading; with no spans, the
// whole sheet as one section without a heading, `perRow` to a row. Spans that reach past the
// items are cut to them.
SectionSpans spansCovering(const SectionSpans& spans, std::size_t itemCount, int perRow);

} // namespace pellumo::core
