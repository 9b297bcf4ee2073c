#include "grading/BoxMark.h"

#include <algorithm>

#include "grading/CellInk.h"

namespace pellumo::grading {

namespace {

// A mark covers at least this share of the box's pixels and spans at least this share of
// its shorter side; a tick drawn with a pen does both easily, a speck of dust neither.
constexpr double kMarkedInk = 0.01;
constexpr double kMarkedSpan = 0.3;

} // namespace

BoxMark readBoxMark(const cv::Mat& box) {
    const CellInk ink = findCellInk(box);
    if (ink.empty())
        return BoxMark::Empty;
    const double span = std::max(ink.bounds.width, ink.bounds.height) / double(std::min(box.rows, box.cols));
    return ink.inkShare >= kMarkedInk && span >= kMarkedSpan ? BoxMark::Marked : BoxMark::Unsure;
}

} // namespace pellumo::grading
