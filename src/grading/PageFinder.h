#pragma once
// Finds an answer sheet's page in a scan or photo: its QR code (which sheet, which page), the
// four corner markers, and from them the page straightened onto a fixed grid of millimetres,
// whatever the rotation (a few degrees, or upside down), the resolution and a phone's mild
// perspective. A page without the code is told as such, never guessed; a picture too blurred
// to read digits from is told as well.

#include <array>
#include <optional>
#include <string>

#include <opencv2/core.hpp>

#include "grading/PageKey.h"
#include "grading/SheetPageCode.h"

namespace pellumo::grading {

// Straightened pages have this many pixels per millimetre (about 203 dpi).
inline constexpr double kPagePixelsPerMm = 8;

struct PageCodeMark {
    SheetPageCode code;
    // The symbol's corners in the image, in the symbol's own order (top-left, top-right,
    // bottom-right, bottom-left): they give the page's orientation.
    std::array<cv::Point2f, 4> corners;
};

// The sheet's code on the page, or nothing when no code of an answer sheet can be read.
std::optional<PageCodeMark> readPageCode(const cv::Mat& grey);

// How blurred the picture is, as the standard deviation of the blur in millimetres of the page,
// estimated from its sharpest edges; the page is taken to span the picture's longer side.
double blurOfPicture(const cv::Mat& grey, const PageKey& paper = {});
// How blurred a straightened page is, measured across the edges of its corner markers.
double blurOfPage(const cv::Mat& straightened, const PageKey& key);
// Beyond this blur (mm) handwritten digits are not read: the page is told to be too blurred.
inline constexpr double kMostBlurMm = 0.35;

// The centres of the four corner markers in the image, in the page's order (top-left,
// top-right, bottom-right, bottom-left), found around the code's position; nothing when they
// are not all there.
std::optional<std::array<cv::Point2f, 4>> findCornerMarkers(const cv::Mat& grey, const PageCodeMark& mark,
                                                            const PageKey& key);

// The page drawn upright onto kPagePixelsPerMm pixels per millimetre, white outside the scan.
cv::Mat straightenPage(const cv::Mat& grey, const std::array<cv::Point2f, 4>& markers, const PageKey& key);

// A rectangle in millimetres as pixels of a straightened page.
cv::Rect pagePixels(double x, double y, double w, double h);

} // namespace pellumo::grading
