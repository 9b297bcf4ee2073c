#pragma once
// What the digit model sees of one handwritten digit: its ink straightened (slant removed),
// scaled to a fixed box and centred on its centre of mass, then described by histograms of
// gradient directions. Training and reading go through this one function, so the model is
// always given digits prepared the same way.

#include <opencv2/core.hpp>

#include "grading/CellInk.h"

namespace pellumo::grading {

// Side of the square a digit is normalised to, and of the box its longer side is scaled to.
constexpr int kDigitSide = 20;
constexpr int kDigitBox = 16;

// The digit normalised: kDigitSide × kDigitSide, 8-bit, ink bright on black. A cell without
// ink gives an all-black image.
cv::Mat normaliseDigit(const CellInk& ink);

// The feature row (1 × N, 32-bit float) of a normalised digit.
cv::Mat digitFeatures(const cv::Mat& normalised);

// Length of a feature row.
int digitFeatureLength();

} // namespace pellumo::grading
