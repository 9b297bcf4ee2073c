#include "grading/DigitFeatures.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

namespace pellumo::grading {

namespace {

// Slant is removed up to this shear (about 31°); beyond it a stroke is more likely part of
// the digit's shape (a 7's bar, a 1's flag) than the writer's slant.
constexpr double kMaxShear = 0.6;

cv::Mat removeSlant(const cv::Mat& digit) {
    const cv::Moments m = cv::moments(digit);
    if (std::abs(m.mu02) < 1e-2)
        return digit;
    const double shear = std::clamp(m.mu11 / m.mu02, -kMaxShear, kMaxShear);
    const double centreY = m.m01 / m.m00;
    const int grow = int(std::ceil(std::abs(shear) * digit.rows)) + 2;
    // x' = x - shear·(y - centreY) + grow/2: rows above the centre move right for a forward slant.
    const cv::Matx23d straighten(1.0, -shear, shear * centreY + grow / 2.0, 0.0, 1.0, 0.0);
    cv::Mat straight;
    cv::warpAffine(digit, straight, straighten, cv::Size(digit.cols + grow, digit.rows), cv::INTER_LINEAR,
                   cv::BORDER_CONSTANT, 0);
    const cv::Rect inked = cv::boundingRect(straight);
    return inked.empty() ? digit : straight(inked).clone();
}

const cv::HOGDescriptor& hog() {
    // 4 × 4 overlapping blocks of 2 × 2 cells of 4 px, 9 signed directions each (576 values).
    static const cv::HOGDescriptor descriptor(
        cv::Size(kDigitSide, kDigitSide), cv::Size(8, 8), cv::Size(4, 4), cv::Size(4, 4), 9, 1, -1,
        cv::HOGDescriptor::L2Hys, 0.2, false, cv::HOGDescriptor::DEFAULT_NLEVELS, true);
    return descriptor;
}

} // namespace

cv::Mat normaliseDigit(const CellInk& ink) {
    cv::Mat out = cv::Mat::zeros(kDigitSide, kDigitSide, CV_8U);
    if (ink.empty())
        return out;
    const cv::Mat digit = removeSlant(ink.darkness(ink.bounds));
    const double scale = double(kDigitBox) / std::max(digit.cols, digit.rows);
    const cv::Size size(std::max(1, int(std::lround(digit.cols * scale))),
                        std::max(1, int(std::lround(digit.rows * scale))));
    cv::Mat scaled;
    cv::resize(digit, scaled, size, 0, 0, scale < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);
    const cv::Moments m = cv::moments(scaled);
    double centreX = scaled.cols / 2.0, centreY = scaled.rows / 2.0;
    if (m.m00 > 0) {
        centreX = m.m10 / m.m00;
        centreY = m.m01 / m.m00;
    }
    const int x = std::clamp(int(std::lround(kDigitSide / 2.0 - centreX)), 0, kDigitSide - scaled.cols);
    const int y = std::clamp(int(std::lround(kDigitSide / 2.0 - centreY)), 0, kDigitSide - scaled.rows);
    scaled.copyTo(out(cv::Rect(x, y, scaled.cols, scaled.rows)));
    return out;
}

cv::Mat digitFeatures(const cv::Mat& normalised) {
    std::vector<float> values;
    hog().compute(normalised, values);
    return cv::Mat(values, true).reshape(1, 1);
}

int digitFeatureLength() {
    return int(hog().getDescriptorSize());
}

} // namespace pellumo::grading
