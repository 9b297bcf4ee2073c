/*
 * Cuts the digit sheet into labelled cells shaped like scanned answer cells. load accepts only an
 * image exactly 2000 × 1000 px, splitOf assigns each column to training, calibration or held out,
 * and samples copies out every tile of one part, inverted and framed in white.
 */
#include "grading/DigitSheet.h"

#include <opencv2/imgcodecs.hpp>

namespace pellumo::grading {

std::filesystem::path DigitSheet::debianPath() {
    return "/usr/share/doc/opencv-doc/examples/data/digits.png";
}

std::optional<DigitSheet> DigitSheet::load(const std::filesystem::path& path) {
    cv::Mat sheet = cv::imread(path.string(), cv::IMREAD_GRAYSCALE);
    if (sheet.cols != kColumns * kSide || sheet.rows != kRows * kSide)
        return std::nullopt;
    return DigitSheet(std::move(sheet));
}

DigitSplit DigitSheet::splitOf(int column) {
    if (column < 70)
        return DigitSplit::Training;
    if (column < 80)
        return DigitSplit::Calibration;
    return DigitSplit::HeldOut;
}

std::vector<DigitSample> DigitSheet::samples(DigitSplit split) const {
    std::vector<DigitSample> result;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (splitOf(column) != split)
                continue;
            cv::Mat tile = m_sheet(cv::Rect(column * kSide, row * kSide, kSide, kSide));
            DigitSample sample;
            // On paper a written digit has a margin around it; the tile gets one of the same width.
            sample.cell = cv::Mat(kSide * 2, kSide * 2, CV_8U, cv::Scalar(255));
            // Inverting turns white-on-black into dark ink on white; the 20 px tile sits 10 px in
            // from each edge of the 40 px square.
            cv::Mat(255 - tile).copyTo(sample.cell(cv::Rect(kSide / 2, kSide / 2, kSide, kSide)));
            // Five rows per digit: rows 0–4 hold 0, row 23 holds 4.
            sample.digit = row / 5;
            sample.row = row;
            sample.column = column;
            result.push_back(std::move(sample));
        }
    }
    return result;
}

} // namespace pellumo::grading
