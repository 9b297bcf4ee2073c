#pragma once
// How many exercises a row of the page holds and at which type size, so that no exercise is ever
// split over two lines: the chosen size and columns when the widest exercise fits; otherwise the
// type shrinks step by step down to 五号, and when even that is too wide the row holds fewer
// exercises. The page composer measures; this decides.

#include <functional>
#include <string>
#include <vector>

namespace pellumo::core {

// The print sizes from 一号 to 小号, in points, largest first.
const std::vector<int>& printSizes();
// 五号: the smallest size a sheet is shrunk to.
inline constexpr int kSmallestShrinkSize = 10;
// The Chinese name of a print size ("四号"), or the number of points.
std::string printSizeName(int points);

struct GridPlan {
    int pointSize = 14;
    int columns = 1;
    bool shrunk = false;       // the type is smaller than asked
    bool fewerColumns = false; // the row holds fewer exercises than asked

    // What the status line says about it, empty when the plan is what was asked.
    std::string notice(int wantedColumns, int wantedSize) const;
};

// widestCellAt(size): the width of the widest exercise at that size, in the unit of
// availableWidth; gapAt(size): the room left between two exercises of a row. keepSize: the size
// was fixed by the teacher, so a row too wide holds fewer exercises at that size.
GridPlan planGrid(int wantedColumns, int wantedSize, double availableWidth,
                  const std::function<double(int)>& widestCellAt, const std::function<double(int)>& gapAt,
                  bool keepSize = false);

} // namespace pellumo::core
