#pragma once
// Whether a printed box (a comparison sign to tick, a choice) carries a mark: decided by the
// ink inside it, whatever the mark's shape (tick, cross, filled, circled sign).

#include <opencv2/core.hpp>

namespace pellumo::grading {

enum class BoxMark { Marked, Empty, Unsure };

// The box image is grey or colour, ink dark on light paper, its printed lines possibly at the
// edges (they are not a mark). A faint or tiny trace is Unsure: a person decides.
BoxMark readBoxMark(const cv::Mat& box);

} // namespace pellumo::grading
