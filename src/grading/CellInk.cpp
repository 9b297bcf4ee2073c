#include "grading/CellInk.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

namespace pellumo::grading {

namespace {

// Ink is at least this many grey levels darker than the paper: a soft pencil on a dull scan
// still is, while noise, JPEG ringing and paper texture stay well below it. The level is
// fixed rather than taken from the cell's darkest pixels, which are often the box lines.
constexpr int kInkContrast = 60;
// A printed box line runs along at least this share of the cell's side.
constexpr double kLineShare = 0.5;
// Box lines are looked for only this close to the edges (share of the shorter side), so a
// long straight stroke of a digit in the middle of the cell is never taken for one.
constexpr double kEdgeBand = 0.2;
// A mark is kept when its longer side reaches this share of the cell's shorter side; smaller
// ones are dust, noise or the remnant of a box line.
constexpr double kMinMarkShare = 0.1;

int percentile(const cv::Mat& grey, double share) {
    int histogram[256] = {};
    for (int y = 0; y < grey.rows; ++y) {
        const uchar* row = grey.ptr<uchar>(y);
        for (int x = 0; x < grey.cols; ++x)
            ++histogram[row[x]];
    }
    const double wanted = share * double(grey.total());
    double seen = 0;
    for (int level = 0; level < 256; ++level) {
        seen += histogram[level];
        if (seen >= wanted)
            return level;
    }
    return 255;
}

// Pixels of the mask that belong to straight lines along the cell's edges: runs of at least
// kLineShare of the side, allowing a pixel of drift for a page that is not perfectly straight.
cv::Mat boxLines(const cv::Mat& mask) {
    cv::Mat lines = cv::Mat::zeros(mask.size(), CV_8U);
    const int band = std::max(2, int(kEdgeBand * std::min(mask.rows, mask.cols)));
    const auto linesAlong = [&](bool horizontal) {
        const int length = std::max(5, int(kLineShare * (horizontal ? mask.cols : mask.rows)));
        const cv::Mat joinDrift =
            cv::getStructuringElement(cv::MORPH_RECT, horizontal ? cv::Size(1, 3) : cv::Size(3, 1));
        const cv::Mat run =
            cv::getStructuringElement(cv::MORPH_RECT, horizontal ? cv::Size(length, 1) : cv::Size(1, length));
        cv::Mat found;
        cv::dilate(mask, found, joinDrift);
        cv::morphologyEx(found, found, cv::MORPH_OPEN, run);
        cv::dilate(found, found, joinDrift);
        cv::Mat inner = found(horizontal ? cv::Rect(0, band, mask.cols, std::max(0, mask.rows - 2 * band))
                                         : cv::Rect(band, 0, std::max(0, mask.cols - 2 * band), mask.rows));
        inner.setTo(0);
        lines |= found;
    };
    linesAlong(true);
    linesAlong(false);
    return lines & mask;
}

} // namespace

cv::Mat toGrey(const cv::Mat& image) {
    cv::Mat grey;
    if (image.channels() == 3)
        cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
    else if (image.channels() == 4)
        cv::cvtColor(image, grey, cv::COLOR_BGRA2GRAY);
    else
        grey = image;
    if (grey.depth() == CV_16U)
        grey.convertTo(grey, CV_8U, 1.0 / 257.0);
    else if (grey.depth() == CV_32F || grey.depth() == CV_64F)
        grey.convertTo(grey, CV_8U, 255.0);
    else if (grey.depth() != CV_8U)
        grey.convertTo(grey, CV_8U);
    return grey;
}

CellInk findCellInk(const cv::Mat& cell) {
    CellInk result;
    const cv::Mat grey = toGrey(cell);
    result.darkness = cv::Mat::zeros(grey.size(), CV_8U);
    if (grey.rows < 6 || grey.cols < 6)
        return result;

    cv::Mat smooth;
    cv::GaussianBlur(grey, smooth, cv::Size(3, 3), 0);
    // The paper is the bright majority of a cell; the ink (and the box lines) the dark rest.
    const int paper = percentile(smooth, 0.8);
    const int darkest = percentile(smooth, 0.01);
    const int inkLevel = paper - kInkContrast;
    if (inkLevel <= 0)
        return result;

    cv::Mat mask = smooth < inkLevel;
    mask.setTo(0, boxLines(mask));

    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
    const int minSide = std::max(2, int(kMinMarkShare * std::min(grey.rows, grey.cols)));
    std::vector<uchar> keep(size_t(count), 0);
    for (int label = 1; label < count; ++label) {
        const int width = stats.at<int>(label, cv::CC_STAT_WIDTH);
        const int height = stats.at<int>(label, cv::CC_STAT_HEIGHT);
        keep[size_t(label)] =
            std::max(width, height) >= minSide && stats.at<int>(label, cv::CC_STAT_AREA) >= 3;
    }

    // Darkness above the paper, stretched so that the cell's own ink reaches full strength.
    const double stretch = 255.0 / std::max(paper - darkest, kInkContrast);
    int inked = 0;
    int left = grey.cols, top = grey.rows, right = -1, bottom = -1;
    for (int y = 0; y < grey.rows; ++y) {
        const int* label = labels.ptr<int>(y);
        const uchar* level = smooth.ptr<uchar>(y);
        uchar* out = result.darkness.ptr<uchar>(y);
        for (int x = 0; x < grey.cols; ++x) {
            if (!keep[size_t(label[x])])
                continue;
            out[x] = cv::saturate_cast<uchar>((paper - level[x]) * stretch);
            ++inked;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (inked > 0)
        result.bounds = cv::Rect(left, top, right - left + 1, bottom - top + 1);
    result.inkShare = double(inked) / double(grey.total());
    return result;
}

} // namespace pellumo::grading
