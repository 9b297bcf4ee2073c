#include "core/sheet/SectionSpan.h"

#include <algorithm>

namespace pellumo::core {

SectionSpans spansCovering(const SectionSpans& spans, std::size_t itemCount, int perRow) {
    SectionSpans covering;
    std::size_t next = 0;
    for (const SectionSpan& span : spans) {
        if (span.first != next || next > itemCount)
            break; // spans follow each other from the first item; anything else is not a layout
        SectionSpan cut = span;
        cut.count = std::min(span.count, itemCount - next);
        covering.push_back(cut);
        next += cut.count;
    }
    if (next < itemCount || covering.empty())
        covering.push_back({std::string(), next, itemCount - next, perRow});
    return covering;
}

} // namespace pellumo::core
