#include "grading/PageFinder.h"

#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace pellumo::grading {

namespace {

// Markers are looked for on a copy whose longer side is at most this many pixels: a 6 mm marker
// is still some 25 pixels wide, and the search is quick at any resolution.
constexpr int kSearchSide = 1400;
// A marker is a solid, square blob: its ink fills this share of its rotated bounding box, and
// its sides differ by at most this ratio (a phone's perspective stretches it a little).
constexpr double kMarkerFill = 0.8;
constexpr double kMarkerAspect = 1.6;
// Markers are the largest solid squares of the page; smaller ones (the code's own finder
// squares, a filled-in box) are left out below this share of the largest one's area.
constexpr double kMarkerAreaShare = 0.3;
// The four markers found must stand as the page's corners do: the ratio of the quadrilateral's
// sides to each other within this share of the page's.
constexpr double kShapeTolerance = 0.25;

std::optional<PageCodeMark> codeIn(const cv::Mat& grey) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::ImageView view(grey.data, grey.cols, grey.rows, ZXing::ImageFormat::Lum, int(grey.step));
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid())
            continue;
        const auto code = parseSheetPageCode(result.text());
        if (!code)
            continue;
        const auto& position = result.position();
        PageCodeMark mark{*code, {}};
        for (int i = 0; i < 4; ++i)
            mark.corners[size_t(i)] = cv::Point2f(float(position[i].x), float(position[i].y));
        return mark;
    }
    return std::nullopt;
}

// The paper's light, taken out: each pixel divided by the brightest of its neighbourhood, so
// that a shadow across a photo does not turn into ink.
cv::Mat evenLight(const cv::Mat& grey, int window) {
    cv::Mat paper;
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(window | 1, window | 1));
    cv::dilate(grey, paper, kernel);
    cv::Mat even;
    cv::divide(grey, paper, even, 255.0, CV_8U);
    return even;
}

struct Blob {
    cv::Point2f centre;
    double area = 0;
};

