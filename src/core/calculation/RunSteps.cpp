/*
 * Fills each cell to the column width, then tops the gap up to kMinimumCellGap before the next
 * cell: padding 0 gives 2 spaces, padding 1 gives 1, 3 gives none.
 */
#include "core/calculation/RunSteps.h"

#include <algorithm>

#include "core/text/Gbk.h"

namespace pellumo::core {

int cellPadding(int columnWidth, int length) {
    return std::max(columnWidth - length, 0);
}

std::string gapBefore(int paddingBefore) {
    return blankText(kMinimumCellGap - std::min(paddingBefore, kMinimumCellGap));
}

std::string rowEndText(int blankLineMode) {
    std::string text = "\r\n";
    // Mode 3 appends two more "\r\n", leaving two blank lines; mode 1 and any value outside 2 to 5
    // add nothing.
    if (blankLineMode >= 2 && blankLineMode <= 5) {
        for (int i = 1; i < blankLineMode; ++i)
            text += "\r\n";
    }
    return text;
}

} // namespace pellumo::core
