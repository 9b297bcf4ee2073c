#pragma once
// The sheet of 5,000 handwritten digits that Debian's opencv-doc ships (digits.png: 50 rows
// of 100 digits, 20 × 20 px each, white on black; rows 5d … 5d+4 hold the digit d), and its
// fixed split by columns:
//   columns  0–69  training          (3,500 digits)
//   columns 70–79  calibration       (500 digits: turns the model's raw scores into shares)
//   columns 80–99  held out          (1,000 digits: tests and the test corpus only, never training)

#include <filesystem>
#include <optional>
#include <vector>

#include <opencv2/core.hpp>

namespace pellumo::grading {

enum class DigitSplit { Training, Calibration, HeldOut };

struct DigitSample {
    cv::Mat
        cell; // 40 × 40, 8-bit: the digit with a 10 px margin, ink dark on light paper like a written cell
    int digit = 0;
    int row = 0; // position on the sheet, for reports
    int column = 0;
};

class DigitSheet {
public:
    static constexpr int kColumns = 100;
    static constexpr int kRows = 50;
    static constexpr int kSide = 20;

    // Where Debian installs the sheet.
    static std::filesystem::path debianPath();

    // Reads the sheet; nothing when the file is missing or not the expected image.
    static std::optional<DigitSheet> load(const std::filesystem::path& path);

    static DigitSplit splitOf(int column);

    // Every digit of a part of the split, in sheet order (row by row).
    std::vector<DigitSample> samples(DigitSplit split) const;

private:
    explicit DigitSheet(cv::Mat sheet) : m_sheet(std::move(sheet)) {}
    cv::Mat m_sheet;
};

} // namespace pellumo::grading
