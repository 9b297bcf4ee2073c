#include "grading/DigitReader.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

#include "grading/CellInk.h"
#include "grading/DigitFeatures.h"

namespace pellumo::grading {

namespace {

// A run of inked columns narrower than this share of the ink's height is a stray stroke of a
// neighbouring digit (a 4's or 7's bar that does not touch), not a digit of its own.
constexpr double kMinDigitWidth = 0.12;

// The share a digit confirmed by the teacher is read with: sure, though not beyond doubt.
constexpr double kConfirmedShare = 0.98;

// The ink of the columns [from, to) of a cell, as the ink of a cell of its own.
CellInk columnsOf(const CellInk& ink, int from, int to) {
    CellInk part;
    part.darkness = cv::Mat::zeros(ink.darkness.size(), CV_8U);
    ink.darkness.colRange(from, to).copyTo(part.darkness.colRange(from, to));
    part.bounds = cv::boundingRect(part.darkness);
    return part;
}

} // namespace

int DigitReading::best() const {
    if (empty)
        return -1;
    return int(std::max_element(shares.begin(), shares.end()) - shares.begin());
}

DigitReading DigitReader::readInk(const CellInk& ink, double cellPixels) const {
    DigitReading reading;
    if (ink.empty())
        return reading;
    reading.empty = false;
    reading.inkShare = double(cv::countNonZero(ink.darkness(ink.bounds))) / cellPixels;
    const cv::Mat features = digitFeatures(normaliseDigit(ink));
    if (const auto confirmed = m_corrections ? m_corrections->match(features) : std::nullopt) {
        reading.shares.fill((1 - kConfirmedShare) / 9);
        reading.shares[size_t(*confirmed)] = kConfirmedShare;
        return reading;
    }
    reading.shares = m_model.shares(features);
    return reading;
}

std::optional<DigitReader> DigitReader::load(const std::filesystem::path& modelFile, std::string* error) {
    auto model = DigitModel::load(modelFile, error);
    if (!model)
        return std::nullopt;
    return DigitReader(std::move(*model));
}

DigitReading DigitReader::readDigit(const cv::Mat& cell) const {
    return readInk(findCellInk(cell), double(std::max<size_t>(1, cell.total())));
}

std::vector<DigitReading> DigitReader::readDigits(const cv::Mat& cell) const {
    const CellInk ink = findCellInk(cell);
    std::vector<DigitReading> readings;
    if (ink.empty())
        return readings;
    cv::Mat columnInk;
    cv::reduce(ink.darkness > 0, columnInk, 0, cv::REDUCE_MAX);
    // Runs of inked columns; a run too narrow for a digit joins its nearer neighbour.
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < columnInk.cols;) {
        if (!columnInk.at<uchar>(x)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < columnInk.cols && columnInk.at<uchar>(x))
            ++x;
        runs.emplace_back(start, x);
    }
    const int minWidth = std::max(1, int(kMinDigitWidth * ink.bounds.height));
    for (size_t i = 0; i < runs.size() && runs.size() > 1;) {
        if (runs[i].second - runs[i].first >= minWidth) {
            ++i;
            continue;
        }
        const bool joinLeft = i > 0 && (i + 1 == runs.size() || runs[i].first - runs[i - 1].second <=
                                                                    runs[i + 1].first - runs[i].second);
        if (joinLeft) {
            runs[i - 1].second = runs[i].second;
        } else {
            runs[i + 1].first = runs[i].first;
        }
        runs.erase(runs.begin() + long(i));
    }
    const double cellPixels = double(cell.total());
    for (const auto& [from, to] : runs)
        readings.push_back(readInk(columnsOf(ink, from, to), cellPixels));
    return readings;
}

} // namespace pellumo::grading
