#pragma once
// The ink of one answer cell, separated from the paper and from the printed box around it.
// A cell image is grey (or colour, taken as grey), of any size, ink dark on light paper; the
// printed box lines may show at its edges. The paper level is estimated from the cell itself,
// so uneven light across a page does not move the threshold from cell to cell.

#include <opencv2/core.hpp>

namespace pellumo::grading {

struct CellInk {
    // How dark each pixel is above the paper (0 = paper, 255 = black), zero outside the ink
    // kept: box lines and specks of noise are removed. Same size as the cell.
    cv::Mat darkness;
    cv::Rect bounds;       // the box around the ink kept; empty when there is none
    double inkShare = 0.0; // inked pixels kept / pixels of the cell

    bool empty() const { return bounds.empty(); }
};

// Finds the ink of a cell: pixels clearly darker than the cell's paper, without the box lines
// along its edges and without specks, so that an empty cell on a noisy scan stays empty.
CellInk findCellInk(const cv::Mat& cell);

// The same cell as 8-bit grey, whatever its depth and channels.
cv::Mat toGrey(const cv::Mat& image);

} // namespace pellumo::grading
