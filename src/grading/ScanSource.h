#pragma once
// The pages of a scan file: each page of a PDF from a scanner (rendered by Poppler) or the one
// picture of a PNG or JPEG photo or scan, as 8-bit grey images.

#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace pellumo::grading {

// PDF pages are rendered at this resolution: enough for handwritten digits of 5 mm, cheap to
// straighten.
inline constexpr double kPdfRenderDpi = 200;

struct ScanPages {
    std::vector<cv::Mat> pages; // 8-bit grey, in the file's order
    std::string error;          // why the file gave no pages (Chinese); empty when it did
};

// A file of another kind, a damaged or encrypted PDF and an unreadable picture are refused
// with a message naming the file.
ScanPages loadScanPages(const std::filesystem::path& file);

} // namespace pellumo::grading