std::vector<Blob> solidSquares(const cv::Mat& grey) {
    const int window = std::max(15, std::max(grey.rows, grey.cols) / 25);
    cv::Mat ink;
    cv::threshold(evenLight(grey, window), ink, 150, 255, cv::THRESH_BINARY_INV);
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    // Outer boundaries only, but also those inside a hole: a photo's desk around the page turns
    // into a ring of ink whose hole holds the whole page.
    cv::findContours(ink, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
    std::vector<Blob> blobs;
    const double smallest = std::pow(std::max(grey.rows, grey.cols) / 400.0, 2);
    for (size_t i = 0; i < contours.size(); ++i) {
        const auto& contour = contours[i];
        if (hierarchy[i][3] >= 0)
            continue;
        const double area = cv::contourArea(contour);
        if (area < std::max(16.0, smallest))
            continue;
        const cv::RotatedRect box = cv::minAreaRect(contour);
        const double longer = std::max(box.size.width, box.size.height);
        const double shorter = std::min(box.size.width, box.size.height);
        if (shorter <= 0 || longer / shorter > kMarkerAspect || area < kMarkerFill * longer * shorter)
            continue;
        // Solid inside, not a ring: the ink of the contour's own pixels.
        const cv::Rect bounds = cv::boundingRect(contour);
        cv::Mat filled = cv::Mat::zeros(bounds.size(), CV_8U);
        cv::drawContours(filled, std::vector<std::vector<cv::Point>>{contour}, 0, cv::Scalar(255), cv::FILLED,
                         cv::LINE_8, cv::noArray(), 0, -bounds.tl());
        const double inked = cv::countNonZero(ink(bounds) & filled);
        if (inked < kMarkerFill * cv::countNonZero(filled))
            continue;
        const cv::Moments moments = cv::moments(contour);
        blobs.push_back(
            {cv::Point2f(float(moments.m10 / moments.m00), float(moments.m01 / moments.m00)), area});
    }
    return blobs;
}

double distance(cv::Point2f a, cv::Point2f b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

std::optional<PageCodeMark> readPageCode(const cv::Mat& grey) {
    if (auto mark = codeIn(grey))
        return mark;
    // A page under uneven light or a dull scan: the code again with the light taken out.
    const int window = std::max(15, std::max(grey.rows, grey.cols) / 25);
    return codeIn(evenLight(grey, window));
}

cv::Rect pagePixels(double x, double y, double w, double h) {
    return cv::Rect(int(std::lround(x * kPagePixelsPerMm)), int(std::lround(y * kPagePixelsPerMm)),
                    int(std::lround(w * kPagePixelsPerMm)), int(std::lround(h * kPagePixelsPerMm)));
}

double blurOfPicture(const cv::Mat& grey, const PageKey& paper) {
    // A step edge blurred by a Gaussian of sigma s has its steepest slope contrast / (s·√(2π)):
    // the sharpest edges of the picture give s, its darkest and lightest parts the contrast.
    cv::Mat small = grey;
    cv::Mat gx, gy, magnitude;
    cv::Sobel(small, gx, CV_32F, 1, 0);
    cv::Sobel(small, gy, CV_32F, 0, 1);
    cv::magnitude(gx, gy, magnitude);
    magnitude /= 8.0f; // the Sobel kernel's weight: grey levels per pixel
    std::vector<float> slopes(magnitude.begin<float>(), magnitude.end<float>());
    const size_t steep = slopes.size() - 1 - slopes.size() / 2000;
    std::nth_element(slopes.begin(), slopes.begin() + long(steep), slopes.end());
    const double slope = slopes[steep];
    double low = 0, high = 0;
    std::vector<uchar> levels(grey.begin<uchar>(), grey.end<uchar>());
    const size_t dark = levels.size() / 100, light = levels.size() / 2;
    std::nth_element(levels.begin(), levels.begin() + long(dark), levels.end());
    low = levels[dark];
    std::nth_element(levels.begin(), levels.begin() + long(light), levels.end());
    high = levels[light];
    // A picture of nothing (an empty page, a wall) shows no blur, only no code.
    if (high - low < 40 || slope <= 0)
        return 0;
    const double sigmaPixels = (high - low) / (slope * std::sqrt(2 * M_PI));
    const double pixelsPerMm = std::max(grey.rows, grey.cols) / std::max(paper.widthMm, paper.heightMm);
    return sigmaPixels / pixelsPerMm;
}

double blurOfPage(const cv::Mat& straightened, const PageKey& key) {
    // Across the left and right edges of each marker: the distance over which the grey rises
    // from 10 % to 90 % of the way from ink to paper is about 2.56 sigma of a Gaussian blur.
    const double inset = key.markerInsetMm, side = key.markerMm;
    const std::array<cv::Point2d, 4> corners{
        cv::Point2d(inset, inset), cv::Point2d(key.widthMm - inset - side, inset),
        cv::Point2d(key.widthMm - inset - side, key.heightMm - inset - side),
        cv::Point2d(inset, key.heightMm - inset - side)};
    std::vector<double> spreads;
    for (const cv::Point2d& corner : corners) {
        for (const bool leftEdge : {true, false}) {
            const double edgeX = leftEdge ? corner.x : corner.x + side;
            const cv::Rect strip = pagePixels(edgeX - 2, corner.y + side / 4, 4, side / 2) &
                                   cv::Rect(0, 0, straightened.cols, straightened.rows);
            if (strip.width < 8 || strip.height < 2)
                continue;
            cv::Mat profile;
            cv::reduce(straightened(strip), profile, 0, cv::REDUCE_AVG, CV_64F);
            if (!leftEdge)
                cv::flip(profile, profile, 1);
            // The profile runs from paper to ink (left edge) or ink to paper, now paper first.
            double ink = 255, paper = 0;
            cv::minMaxLoc(profile, &ink, &paper);
            if (paper - ink < 40)
                continue;
            const auto crossing = [&](double share) {
                const double level = paper - share * (paper - ink);
                for (int x = 1; x < profile.cols; ++x) {
                    const double a = profile.at<double>(0, x - 1), b = profile.at<double>(0, x);
                    if (a >= level && b < level)
                        return x - 1 + (a - level) / (a - b);
                }
                return double(profile.cols);
            };
            spreads.push_back((crossing(0.9) - crossing(0.1)) / kPagePixelsPerMm / 2.56);
        }
    }
    if (spreads.empty())
        return INFINITY;
    std::nth_element(spreads.begin(), spreads.begin() + long(spreads.size() / 2), spreads.end());
    return spreads[spreads.size() / 2];
}

std::optional<std::array<cv::Point2f, 4>> findCornerMarkers(const cv::Mat& grey, const PageCodeMark& mark,
                                                            const PageKey& key) {
    const double scale = std::min(1.0, double(kSearchSide) / std::max(grey.rows, grey.cols));
    cv::Mat small = grey;
    if (scale < 1)
        cv::resize(grey, small, cv::Size(), scale, scale, cv::INTER_AREA);
    std::vector<Blob> blobs = solidSquares(small);
    for (Blob& blob : blobs)
        blob.centre *= float(1 / scale);

    // The page's axes, as the code is printed upright on it.
    const auto& c = mark.corners;
    cv::Point2f across = (c[1] - c[0]) + (c[2] - c[3]);
    cv::Point2f down = (c[3] - c[0]) + (c[2] - c[1]);
    across /= float(std::hypot(across.x, across.y));
    down /= float(std::hypot(down.x, down.y));
    const cv::Point2f centre = (c[0] + c[1] + c[2] + c[3]) / 4;
    const double codeSide = (distance(c[0], c[1]) + distance(c[1], c[2])) / 2;

    // Leave out the code's own squares.
    std::erase_if(blobs, [&](const Blob& blob) { return distance(blob.centre, centre) < 0.8 * codeSide; });
    if (blobs.size() < 4)
        return std::nullopt;
    const double largest = std::max_element(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) {
                               return a.area < b.area;
                           })->area;
    std::erase_if(blobs, [&](const Blob& blob) { return blob.area < kMarkerAreaShare * largest; });

    std::array<cv::Point2f, 4> markers;
    const std::array<cv::Point2f, 4> outwards{-across - down, across - down, across + down, -across + down};
    for (size_t corner = 0; corner < 4; ++corner) {
        const auto farthest = std::max_element(blobs.begin(), blobs.end(), [&](const Blob& a, const Blob& b) {
            return (a.centre - centre).dot(outwards[corner]) < (b.centre - centre).dot(outwards[corner]);
        });
        if (farthest == blobs.end())
            return std::nullopt;
        markers[corner] = farthest->centre;
    }
    // Four different blobs that stand as the corners of the page do.
    const double top = distance(markers[0], markers[1]), bottom = distance(markers[3], markers[2]);
    const double left = distance(markers[0], markers[3]), right = distance(markers[1], markers[2]);
    const double inner = 2 * key.markerInsetMm + key.markerMm;
    const double pageRatio = (key.widthMm - inner) / (key.heightMm - inner);
    if (std::min({top, bottom, left, right}) <= 0)
        return std::nullopt;
    const double ratio = (top + bottom) / (left + right);
    if (std::abs(ratio / pageRatio - 1) > kShapeTolerance || std::abs(top / bottom - 1) > kShapeTolerance ||
        std::abs(left / right - 1) > kShapeTolerance)
        return std::nullopt;
    return markers;
}

cv::Mat straightenPage(const cv::Mat& grey, const std::array<cv::Point2f, 4>& markers, const PageKey& key) {
    const double near = key.markerInsetMm + key.markerMm / 2;
    const std::array<cv::Point2f, 4> target{
        cv::Point2f(float(near), float(near)), cv::Point2f(float(key.widthMm - near), float(near)),
        cv::Point2f(float(key.widthMm - near), float(key.heightMm - near)),
        cv::Point2f(float(near), float(key.heightMm - near))};
    std::array<cv::Point2f, 4> pixels;
    for (size_t i = 0; i < 4; ++i)
        pixels[i] = target[i] * float(kPagePixelsPerMm);
    const cv::Mat transform = cv::getPerspectiveTransform(markers.data(), pixels.data());
    cv::Mat page;
    cv::warpPerspective(grey, page, transform,
                        cv::Size(int(std::lround(key.widthMm * kPagePixelsPerMm)),
                                 int(std::lround(key.heightMm * kPagePixelsPerMm))),
                        cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(255));
    return page;
}

} // namespace pellumo::grading
