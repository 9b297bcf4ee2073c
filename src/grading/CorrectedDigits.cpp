#include "grading/CorrectedDigits.h"

#include <QDateTime>
#include <atomic>
#include <fstream>
#include <opencv2/imgcodecs.hpp>

#include "grading/CellInk.h"
#include "grading/DigitFeatures.h"

namespace pellumo::grading {

namespace {

// Two cells whose feature rows lie closer than this are taken for the same writing of a digit.
// Measured on held-out digits drawn into cells (moved by up to 3 pixels of 60, scaled by up to
// 20 %, other noise): the same writing drawn again lies 0.76 apart at the median and 1.5 at the
// 95th percentile, two writings of the same digit from 1.14 (a match there still gives the right
// digit), two different digits never nearer than 2.5.
constexpr double kSameWriting = 1.5;

constexpr const char* kIndexFile = "digits.csv";

cv::Mat featuresOf(const cv::Mat& cell) {
    const CellInk ink = findCellInk(cell);
    if (ink.empty())
        return {};
    return digitFeatures(normaliseDigit(ink));
}

} // namespace

CorrectedDigits CorrectedDigits::load(const std::filesystem::path& folder) {
    CorrectedDigits digits;
    std::ifstream index(folder / kIndexFile);
    std::string line;
    while (std::getline(index, line)) {
        const size_t comma = line.rfind(',');
        if (comma == std::string::npos || comma + 2 != line.size() || line[comma + 1] < '0' ||
            line[comma + 1] > '9')
            continue;
        const std::string name = line.substr(0, comma);
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
            continue; // only files of the folder itself
        const cv::Mat cell = cv::imread((folder / name).string(), cv::IMREAD_GRAYSCALE);
        if (!cell.empty())
            digits.add(cell, line[comma + 1] - '0');
    }
    return digits;
}

bool CorrectedDigits::add(const cv::Mat& cell, int digit) {
    if (digit < 0 || digit > 9)
        return false;
    const cv::Mat features = featuresOf(cell);
    if (features.empty())
        return false;
    m_features.push_back(features);
    m_digits.push_back(digit);
    return true;
}

bool CorrectedDigits::keep(const std::filesystem::path& folder, const cv::Mat& cell, int digit) {
    if (featuresOf(cell).empty() || digit < 0 || digit > 9)
        return false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::vector<uchar> png;
    if (error || !cv::imencode(".png", toGrey(cell), png))
        return false;
    static std::atomic<int> kept{0};
    const std::string name =
        "digit-" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")).toStdString() + "-" +
        std::to_string(kept++) + ".png";
    std::ofstream file(folder / name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::ofstream index(folder / kIndexFile, std::ios::app);
    index << name << "," << digit << "\n";
    if (!file || !index)
        return false;
    return add(cell, digit);
}

std::optional<int> CorrectedDigits::match(const cv::Mat& featureRow) const {
    if (m_digits.empty() || featureRow.empty())
        return std::nullopt;
    double nearest = kSameWriting;
    std::optional<int> digit;
    for (int r = 0; r < m_features.rows; ++r) {
        const double distance = cv::norm(m_features.row(r), featureRow, cv::NORM_L2);
        if (distance < nearest) {
            nearest = distance;
            digit = m_digits[size_t(r)];
        }
    }
    return digit;
}

} // namespace pellumo::grading
