/*
 * Picks the type size and exercises per row for a grid of exercises. planGrid keeps the asked plan
 * when the widest exercise fits, then tries each smaller print size down to kSmallestShrinkSize,
 * and then removes exercises from the row at the last size tried. notice turns the plan's two
 * flags into status-line text.
 */
#include "core/sheet/GridPlan.h"

#include <algorithm>

#include "core/render/FontSizes.h"

namespace pellumo::core {

const std::vector<int>& printSizes() {
    static const std::vector<int> sizes = [] {
        std::vector<int> points;
        for (const auto& size : kNamedFontSizes)
            points.push_back(size.points);
        return points;
    }();
    return sizes;
}

std::string printSizeName(int points) {
    for (const auto& size : kNamedFontSizes) {
        if (size.points == points)
            return std::string(size.name);
    }
    // Sizes without a name read as points, e.g. 11 gives "11磅".
    return std::to_string(points) + "磅";
}

std::string GridPlan::notice(int wantedColumns, int wantedSize) const {
    std::string text;
    if (shrunk)
        text = "每行" + std::to_string(wantedColumns) + "道题放不下，字号由" + printSizeName(wantedSize) +
               "改为" + printSizeName(pointSize);
    // When the size also shrank, this is joined to that sentence with "，"; on its own it brings
    // its own opening.
    if (fewerColumns)
        text += (text.empty() ? "每行" + std::to_string(wantedColumns) + "道题放不下，" : "，") + "改为每行" +
                std::to_string(columns) + "道";
    return text;
}

GridPlan planGrid(int wantedColumns, int wantedSize, double availableWidth,
                  const std::function<double(int)>& widestCellAt, const std::function<double(int)>& gapAt,
                  bool keepSize) {
    GridPlan plan;
    plan.columns = std::max(1, wantedColumns);
    plan.pointSize = wantedSize;
    auto fits = [&](int columns, int size) {
        // E.g. 4 exercises 40 wide with gaps of 5 need 4*40 + 3*5 = 175.
        return columns * widestCellAt(size) + (columns - 1) * gapAt(size) <= availableWidth;
    };
    if (fits(plan.columns, plan.pointSize))
        return plan;
    // Smaller type, down to 五号.
    for (const int size : printSizes()) {
        // keepSize skips every size, so the row goes straight to fewer exercises.
        if (keepSize || size >= wantedSize || size < kSmallestShrinkSize)
            continue;
        plan.pointSize = size;
        plan.shrunk = true;
        if (fits(plan.columns, size))
            return plan;
    }
    // Fewer exercises a row at the smallest size reached.
    while (plan.columns > 1 && !fits(plan.columns, plan.pointSize))
        --plan.columns;
    plan.fewerColumns = plan.columns < std::max(1, wantedColumns);
    return plan;
}

} // namespace pellumo::core
